#pragma once

#include <string>
#include <vector>

#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "ProjectCore/Scripts/NativeAds/AdmobNative.hpp"
#include "common/SandboxHarness.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/SandboxAdNetwork.hpp"
#include "engine/services/SandboxAnalytics.hpp"
#include "scenes/NativeAdViewBuilder.hpp"
#include "scenes/UiBuilder.hpp"

namespace testing_support {

// An engine with the sandboxes, the analytics manager (so remote keys read their defaults) and a
// native-ad manager placed as the boot scene places it, not yet started.
class NativeAdsHarness : public SandboxHarness {
  public:
    using Kind = engine::SandboxAdOutcome::Kind;
    using AnalyticsKind = engine::SandboxAnalytics::Outcome::Kind;

    explicit NativeAdsHarness(std::vector<int> lstIndex = {0}) {
        manager.AndroidUnitID = "android-unit";
        manager.IOSUnitID = "ios-unit";
        manager.lstIndex = std::move(lstIndex);
    }

    // The game's view, shown as the game manager shows it after loading.
    engine::SceneObject& ShowView() {
        engine::SceneObject& canvas = UiBuilder::Canvas(eng, "Canvas", 0);
        engine::SceneObject& v = NativeAdViewBuilder::BuildView(canvas);
        v.setActive(true);
        return v;
    }
    // Analytics ready after its check (or never / late), the key table loaded either way.
    void StartAnalytics(engine::SandboxAnalytics::Outcome outcome = {}) {
        dynamic_cast<engine::SandboxAnalytics&>(services.analytics()).queueOutcome(outcome);
        OrvaneSDK::OV_Singleton<OrvaneSDK::FirebaseManager>::Instance(eng);
        backend.runFrames(2);
    }
    // What the app-open manager does: the ad network started, then the native manager.
    void StartNetworkAndNatives() {
        network.setRaiseAdEventsOnMainThread(true);
        network.start([this] { manager.Init(); });
        backend.runFrame();
    }
    std::size_t requests() const { return network.requestCount(); }
    // The analytics events sent so far, as "name {params}".
    std::vector<std::string> events() const { return trace.analyticsEvents(); }

    engine::LogCapture log;
    engine::SandboxAdNetwork& network = dynamic_cast<engine::SandboxAdNetwork&>(services.adNetwork());
    AdmobNative& manager = eng.createObject("AdmobNative").addComponent<AdmobNative>();
};

}  // namespace testing_support
