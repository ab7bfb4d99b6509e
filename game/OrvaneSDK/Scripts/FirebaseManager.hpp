#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "OrvaneSDK/Scripts/OV_RemoteConfig.hpp"
#include "OrvaneSDK/Scripts/OV_Singleton.hpp"
#include "OrvaneSDK/Scripts/RemoteConfigData.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Signal.hpp"
#include "engine/io/Resources.hpp"
#include "engine/services/AnalyticsService.hpp"
#include "engine/services/RemoteConfigValue.hpp"

namespace OrvaneSDK {

// Connects the game to the analytics and remote-config services: before its first frame it loads the
// remote-config key table and starts the dependency check; once analytics is available it is ready,
// sends the plain events that waited, runs the two fetch passes (the second copies every key of the
// table into the preferences store and signals the ads start-up gate) and starts the usage-time
// events. It also owns the level events and takes part in the app-open decision.
class FirebaseManager : public OV_Singleton<FirebaseManager> {
  public:
    // Where the key table is read from: the game's content folder unless the scene points elsewhere.
    engine::Resources resources;

    // Analytics may be called: false until the dependency check reports it available.
    static bool IsReady(engine::Engine& engine);
    // Raised once, after initialisation; subscribers added later are never called.
    static engine::Signal<>& onFirebaseInitSuccess(engine::Engine& engine);

    // The fetch outcome: 1 = the first fetch failed, 2 = the values are stored. Raised only while it
    // has subscribers: with none at signal 1 the first pass ends there (no second pass); with none
    // at signal 2 the values stay stored and the app-open step of that signal is skipped.
    static engine::Signal<int>& OnRemoteConfigFetched(engine::Engine& engine);
    // The app-open decision has been taken.
    bool isCheckAOA = false;
    // The second fetch pass has stored its values.
    bool isGetRemoteConfig = false;
    // One step of the app-open decision (0: the mediation has started, 1: the first fetch failed,
    // 2: the values are stored). The decision runs once both the values are stored and the
    // mediation has started, whichever comes last. No ad network starts before the mediation has
    // (that is, before consent allowed ads): after a failed first fetch the loading just ends, and
    // the ad network starts without an app-open ad once the mediation starts.
    void CheckAOARemoteConfig(int stateGetRemoteConfig);

    // Fetch pass 1 (no caller; FetchDataAsync does the same).
    void FetchRemoteData();
    // Fetch pass 1; its completion arrives on a later frame.
    void FetchDataAsync();
    // Does nothing.
    void LoadRemoteConfigData();

    // What the copy of one key does with the service's value (engine side of the second pass): the
    // value to store, or none to keep the stored one. NUMBER: truncated toward zero and clamped to
    // the 32-bit range (NaN, or a text that is no number, counts as no value); BOOLEAN: 1 or 0.
    using StoredValue = std::variant<std::int32_t, std::string>;
    static std::optional<StoredValue> ToStoredValue(RemoteConfigData::DATA_TYPE type,
                                                    const engine::RemoteConfigValue& value);

    // The first row of the key table for the key (exact match); none while there is no table.
    const RemoteConfigData* GetRemoteConfigData(std::string_view key) const;

    // A plain event: sent when ready, otherwise kept and sent once analytics is ready.
    void LogEvent(std::string_view log);
    // An event with one int parameter "event" holding `value`; `message` only goes to the debug
    // line. Dropped while not ready.
    void LogEvent(std::string_view parameter, std::string_view message, std::int32_t value);
    // The event `parameter` with one text parameter named `message` holding `value`. Dropped while
    // not ready.
    void LogEvent(std::string_view parameter, std::string_view message, std::string_view value);

    void FirebaseStartLevelEvent(std::int32_t level);
    void FirebaseWinLevelEvent(std::int32_t level);

    void onCreate() override;
    void onFirstFrame() override;

  private:
    struct Statics {
        bool IsReady = false;
        engine::Signal<> onFirebaseInitSuccess;
        engine::Signal<int> OnRemoteConfigFetched;
    };
    static Statics& statics(engine::Engine& engine) { return engine.state<Statics>(); }

    void OnDependencyCheck(engine::AnalyticsService::DependencyStatus status);
    void Initialisation();
    void OnFetchPass1(bool succeeded);
    void LogFetchStatus();
    void GetRemoteConfig();
    void StoreRemoteConfig();
    void StartAppOpen(bool isLoadAOA);
    void StartUsageTimeEvents();
    engine::Routine UsageTimeEvent(int minutes, std::string text);
    static std::string GetLevelString(std::int32_t index);

    // Plain events logged before analytics was ready; kept after they are sent.
    std::vector<std::string> _listTempEventFirebase;
    std::shared_ptr<const OV_RemoteConfig> _remoteConfigData;
    // The first fetch failed: the ad network starts, without an app-open ad, once the mediation has.
    bool _isAppOpenWithoutAd = false;
};

}  // namespace OrvaneSDK
