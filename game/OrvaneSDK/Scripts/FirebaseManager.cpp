/*
 * Brings up analytics and remote config, stores the fetched values in the preferences, and takes
 * the one decision on the app-open ad. Once the dependency check passes, Initialisation marks
 * analytics ready, sends the queued events and starts a first fetch; a second fetch then activates
 * and stores the values. The outcome goes out as 1 for a failed first fetch or 2 for stored
 * values, to the signal's listeners and to CheckAOARemoteConfig. That method waits until the
 * mediation is initialised as well. Readiness and the signals are kept per engine, the rest in the
 * manager.
 */
#include "OrvaneSDK/Scripts/FirebaseManager.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <utility>

#include "OrvaneSDK/Scripts/AppOpenAdManager.hpp"
#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "OrvaneSDK/Scripts/OV_Data.hpp"
#include "OrvaneSDK/Scripts/OV_Utils.hpp"
#include "OrvaneSDK/Scripts/SDKManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/PrefsStore.hpp"
#include "engine/services/RemoteConfigService.hpp"
#include "engine/services/Services.hpp"

namespace OrvaneSDK {

namespace {

constexpr std::string_view kKeyTablePath = "RemoteConfig/RemoteConfigData";
constexpr std::chrono::minutes kSessionTimeout{30};
// Always ask the server.
constexpr std::chrono::seconds kCacheExpiration{0};
// Missing or 0 means the first launch has not been handled yet. AppOpenAdManager reads and writes
// the same key.
constexpr std::string_view kIsNewUser = "IS_NEW_USER";

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

// UTC, to the second.
std::string TimeText(std::chrono::system_clock::time_point time) {
    // gmtime_r fills the caller's own struct, so there is no shared buffer as with gmtime. A
    // four-digit year gives 19 characters, well within the 32; strftime returns 0 if the text does
    // not fit, which would give an empty string.
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return std::string(text, n);
}

}  // namespace

bool FirebaseManager::IsReady(engine::Engine& engine) {
    return statics(engine).IsReady;
}

engine::Signal<>& FirebaseManager::onFirebaseInitSuccess(engine::Engine& engine) {
    return statics(engine).onFirebaseInitSuccess;
}

engine::Signal<int>& FirebaseManager::OnRemoteConfigFetched(engine::Engine& engine) {
    return statics(engine).OnRemoteConfigFetched;
}

// Takes the app-open decision when two things have both happened: the mediation is initialised and
// a fetch outcome is known. They can come in either order, so each call records its state and
// tests again. For example, state 2 before the mediation is ready only sets isGetRemoteConfig; a
// later call that finds the mediation ready then decides. Any state other than 1 or 2 records
// nothing and just repeats the test.
void FirebaseManager::CheckAOARemoteConfig(int stateGetRemoteConfig) {
    if (stateGetRemoteConfig == 1) {
        // Starting the app-open manager here would start the ad network before consent has been
        // asked; it waits for the mediation start instead.
        _isAppOpenWithoutAd = true;
        // A failed fetch releases the loading screen at once, without waiting for the mediation.
        if (GameManager* game = GameManager::instance.get()) game->EndLoading();
    } else if (stateGetRemoteConfig == 2) {
        isGetRemoteConfig = true;
    }
    const bool isInit = MediationManager::IsInit(engine());
    OV_Utils::Log("====> check AOA remote config " + BoolText(isInit) + "    " + BoolText(isGetRemoteConfig));
    // The decision is taken once.
    if (!isInit || isCheckAOA) return;
    // Only a failure is known so far, so the network starts without an app-open ad. That also
    // settles the decision: values stored later no longer change it.
    if (!isGetRemoteConfig) {
        if (_isAppOpenWithoutAd) {
            isCheckAOA = true;
            StartAppOpen(false);
        }
        return;
    }
    // Set before anything is started, so a nested call cannot decide a second time.
    isCheckAOA = true;
    engine::PrefsStore& prefs = engine().prefs();
    // The first launch is used up here whatever the flag says. An ad on that launch needs both
    // "show_open_ads_first_open" and "show_open_ads", because a true first flag falls through to
    // the check below.
    if (prefs.getInt(kIsNewUser, 0) == 0) {
        prefs.setInt(kIsNewUser, 1);
        if (!OV_Data::GetBoolData(engine(), "show_open_ads_first_open")) {
            StartAppOpen(false);
            return;
        }
    }
    StartAppOpen(OV_Data::GetBoolData(engine(), "show_open_ads"));
}

// With an app-open ad the app-open manager ends the loading itself.
void FirebaseManager::StartAppOpen(bool isLoadAOA) {
    // Init runs even without an app-open ad, because it also starts the medium rectangle and the
    // native ads.
    if (AppOpenAdManager* appOpen = AppOpenAdManager::Instance(engine())) appOpen->Init(isLoadAOA);
    if (isLoadAOA) return;
    if (GameManager* game = GameManager::instance.get()) game->EndLoading();
}

void FirebaseManager::FetchRemoteData() {
    FetchDataAsync();
}

void FirebaseManager::FetchDataAsync() {
    OV_Utils::Log("Fetching data...");
    // The answer can come after this manager is destroyed, so the callback holds a handle and does
    // nothing once it is empty.
    engine().services().remoteConfig().fetch(kCacheExpiration,
                                             [self = engine::Handle<FirebaseManager>(this)](bool ok) {
                                                 if (FirebaseManager* manager = self.get())
                                                     manager->OnFetchPass1(ok);
                                             });
}

void FirebaseManager::LoadRemoteConfigData() {}

// Ends the first of two fetches. A failure is announced right away as 1, so that waiting listeners
// can go on, and the second fetch still follows; if nobody listens, a failed pass stops here. A
// success announces nothing yet, because the values are not stored until StoreRemoteConfig raises
// 2.
void FirebaseManager::OnFetchPass1(bool succeeded) {
    if (!succeeded) {
        engine::Signal<int>& fetched = statics(engine()).OnRemoteConfigFetched;
        if (fetched.empty()) return;
        fetched.raise(1);
        CheckAOARemoteConfig(1);
    }
    LogFetchStatus();
    GetRemoteConfig();
}

// Does more than log: after a successful fetch it also activates the fetched values. The other
// states change nothing.
void FirebaseManager::LogFetchStatus() {
    using Service = engine::RemoteConfigService;
    Service& remote = engine().services().remoteConfig();
    const Service::FetchInfo info = remote.fetchInfo();
    switch (info.lastFetchStatus) {
        case Service::FetchStatus::Pending:
            OV_Utils::Log("Latest Fetch call still pending.");
            break;
        case Service::FetchStatus::Failure:
            if (info.failureReason == Service::FailureReason::Throttled)
                OV_Utils::Log("Fetch throttled until " +
                              (info.throttledUntil ? TimeText(*info.throttledUntil) : std::string()));
            else if (info.failureReason == Service::FailureReason::Error)
                OV_Utils::Log("Fetch failed for unknown reason");
            break;
        case Service::FetchStatus::Success:
            remote.activate([self = engine::Handle<FirebaseManager>(this)](bool) {
                FirebaseManager* manager = self.get();
                if (!manager) return;
                // Read again inside the callback instead of using the info captured before
                // activation.
                const auto time = manager->engine().services().remoteConfig().fetchInfo().fetchTime;
                OV_Utils::Log(engine::formatText("Remote data loaded and ready (last fetch time {0}).",
                                                 {time ? TimeText(*time) : std::string()}));
            });
            break;
        case Service::FetchStatus::NoFetchYet:
            break;
    }
}

// Runs the second fetch, then activation, then the store. Both results are ignored, so even a
// failed fetch reaches StoreRemoteConfig, which works with whatever the service holds. The handle
// is looked up again at each step, because the manager may go away between them.
void FirebaseManager::GetRemoteConfig() {
    OV_Utils::Log("==========> Get Remote Config");
    engine::Handle<FirebaseManager> self(this);
    engine().services().remoteConfig().fetch(kCacheExpiration, [self](bool) {
        FirebaseManager* manager = self.get();
        if (!manager) return;
        manager->engine().services().remoteConfig().activate([self](bool) {
            if (FirebaseManager* m = self.get()) m->StoreRemoteConfig();
        });
    });
}

// Converts a service value to the form the preferences keep: an integer for numbers and booleans,
// text for strings. None means the value cannot be read as the row's type, and the caller then
// leaves the stored one alone.
std::optional<FirebaseManager::StoredValue> FirebaseManager::ToStoredValue(
    RemoteConfigData::DATA_TYPE type, const engine::RemoteConfigValue& value) {
    using Type = RemoteConfigData::DATA_TYPE;
    switch (type) {
        case Type::NUMBER: {
            const std::optional<double> number = value.asNumber();
            if (!number) return std::nullopt;
            constexpr double kMin = std::numeric_limits<std::int32_t>::min();
            constexpr double kMax = std::numeric_limits<std::int32_t>::max();
            // The fraction is cut toward zero, so 3.9 becomes 3 and -3.9 becomes -3. Clamping has
            // to come before the cast, because converting a double outside the target range is
            // undefined: 3000000000 is stored as 2147483647.
            return static_cast<std::int32_t>(std::clamp(std::trunc(*number), kMin, kMax));
        }
        case Type::BOOLEAN: {
            const std::optional<bool> flag = value.asBool();
            if (!flag) return std::nullopt;
            return OV_Utils::BoolToInt(*flag);
        }
        case Type::STRING: {
            std::optional<std::string> text = value.asText();
            if (!text) return std::nullopt;
            return std::move(*text);
        }
    }
    return std::nullopt;
}

void FirebaseManager::StoreRemoteConfig() {
    if (!_remoteConfigData) {
        OV_Utils::Log("Remote Config not set", OV_Utils::LogLevel::Warning);
        return;
    }
    using Type = RemoteConfigData::DATA_TYPE;
    engine::Engine& e = engine();
    const engine::RemoteConfigService& remote = e.services().remoteConfig();
    for (const RemoteConfigData& row : _remoteConfigData->Data()) {
        const std::string& key = row.VariableName;
        // A key the service holds nothing usable for keeps what an earlier fetch stored: a failed
        // fetch must not wipe the values of the last good one.
        std::optional<StoredValue> stored = ToStoredValue(row.Type, remote.value(key));
        if (!stored) {
            OV_Utils::Log("Remote Config has no value for variable: " + key + "; the stored value stays",
                          OV_Utils::LogLevel::Warning);
            continue;
        }
        // Booleans take this branch too, since ToStoredValue has already made them integers.
        if (auto* number = std::get_if<std::int32_t>(&*stored)) {
            e.prefs().setInt(key, *number);
        } else {
            e.prefs().setString(key, std::get<std::string>(std::move(*stored)));
        }
        // The log reads each value back through OV_Data, so it shows what later readers get rather
        // than what the service sent.
        switch (row.Type) {
            case Type::NUMBER:
                OV_Utils::Log(
                    engine::formatText("Remote Config fetch success! variable: {0}, value: {1}, type Number",
                                       {key, std::to_string(OV_Data::GetIntData(e, key))}));
                break;
            case Type::BOOLEAN:
                OV_Utils::Log(
                    engine::formatText("Remote Config fetch success! variable: {0}, value: {1}, type Boolean",
                                       {key, BoolText(OV_Data::GetBoolData(e, key))}));
                break;
            case Type::STRING:
                OV_Utils::Log("Remote Config fetch success! variable: " + key +
                              ", value: " + OV_Data::GetStringData(e, key).value_or("") + ", type String");
                break;
        }
    }
    // Raised after the whole table is written, so listeners and the app-open decision read the new
    // values.
    engine::Signal<int>& fetched = statics(e).OnRemoteConfigFetched;
    if (fetched.empty()) return;
    fetched.raise(2);
    CheckAOARemoteConfig(2);
}

void FirebaseManager::onCreate() {
    // The root must be set before onFirstFrame loads the key table through it.
    resources.setRoot(engine().contentDir());
}

void FirebaseManager::onFirstFrame() {
    statics(engine()).IsReady = false;
    // The table names the keys and types to store, so it is loaded before the dependency check can
    // lead to a fetch.
    _remoteConfigData = resources.load<OV_RemoteConfig>(kKeyTablePath);
    if (_remoteConfigData) {
        OV_Utils::Log("Remote Config setup success");
    } else {
        OV_Utils::Log("Remote Config not set", OV_Utils::LogLevel::Warning);
    }
    // The answer comes on a later frame, perhaps after this manager is gone.
    engine().services().analytics().checkDependencies(
        [self = engine::Handle<FirebaseManager>(this)](engine::AnalyticsService::DependencyStatus status) {
            if (FirebaseManager* manager = self.get()) manager->OnDependencyCheck(status);
        });
}

// Without the dependencies IsReady stays false: no fetch is started, plain events keep queueing
// and events with parameters are dropped.
void FirebaseManager::OnDependencyCheck(engine::AnalyticsService::DependencyStatus status) {
    if (status != engine::AnalyticsService::DependencyStatus::Available) {
        OV_Utils::Log("Could not resolve all analytics dependencies: " +
                          std::string(engine::AnalyticsService::statusName(status)),
                      OV_Utils::LogLevel::Warning);
        return;
    }
    // Initialisation comes first, so listeners of onFirebaseInitSuccess already find IsReady true.
    Initialisation();
    StartUsageTimeEvents();
    statics(engine()).onFirebaseInitSuccess.raise();
}

void FirebaseManager::Initialisation() {
    // Set before the loop: a plain LogEvent made while it runs is then sent, not appended to the
    // list the loop is still walking.
    statics(engine()).IsReady = true;
    // By index and by copy: sending is reentrant game code, and the list is kept.
    for (std::size_t i = 0; i < _listTempEventFirebase.size(); ++i)
        SDKManager::AddTrackingEvent(engine(), std::string(_listTempEventFirebase[i]));
    // Registered before the fetch, so "draw_theme" has a value even if the server sends none.
    engine().services().remoteConfig().setDefaults({{"draw_theme", std::int64_t{1}}});
    engine().services().analytics().setSessionTimeout(kSessionTimeout);
    FetchDataAsync();
}

void FirebaseManager::StartUsageTimeEvents() {
    // The routines start together and each waits its full time, so the marks count from this
    // moment: "session_2m" after 120 seconds and "session_30m" after 1800, not one after the
    // other.
    for (auto [minutes, text] : {std::pair{2, "2m"}, std::pair{5, "5m"}, std::pair{10, "10m"},
                                 std::pair{15, "15m"}, std::pair{20, "20m"}, std::pair{30, "30m"}})
        startRoutine(UsageTimeEvent(minutes, text));
}

// The text is taken by value because the coroutine resumes long after the call; its own copy lives
// in the coroutine frame.
engine::Routine FirebaseManager::UsageTimeEvent(int minutes, std::string text) {
    co_await engine::WaitSeconds{static_cast<float>(minutes * 60)};
    SDKManager::AddTrackingEvent(engine(), "session_" + text);
}

// Searches from the start, so the first row wins if a key appears twice. Null means there is no
// table or no such row.
const RemoteConfigData* FirebaseManager::GetRemoteConfigData(std::string_view key) const {
    if (!_remoteConfigData) return nullptr;
    for (const RemoteConfigData& row : _remoteConfigData->Data())
        if (row.VariableName == key) return &row;
    return nullptr;
}

// The one overload that keeps events: before analytics is ready the name is queued for
// Initialisation to send. The two below drop theirs.
void FirebaseManager::LogEvent(std::string_view log) {
    if (!IsReady(engine())) {
        _listTempEventFirebase.emplace_back(log);
        return;
    }
    engine().services().analytics().logEvent(log, {});
    engine::Log::info("-------------" + std::string(log));
}

// The message goes only to the log; analytics receives the value under the fixed name "event".
void FirebaseManager::LogEvent(std::string_view parameter, std::string_view message, std::int32_t value) {
    if (!IsReady(engine())) return;
    engine::Log::info("-------------" + std::string(parameter) + "---" + std::string(message) + "---" +
                      std::to_string(value));
    engine().services().analytics().logEvent(parameter, {{"event", value}});
}

// Here the message is the parameter's name, unlike in the integer overload.
void FirebaseManager::LogEvent(std::string_view parameter, std::string_view message, std::string_view value) {
    if (!IsReady(engine())) return;
    engine::Log::info("-------------" + std::string(parameter) + "---" + std::string(message) + "---" +
                      std::string(value));
    engine().services().analytics().logEvent(parameter, {{std::string(message), std::string(value)}});
}

// Level 7 is sent as "start_level_007" with the value 0.
void FirebaseManager::FirebaseStartLevelEvent(std::int32_t level) {
    LogEvent("start_level_" + GetLevelString(level), "Start Level", 0);
}

void FirebaseManager::FirebaseWinLevelEvent(std::int32_t level) {
    LogEvent("win_level_" + GetLevelString(level), "Win Level", 0);
}

// Pads to three digits, so names sort in level order: 7 gives "007", 42 gives "042", and 100 and
// above stay as they are.
std::string FirebaseManager::GetLevelString(std::int32_t index) {
    if (index <= 9) return "00" + std::to_string(index);
    if (index <= 99) return "0" + std::to_string(index);
    return std::to_string(index);
}

}  // namespace OrvaneSDK
