#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/TempFolder.hpp"
#include "common/TraceCapture.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/Button.hpp"

namespace testing_support {

// An engine on the headless backend with its trace captured, for the outside-service sandboxes:
// records read back in a compact form and the sandboxes' on-screen buttons pressed by name.
class SandboxHarness {
  public:
    // A test that needs a second harness beside its own gives it a tag (its own data folder).
    explicit SandboxHarness(const std::string& tag = "") : tmp(tag) {}

    // Ad records as "format what", with " stage" on a failure and " @placement" when named.
    std::vector<std::string> ads() const {
        std::vector<std::string> out;
        for (const auto& r : trace.records()) {
            if (r["kind"] != "ad") continue;
            std::string line = r["format"].get<std::string>() + " " + r["what"].get<std::string>();
            if (r.contains("stage")) line += " " + r["stage"].get<std::string>();
            if (r.contains("placement")) line += " @" + r["placement"].get<std::string>();
            out.push_back(line);
        }
        return out;
    }
    // The "what" of the service records of one service, with " pass N" where given.
    std::vector<std::string> service(std::string_view name) const {
        std::vector<std::string> out;
        for (const auto& r : trace.records()) {
            if (r["kind"] != "service" || r["name"] != name) continue;
            std::string line = r["what"].get<std::string>();
            if (r.contains("pass")) line += " pass " + std::to_string(r["pass"].get<int>());
            out.push_back(line);
        }
        return out;
    }
    // The visible object of that name, or null.
    engine::SceneObject* shown(std::string_view name) const {
        engine::SceneObject* found = nullptr;
        eng.forEachObject([&](engine::SceneObject& o) {
            if (o.name() == name && o.activeInHierarchy() && !o.destroying()) found = &o;
            return !found;
        });
        return found;
    }
    // Presses the button of the visible object of that name, as a tap does; false when there is none.
    bool press(std::string_view name) const {
        engine::SceneObject* o = shown(name);
        engine::Button* b = o ? o->getComponent<engine::Button>() : nullptr;
        if (!b) return false;
        b->press();
        return true;
    }
    std::uint64_t frame() const { return eng.clock().frameCount(); }
    void run(double seconds) { backend.runFrames(engine::HeadlessBackend::framesIn(seconds)); }

    TempFolder tmp;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
    TraceCapture trace{eng.trace()};
    engine::Services& services = eng.services();
};

}  // namespace testing_support
