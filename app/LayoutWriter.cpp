/*
 * Takes the UI system's draw list for the current frame and reduces it to a JSON list of what can
 * be seen or pressed, then writes that to a file. Each element goes through the same steps: give
 * it a kind, drop it if it has none or cannot be seen, box its drawn corners, and flip the box to
 * a top-left origin. Describe() holds all of that, and Write() adds only the file handling.
 */
#include "app/LayoutWriter.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "ProjectCore/Scripts/NativeAds/UINativeAdView.hpp"
#include "Scripts/System/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/services/SandboxStage.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

namespace glasswalk {

namespace {

constexpr std::string_view kTestAdPrefix = "TestAd_";

// Names from the topmost parent down, joined by slashes: a "Play" under "Menu" under "Canvas"
// gives "Canvas/Menu/Play". Siblings with equal names get equal paths.
std::string pathOf(const engine::SceneObject& o) {
    std::string path = o.name();
    for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

// Null when the object has no such component or when live() is false for it, so a component that
// is switched off does not give its object a kind.
template <typename T>
T* liveOn(const engine::SceneObject& o) {
    return o.findComponent<T>([](const T& c) { return c.live(); });
}

// Rounded to a hundredth of a pixel, so the file reads the same on every build.
double pixels(float v) {
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

// The game's native-ad view, while it shows an ad (its root is on).
const engine::SceneObject* nativeView() {
    const GameManager* game = GameManager::instance.get();
    const engine::SceneObject* view = game ? game->nativeAds.get() : nullptr;
    if (!view || !view->activeInHierarchy()) return nullptr;
    const auto* component = view->getComponent<UINativeAdView>();
    const engine::SceneObject* root = component ? component->root.get() : nullptr;
    return root && root->activeInHierarchy() ? view : nullptr;
}

}  // namespace

nlohmann::ordered_json LayoutWriter::Describe(engine::Engine& engine) {
    const engine::Screen& screen = engine.screen();
    const float height = static_cast<float>(screen.height());
    const engine::SandboxStage& stage = engine.services().stage();
    // Looked up once for the whole list. When it is null, no element can match it below.
    const engine::SceneObject* native = nativeView();

    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const engine::UiSystem::Element& e : engine.ui().drawList()) {
        const engine::SceneObject& o = e.rect->object();
        const engine::Button* button = liveOn<engine::Button>(o);
        // The sandbox's test ads are the panels right under its views' root (the consent form is no ad).
        const bool testAd = o.parent() && !o.parent()->parent() && stage.isSandboxView(o) &&
                            o.name().starts_with(kTestAdPrefix);
        const bool ad = testAd || &o == native;
        // The first match wins: a button that also has an image is a "button", and an object with
        // both a text and an image is a "text". Objects with none of these, such as plain
        // containers, are skipped.
        const char* kind = ad                            ? "ad"
                           : button                      ? "button"
                           : liveOn<engine::Text>(o)     ? "text"
                           : liveOn<engine::Image>(o)    ? "image"
                           : liveOn<engine::RawImage>(o) ? "image"
                                                         : nullptr;
        if (!kind) continue;
        // Faded out to nothing: not seen. A button stays, since it still takes presses.
        if (!ad && !button)
            if (const engine::Graphic* g = liveOn<engine::Graphic>(o); g && g->alpha() <= 0.0f) continue;
        // Bounds of the four corners as drawn (scale and rotation included).
        glm::vec2 lo(0.0f), hi(0.0f);
        const engine::UiRect r = e.frame.localRect();
        const glm::vec2 corners[] = {
            {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
        for (std::size_t i = 0; i < 4; ++i) {
            // The third coordinate is 1 so that the matrix's translation applies as well as its
            // rotation and scale. A 100 by 20 element turned by 90 degrees gets a box 20 wide and
            // 100 high.
            const glm::vec2 p = glm::vec2(e.toScreen * glm::vec3(corners[i], 1.0f));
            // The first corner starts the box. Starting from the zero vectors instead would
            // stretch each box to include the screen's origin.
            lo = i == 0 ? p : glm::min(lo, p);
            hi = i == 0 ? p : glm::max(hi, p);
        }
        // Scaled to nothing: not drawn this frame.
        if (hi.x - lo.x <= 0.0f || hi.y - lo.y <= 0.0f) continue;
        // An ad counts as interactable as soon as it has a live button, whatever that button's own
        // state. Texts and images without a button are always false.
        const bool interactable = ad ? button != nullptr : button && button->interactable();
        nlohmann::ordered_json item;
        item["path"] = pathOf(o);
        item["kind"] = kind;
        // Screen y grows upwards and the file's y downwards, so the top edge comes from the
        // highest corner. On a view 960 high, a box from y 840 to 900 is written with y 60 and
        // height 60.
        item["rect"] = {pixels(lo.x), pixels(height - hi.y), pixels(hi.x - lo.x), pixels(hi.y - lo.y)};
        item["interactable"] = interactable;
        items.push_back(std::move(item));
    }
    nlohmann::ordered_json out;
    out["view"] = {screen.width(), screen.height()};
    out["items"] = std::move(items);
    return out;
}

std::string LayoutWriter::Write(engine::Engine& engine, const std::filesystem::path& file) {
    // The text is complete before the file is opened, so an exception while describing leaves an
    // existing file as it was.
    const std::string text = Describe(engine).dump(1) + "\n";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write '" + file.string() + "': " + std::strerror(errno);
    out << text;
    // Pushes the buffered text out now, so that a full disk shows in the test below. The stream's
    // destructor would not report it.
    out.flush();
    if (!out) return "cannot write '" + file.string() + "': " + std::strerror(errno);
    return {};
}

}  // namespace glasswalk
