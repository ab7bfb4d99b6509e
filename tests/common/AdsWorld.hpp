#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "OrvaneSDK/Scripts/AppOpenAdManager.hpp"
#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "OrvaneSDK/Scripts/Mediation/Mrec.hpp"
#include "OrvaneSDK/Scripts/SDKManager.hpp"
#include "ProjectCore/Scripts/NativeAds/AdmobNative.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "common/SandboxHarness.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/PrefsStore.hpp"
#include "engine/services/SandboxAdNetwork.hpp"

namespace testing_support {

// The boot scene's ads side without its screens: the hub, the analytics core, the game manager
// with its loading panel (loading an empty game scene), the app-open manager, and what the ad
// network's start feeds (the medium rectangle beside an unstarted mediation manager, one native
// preload), on the sandboxes.
// A returning user: "IS_NEW_USER" is already 1, as the app-open decision leaves it.
struct AdsWorld : SandboxHarness {
    explicit AdsWorld(float timeLoading = 30.0f) {
        eng.registerScene(1, "Game", [](engine::Engine&, engine::Scene&) {});
        eng.registerScene(0, "Boot", [timeLoading](engine::Engine& e, engine::Scene&) {
            e.createObject("EventManager").addComponent<EventManager>();
            e.createObject("FirebaseManager").addComponent<OrvaneSDK::FirebaseManager>();
            e.createObject("SDKManager").addComponent<OrvaneSDK::SDKManager>();
            engine::SceneObject& panel = e.createObject("loadingPanel");
            panel.setActive(false);
            auto& gm = e.createObject("GameManager").addComponent<GameManager>();
            gm.loadingPanel = &panel;
            gm.timeLoading = timeLoading;
            engine::SceneObject& mediation = e.createObject("MediationManager");
            mediation.addComponent<OrvaneSDK::Mrec>();
            mediation.addComponent<OrvaneSDK::MediationManager>();
            e.createObject("AdmobNative").addComponent<AdmobNative>().lstIndex = {0};
            auto& aoa = e.createObject("AppOpenAdManager").addComponent<AppOpenAdManager>();
            aoa.AndroidUnitID = "android-unit";
            aoa.IOSUnitID = "ios-unit";
        });
        eng.prefs().setInt("IS_NEW_USER", 1);
        eng.loadScene(0);
        // The key table is read on the first frame; analytics is ready on the second.
        backend.runFrames(2);
    }

    AppOpenAdManager& aoa() { return *AppOpenAdManager::Instance(eng); }
    GameManager& gm() { return *GameManager::instance; }
    engine::SandboxAdNetwork& network() {
        return dynamic_cast<engine::SandboxAdNetwork&>(services.adNetwork());
    }
    bool loadingDone() { return gm().IsLoadingDone(); }
    // Runs until the loading has ended or `seconds` have passed; true when it ended.
    bool runUntilLoaded(double seconds) {
        return backend.runUntil([this] { return loadingDone(); }, engine::HeadlessBackend::framesIn(seconds));
    }
    std::size_t appOpenRequests() const {
        std::size_t n = 0;
        for (const auto& a : ads())
            n += a == "app_open requested";
        return n;
    }
    // The app-open units asked for: those the manager knows, not the medium rectangle's or the natives'.
    std::vector<std::string> appOpenUnits() {
        std::vector<std::string> out;
        for (const std::string& unit : network().requestedUnits())
            if (!unit.empty() &&
                (unit == aoa().AndroidUnitID || unit == aoa().IOSUnitID || unit == aoa()._testUnitId))
                out.push_back(unit);
        return out;
    }
    bool adRecorded(std::string_view line) const {
        for (const auto& a : ads())
            if (a == line) return true;
        return false;
    }
    // Records of one kind as compact JSON, only those with that name when one is given.
    std::vector<std::string> of(std::string_view kind, std::string_view name = {}) const {
        std::vector<std::string> out;
        for (const auto& r : trace.records())
            if (r["kind"] == kind && (name.empty() || r["name"] == name)) out.push_back(r.dump());
        return out;
    }

    engine::LogCapture log;
};

}  // namespace testing_support
