/*
 * Turns the sandboxes' panels into UI objects under one shared root canvas and keeps a record of
 * each by id. Opening builds the background, texts and buttons and stores handles to the parts
 * that may change later. The other calls look the record up by id and go through those handles, so
 * an unknown id or a vanished object is passed over quietly. Closing drops the record at once,
 * while the object lingers until the world destroys it.
 */
#include "engine/SandboxViewCanvas.hpp"

#include <algorithm>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

namespace {

constexpr glm::vec4 kCurtain{0.07f, 0.08f, 0.11f, 0.97f};
constexpr glm::vec4 kBox{0.93f, 0.86f, 0.35f, 1.0f};
constexpr glm::vec4 kButton{0.95f, 0.95f, 0.97f, 1.0f};
constexpr glm::vec4 kLight{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kDark{0.1f, 0.1f, 0.12f, 1.0f};
constexpr glm::vec2 kButtonSize{300.0f, 120.0f};
// A box in the middle of the view (the medium rectangle) comes in once the screen it goes with has
// popped in, which is also the burst of a loss: it grows from its centre without overshooting, so it
// never covers more than it does whole.
constexpr float kCentreBoxDelay = 0.3f;
constexpr float kCentreBoxGrowth = 0.25f;

// Adds the rectangle and sets all of its layout in one go. With stretched anchors the size is a
// difference from the anchored span, so -40 makes a text 40 units narrower than its panel.
RectTransform& placed(SceneObject& o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                      glm::vec2 position, glm::vec2 sizeDelta) {
    auto& rect = o.addComponent<RectTransform>();
    rect.setAnchors(anchorMin, anchorMax);
    rect.setPivot(pivot);
    rect.setSizeDelta(sizeDelta);
    rect.setAnchoredPosition(position);
    return rect;
}

// Used on opening and again on resizing, so it sets everything that depends on the size. A
// full-screen panel ignores width and height.
void placePanel(RectTransform& rect, SandboxViews::Place place, float width, float height) {
    switch (place) {
        case SandboxViews::Place::FullScreen:
            rect.setAnchors({0, 0}, {1, 1});
            rect.setSizeDelta({0, 0});
            return;
        case SandboxViews::Place::Top:
        case SandboxViews::Place::Bottom:
        case SandboxViews::Place::Center: {
            const float y = place == SandboxViews::Place::Top      ? 1.0f
                            : place == SandboxViews::Place::Bottom ? 0.0f
                                                                   : 0.5f;
            // One value serves as pivot and anchor, which keeps the box against its edge, or
            // centred, at whatever height. A width of zero or less spans the view: at the bottom
            // with height 150, the anchors run from {0, 0} to {1, 0} and the size is {0, 150}.
            rect.setPivot({0.5f, y});
            if (width <= 0) {
                rect.setAnchors({0, y}, {1, y});
                rect.setSizeDelta({0, height});
            } else {
                rect.setAnchors({0.5f, y}, {0.5f, y});
                rect.setSizeDelta({width, height});
            }
            return;
        }
    }
}

Text& label(SceneObject& o, std::string text, int size, const glm::vec4& color) {
    auto& t = o.addComponent<Text>();
    t.setText(std::move(text));
    t.setFontSize(size);
    t.setColor(color);
    return t;
}

}  // namespace

SceneObject& SandboxViewCanvas::root() {
    // Made again if the handle no longer resolves, so callers can rely on getting a root.
    if (SceneObject* r = root_.get()) return *r;
    SceneObject& r = engine_.createObject(std::string(kRootName));
    r.addComponent<Canvas>().setSortOrder(kSortOrder);
    r.addComponent<RectTransform>();
    engine_.keepAcrossScenes(r);
    root_ = Handle<SceneObject>(r);
    return r;
}

// The pointer leads into opened_, so it holds only until the next open or close.
SandboxViewCanvas::Opened* SandboxViewCanvas::find(Id id) {
    for (Opened& o : opened_)
        if (o.id == id) return &o;
    return nullptr;
}

SandboxViews::Id SandboxViewCanvas::open(Panel panel) {
    const bool full = panel.place == Place::FullScreen;
    SceneObject& o = root().createChild(panel.name);
    placePanel(o.addComponent<RectTransform>(), panel.place, panel.width, panel.height);
    auto& back = o.addComponent<Image>();
    back.setColor(full ? kCurtain : kBox);
    // Full screen, it stops the pointer from reaching the game below.
    back.setRaycastTarget(full || panel.pressed);
    // The qualified name is needed because the plain Button here is the inherited description of a
    // button, not the UI component.
    if (panel.pressed) o.addComponent<engine::Button>().addListener(std::move(panel.pressed));

    const glm::vec4& ink = full ? kLight : kDark;
    SceneObject& title = o.createChild("Title");
    placed(title, {0, full ? 0.55f : 0.5f}, {1, full ? 0.75f : 1.0f}, {0.5f, 0.5f}, {0, 0}, {-40, 0});
    label(title, panel.title, full ? 96 : 40, ink);
    SceneObject& detail = o.createChild("Detail");
    placed(detail, {0, full ? 0.4f : 0.0f}, {1, full ? 0.55f : 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 0});
    label(detail, panel.detail, full ? 48 : 30, ink);

    if (panel.place == Place::Center) {
        // Starts at nothing, so the box stays unseen through the delay and is whole after 0.3 +
        // 0.25 = 0.55 seconds. Its texts and buttons are children and grow with it.
        o.transform().setLocalScale(glm::vec3(0.0f));
        engine_.tweens()
            .scale(o.transform(), glm::vec3(1.0f), kCentreBoxGrowth)
            .easing(Easing::OutQuad)
            .startDelay(kCentreBoxDelay);
    }

    // Ids count up and are not handed out again, so a stale one cannot reach a newer panel.
    Opened opened{next_++, panel.place, Handle<SceneObject>(o), Handle<SceneObject>(detail), {}};
    // Hidden buttons count too, so showing one later does not shift the others.
    const auto rowCount = static_cast<float>(
        std::count_if(panel.buttons.begin(), panel.buttons.end(), [](const Button& b) { return !b.corner; }));
    float row = 0;
    for (Button& item : panel.buttons) {
        SceneObject& b = o.createChild(item.name);
        if (item.corner) {
            placed(b, {1, 1}, {1, 1}, {1, 1}, {-40, -60}, kButtonSize);
        } else {
            // Centres the row with a pitch of 300 + 60 = 360: two buttons land at -180 and 180,
            // three at -360, 0 and 360.
            const float x = (row - (rowCount - 1) / 2) * (kButtonSize.x + 60);
            placed(b, {0.5f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.5f}, {x, 0}, kButtonSize);
            ++row;
        }
        b.addComponent<Image>().setColor(kButton);
        b.addComponent<engine::Button>().addListener(std::move(item.pressed));
        SceneObject& text = b.createChild("Label");
        placed(text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        label(text, item.label, 44, kDark);
        b.setActive(item.shown);
        // Stored in the panel's order, corner buttons included, so showButton's index matches the
        // position in panel.buttons.
        opened.buttons.emplace_back(b);
    }
    opened_.push_back(std::move(opened));
    return opened_.back().id;
}

void SandboxViewCanvas::setDetail(Id id, std::string detail) {
    if (Opened* o = find(id))
        if (SceneObject* d = o->detail.get())
            if (auto* t = d->getComponent<Text>()) t->setText(std::move(detail));
}

void SandboxViewCanvas::showButton(Id id, std::size_t index, bool shown) {
    if (Opened* o = find(id); o && index < o->buttons.size())
        if (SceneObject* b = o->buttons[index].get()) b->setActive(shown);
}

// The place is remembered from opening, so a box keeps its edge and only its size changes.
void SandboxViewCanvas::resize(Id id, float width, float height) {
    if (Opened* o = find(id))
        if (SceneObject* p = o->panel.get())
            if (auto* rect = p->getComponent<RectTransform>()) placePanel(*rect, o->place, width, height);
}

void SandboxViewCanvas::setShown(Id id, bool shown) {
    // An object due for destruction can still be reached through its handle until the frame ends,
    // and must not be shown again.
    if (Opened* o = find(id))
        if (SceneObject* p = o->panel.get(); p && !p->destroying()) p->setActive(shown);
}

void SandboxViewCanvas::close(Id id) {
    auto it = std::find_if(opened_.begin(), opened_.end(), [id](const Opened& o) { return o.id == id; });
    // Closing twice, or with an unknown id, does nothing.
    if (it == opened_.end()) return;
    if (SceneObject* p = it->panel.get(); p && !p->destroying()) {
        // Gone for taps and drawing at once; the object itself goes at the end of the frame.
        p->setActive(false);
        engine_.destroy(*p);
    }
    // Erased even when the object was already gone, so later calls with this id find no record.
    opened_.erase(it);
}

bool SandboxViewCanvas::owns(const SceneObject& object) const {
    const SceneObject* r = root_.get();
    if (!r) return false;
    // Climbs through the parents, so the root itself, a panel and a button's label all count as
    // owned.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o == r) return true;
    return false;
}

}  // namespace engine
