#include "OrvaneSDK/Scripts/FirebaseManager.hpp"

#include <chrono>
#include <utility>

#include "OrvaneSDK/Scripts/OV_Utils.hpp"
#include "OrvaneSDK/Scripts/SDKManager.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/Services.hpp"

namespace OrvaneSDK {

namespace {

constexpr std::string_view kKeyTablePath = "RemoteConfig/RemoteConfigData";
constexpr std::chrono::minutes kSessionTimeout{30};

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

// The decision itself comes with the fetch passes and the ads start-up gate.
void FirebaseManager::CheckAOARemoteConfig(int) {}

void FirebaseManager::onFirstFrame() {
    statics(engine()).IsReady = false;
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

void FirebaseManager::OnDependencyCheck(engine::AnalyticsService::DependencyStatus status) {
    if (status != engine::AnalyticsService::DependencyStatus::Available) {
        OV_Utils::Log("Could not resolve all analytics dependencies: " +
                          std::string(engine::AnalyticsService::statusName(status)),
                      OV_Utils::LogLevel::Warning);
        return;
    }
    Initialisation();
    StartUsageTimeEvents();
    statics(engine()).onFirebaseInitSuccess.raise();
}

void FirebaseManager::Initialisation() {
    statics(engine()).IsReady = true;
    // By index and by copy: sending is reentrant game code, and the list is kept.
    for (std::size_t i = 0; i < _listTempEventFirebase.size(); ++i)
        SDKManager::AddTrackingEvent(engine(), std::string(_listTempEventFirebase[i]));
    // The remote-config service's in-app defaults are registered here once it is in the build.
    engine().services().analytics().setSessionTimeout(kSessionTimeout);
    // Fetch pass 1 starts here once the remote-config service is in the build.
}

void FirebaseManager::StartUsageTimeEvents() {
    for (auto [minutes, text] : {std::pair{2, "2m"}, std::pair{5, "5m"}, std::pair{10, "10m"},
                                 std::pair{15, "15m"}, std::pair{20, "20m"}, std::pair{30, "30m"}})
        startRoutine(UsageTimeEvent(minutes, text));
}

engine::Routine FirebaseManager::UsageTimeEvent(int minutes, std::string text) {
    co_await engine::WaitSeconds{static_cast<float>(minutes * 60)};
    SDKManager::AddTrackingEvent(engine(), "session_" + text);
}

const RemoteConfigData* FirebaseManager::GetRemoteConfigData(std::string_view key) const {
    if (!_remoteConfigData) return nullptr;
    for (const RemoteConfigData& row : _remoteConfigData->Data())
        if (row.VariableName == key) return &row;
    return nullptr;
}

void FirebaseManager::LogEvent(std::string_view log) {
    if (!IsReady(engine())) {
        _listTempEventFirebase.emplace_back(log);
        return;
    }
    engine().services().analytics().logEvent(log, {});
    engine::Log::info("-------------" + std::string(log));
}

void FirebaseManager::LogEvent(std::string_view parameter, std::string_view message, std::int32_t value) {
    if (!IsReady(engine())) return;
    engine::Log::info("-------------" + std::string(parameter) + "---" + std::string(message) + "---" +
                      std::to_string(value));
    engine().services().analytics().logEvent(parameter, {{"event", value}});
}

void FirebaseManager::LogEvent(std::string_view parameter, std::string_view message, std::string_view value) {
    if (!IsReady(engine())) return;
    engine::Log::info("-------------" + std::string(parameter) + "---" + std::string(message) + "---" +
                      std::string(value));
    engine().services().analytics().logEvent(parameter, {{std::string(message), std::string(value)}});
}

void FirebaseManager::FirebaseStartLevelEvent(std::int32_t level) {
    LogEvent("start_level_" + GetLevelString(level), "Start Level", 0);
}

void FirebaseManager::FirebaseWinLevelEvent(std::int32_t level) {
    LogEvent("win_level_" + GetLevelString(level), "Win Level", 0);
}

std::string FirebaseManager::GetLevelString(std::int32_t index) {
    if (index <= 9) return "00" + std::to_string(index);
    if (index <= 99) return "0" + std::to_string(index);
    return std::to_string(index);
}

}  // namespace OrvaneSDK
