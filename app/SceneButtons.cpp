/*
 * Finds a button in the scene by name or partial path and presses it, or returns a text saying why
 * it did not. Press cuts the name at its slashes, visits the engine's objects and sorts the
 * matches into those with a button and those that are also active. The refusals are then tested
 * from the broadest to the narrowest, so the text names the first obstacle met, and the press
 * itself comes last.
 */
#include "app/SceneButtons.hpp"

#include <vector>

#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/Button.hpp"

namespace glasswalk {

namespace {

// Gives at least one part, even for an empty name, so endsWithPath may call back() and start from
// rbegin() + 1.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}

// True when the object is named by the path's last part and each earlier part names one of its
// ancestors, further up the further left (not only direct parents: "shopPanel/closeButton").
bool endsWithPath(const engine::SceneObject& o, const std::vector<std::string>& parts) {
    if (o.name() != parts.back()) return false;
    const engine::SceneObject* at = o.parent();
    for (auto it = parts.rbegin() + 1; it != parts.rend(); ++it) {
        // Ancestors that do not match are skipped: "shop/close" finds close inside shop/panel.
        // Taking the nearest match leaves the most ancestors for the parts still to come, so no
        // second try is needed.
        while (at && at->name() != *it)
            at = at->parent();
        if (!at) return false;
        // Step past the matched ancestor, so that "a/a/b" needs two different ancestors named a.
        at = at->parent();
    }
    return true;
}

std::string fullPath(const engine::SceneObject& o) {
    std::string path = o.name();
    for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

}  // namespace

std::string SceneButtons::Press(engine::Engine& engine, const std::string& name) {
    struct Candidate {
        engine::SceneObject& object;
        engine::Button& button;
    };
    const std::vector<std::string> parts = splitPath(name);
    // The first match, with or without a button, tells "no such object" from "has no button".
    const engine::SceneObject* named = nullptr;
    std::vector<Candidate> withButton, shown;
    engine.forEachObject([&](engine::SceneObject& o) {
        if (!endsWithPath(o, parts)) return true;
        if (!named) named = &o;
        if (engine::Button* b = o.getComponent<engine::Button>()) {
            withButton.push_back({o, *b});
            if (o.activeInHierarchy()) shown.push_back({o, *b});
        }
        return true;
    });
    if (!named) return "tap: no scene object named '" + name + "'";
    if (withButton.empty()) return "tap: '" + fullPath(*named) + "' has no button";
    if (shown.empty()) return "tap: '" + fullPath(withButton.front().object) + "' is hidden";
    // Counted among active objects, so a hidden namesake does not make a name ambiguous.
    if (shown.size() > 1)
        return "tap: '" + name + "' is ambiguous: '" + fullPath(shown[0].object) + "' and '" +
               fullPath(shown[1].object) + "'" + (shown.size() > 2 ? " and more" : "") +
               "; write more of its path";
    const Candidate& target = shown.front();
    if (!target.button.live()) return "tap: the button of '" + fullPath(target.object) + "' is disabled";
    if (!target.button.interactable()) return "tap: '" + fullPath(target.object) + "' is not interactable";
    // A full-screen ad covers the game; only its own buttons can be pressed.
    const engine::Services& services = engine.services();
    if (auto cover = services.coveredBy(); cover && !services.stage().isSandboxView(target.object))
        return "tap: '" + fullPath(target.object) + "' is covered by " + *cover + " on show";
    target.button.press();
    return {};
}

}  // namespace glasswalk
