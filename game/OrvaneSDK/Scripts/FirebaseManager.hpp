#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OrvaneSDK/Scripts/OV_RemoteConfig.hpp"
#include "OrvaneSDK/Scripts/OV_Singleton.hpp"
#include "OrvaneSDK/Scripts/RemoteConfigData.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Signal.hpp"
#include "engine/io/Resources.hpp"
#include "engine/services/AnalyticsService.hpp"

namespace OrvaneSDK {

// Connects the game to the analytics service: before its first frame it loads the remote-config key
// table and starts the dependency check; once analytics is available it is ready, sends the plain
// events that waited, and starts the usage-time events. It also owns the level events.
class FirebaseManager : public OV_Singleton<FirebaseManager> {
  public:
    // Where the key table is read from: the game's content folder unless the scene points elsewhere.
    engine::Resources resources;

    // Analytics may be called: false until the dependency check reports it available.
    static bool IsReady(engine::Engine& engine);
    // Raised once, after initialisation; subscribers added later are never called.
    static engine::Signal<>& onFirebaseInitSuccess(engine::Engine& engine);

    // The fetch outcome: 1 = the first fetch failed, 2 = the values are stored.
    static engine::Signal<int>& OnRemoteConfigFetched(engine::Engine& engine);
    // The app-open decision has been taken.
    bool isCheckAOA = false;
    // The second fetch pass has stored its values.
    bool isGetRemoteConfig = false;
    // One step of the app-open decision (0: the mediation has started, 1: the first fetch failed,
    // 2: the values are stored).
    void CheckAOARemoteConfig(int stateGetRemoteConfig);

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
    void StartUsageTimeEvents();
    engine::Routine UsageTimeEvent(int minutes, std::string text);
    static std::string GetLevelString(std::int32_t index);

    // Plain events logged before analytics was ready; kept after they are sent.
    std::vector<std::string> _listTempEventFirebase;
    std::shared_ptr<const OV_RemoteConfig> _remoteConfigData;
};

}  // namespace OrvaneSDK
