#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "OrvaneSDK/Scripts/Mediation/Banner.hpp"
#include "OrvaneSDK/Scripts/Mediation/Interstitials.hpp"
#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "OrvaneSDK/Scripts/Mediation/Mrec.hpp"
#include "OrvaneSDK/Scripts/Mediation/Rewarded.hpp"
#include "common/SandboxHarness.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/PrefsStore.hpp"
#include "engine/services/SandboxAdNetwork.hpp"
#include "engine/services/SandboxMediation.hpp"

namespace testing_support {

// A headless world with the analytics manager (for the key table) and the mediation manager's
// object with its four ad components, as the boot scene has them; the sandboxes behind them.
class MediationWorld : public SandboxHarness {
  public:
    using Format = engine::SandboxMediation::Format;
    using Kind = engine::SandboxAdOutcome::Kind;

    MediationWorld() {
        eng.createObject("FirebaseManager").addComponent<OrvaneSDK::FirebaseManager>();
        engine::SceneObject& o = eng.createObject("MediationManager");
        inter = &o.addComponent<OrvaneSDK::Interstitials>();
        rewarded = &o.addComponent<OrvaneSDK::Rewarded>();
        banner = &o.addComponent<OrvaneSDK::Banner>();
        mrec = &o.addComponent<OrvaneSDK::Mrec>();
        manager = &o.addComponent<OrvaneSDK::MediationManager>();
        manager->APP_KEY = "test-app-key";
        manager->MREC_ANDROID_ID = "test-mrec";
        // The key table is loaded before the first frame; analytics is ready on the next.
        backend.runFrame();
    }

    engine::SandboxMediation& sandbox() {
        return dynamic_cast<engine::SandboxMediation&>(services.mediation());
    }
    engine::SandboxAdNetwork& network() {
        return dynamic_cast<engine::SandboxAdNetwork&>(services.adNetwork());
    }

    void SetInt(std::string_view key, int value) { eng.prefs().setInt(key, value); }
    void SetBool(std::string_view key, bool value) { eng.prefs().setInt(key, value ? 1 : 0); }

    bool Has(const std::string& adLine) const {
        for (const std::string& line : ads())
            if (line == adLine) return true;
        return false;
    }
    std::size_t Count(const std::string& adLine) const {
        std::size_t n = 0;
        for (const std::string& line : ads())
            n += line == adLine ? 1 : 0;
        return n;
    }
    // Runs until one more such ad record appears (at most `seconds`); true when it did.
    bool RunUntil(const std::string& adLine, double seconds = 10) {
        const std::size_t before = Count(adLine);
        return backend.runUntil([&] { return Count(adLine) > before; },
                                engine::HeadlessBackend::framesIn(seconds));
    }
    // Init, then the SDK's start completion and the first ads it offers.
    void Start() {
        manager->Init();
        backend.runUntil([&] { return service("mediation").size() == 2; }, 60);
        backend.runFrames(3);
    }

    // The attribution events sent, by name (ad-revenue reports as "ad_revenue").
    std::vector<std::string> Attribution() const {
        std::vector<std::string> out;
        for (const auto& r : trace.records())
            if (r["kind"] == "attribution") out.push_back(r["name"].get<std::string>());
        return out;
    }
    std::size_t AttributionCount(std::string_view name) const {
        std::size_t n = 0;
        for (const std::string& a : Attribution())
            n += a == name ? 1 : 0;
        return n;
    }

    // A callback that notes every call.
    std::function<void(bool)> Recorder(std::vector<bool>& calls) {
        return [&calls](bool result) { calls.push_back(result); };
    }

    engine::LogCapture log;
    OrvaneSDK::Interstitials* inter = nullptr;
    OrvaneSDK::Rewarded* rewarded = nullptr;
    OrvaneSDK::Banner* banner = nullptr;
    OrvaneSDK::Mrec* mrec = nullptr;
    OrvaneSDK::MediationManager* manager = nullptr;
};

}  // namespace testing_support
