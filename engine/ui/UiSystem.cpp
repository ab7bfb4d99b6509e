/*
 * Flattens the live canvases into one list of elements in draw order, finds what lies under a
 * point by reading that list backwards, and turns mouse and touch input into button presses.
 * drawList() and each hit test rebuild the shared list, so a reference from drawList() shows new
 * contents after the next hit test. processPointer() takes one input snapshot: it collects clicks,
 * updates the held state, and only then calls the buttons. Presses are kept as handles between
 * calls, since a button can vanish meanwhile.
 */
#include "engine/ui/UiSystem.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ParticleEffect.hpp"

namespace engine {

namespace {

// Both look in place: the layout is rebuilt for every pointer event and every draw.
Button* liveButton(const SceneObject& o) {
    return o.findComponent<Button>([](const Button& b) { return b.live(); });
}

bool hasRaycastTarget(const SceneObject& o) {
    return o.findComponent<Graphic>([](const Graphic& g) { return g.live() && g.raycastTarget(); }) !=
           nullptr;
}

bool pressable(const Button* b) {
    return b && b->live() && b->interactable();
}

}  // namespace

UiSystem::UiSystem(const Screen& screen, std::filesystem::path contentDir)
    : screen_(screen), sprites_(std::move(contentDir)) {
    // The layout is rebuilt for every pointer event and draw: room for a full screen of UI up front.
    elements_.reserve(1024);
    ordered_.reserve(32);
    particleEffects_.reserve(64);
}

void UiSystem::addCanvas(Canvas& canvas) {
    for (const auto& h : canvases_)
        if (h == &canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h == &canvas; });
}

void UiSystem::addParticleEffect(ParticleEffect& effect) {
    particleEffects_.emplace_back(effect);
}

void UiSystem::removeParticleEffect(ParticleEffect& effect) {
    std::erase_if(particleEffects_, [&](const Handle<ParticleEffect>& h) { return !h || h == &effect; });
}

// ---------------------------------------------------------------- layout

void UiSystem::rebuild() {
    elements_.clear();
    ordered_.clear();
    // Empty handles must go before the loop below dereferences them.
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
    for (const auto& h : canvases_)
        if (h->live()) ordered_.push_back(h.get());
    std::sort(ordered_.begin(), ordered_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder() != b->sortOrder()) return a->sortOrder() < b->sortOrder();
        return a->creationIndex() < b->creationIndex();
    });

    const Canvas::Fit fit = Canvas::fitTo(screen_.width(), screen_.height());
    fit_ = fit.matrix();
    const RectTransform::Frame root = RectTransform::canvasFrame(fit.size);
    // Each canvas covers the whole screen, so they share one root frame; owner starts empty for
    // each, so a button never owns parts of another canvas.
    for (Canvas* c : ordered_) {
        SceneObject& o = c->object();
        Button* owner = nullptr;
        if (auto* rt = o.getComponent<RectTransform>()) addElement(*rt, root, *c, owner);
        for (std::size_t i = 0; i < o.childCount(); ++i)
            collect(o.child(i), root, *c, owner);
    }
}

// The caller's owner is changed by reference: a live button here also becomes owner of the
// children the caller visits next. A button with no graphic is still hittable.
void UiSystem::addElement(RectTransform& rect, const RectTransform::Frame& frame, Canvas& canvas,
                          Button*& owner) {
    const SceneObject& o = rect.object();
    Button* own = liveButton(o);
    if (own) owner = own;
    Element e;
    e.rect = &rect;
    e.canvas = &canvas;
    e.frame = frame;
    e.toScreen = fit_ * frame.toCanvas;
    e.owner = owner;
    e.hittable = own != nullptr || hasRaycastTarget(o);
    elements_.push_back(e);
}

// Depth first, parent before children, so children draw above it. Owner is passed by value, which
// keeps a button found here from reaching this object's siblings. An object without a
// RectTransform hands its parent's frame on unchanged.
void UiSystem::collect(SceneObject& o, const RectTransform::Frame& parent, Canvas& canvas, Button* owner) {
    // A canvas further down is a tree of its own, drawn in its own turn.
    if (!o.activeInHierarchy() || o.getComponent<Canvas>()) return;
    RectTransform::Frame frame = parent;
    if (auto* rt = o.getComponent<RectTransform>()) {
        frame = rt->childFrame(parent);
        addElement(*rt, frame, canvas, owner);
    }
    for (std::size_t i = 0; i < o.childCount(); ++i)
        collect(o.child(i), frame, canvas, owner);
}

const std::vector<UiSystem::Element>& UiSystem::drawList() {
    rebuild();
    return elements_;
}

// ---------------------------------------------------------------- hit tests

UiSystem::Hit UiSystem::hitTest(glm::vec2 screenPoint) {
    rebuild();
    Hit hit;
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (!it->hittable || !RectTransform::frameContains(it->frame, it->toScreen, screenPoint)) continue;
        hit.overUi = true;
        if (!it->owner) return hit;  // a plain graphic on top: blocked
        // An owner that is not interactable counts as UI but does not end the search; an element
        // beneath it can still supply the button.
        if (it->owner->interactable()) {
            hit.button = it->owner;
            return hit;
        }
    }
    return hit;
}

Button* UiSystem::buttonAt(glm::vec2 screenPoint) {
    return hitTest(screenPoint).button;
}

bool UiSystem::isOverUi(glm::vec2 screenPoint) {
    return hitTest(screenPoint).overUi;
}

// ---------------------------------------------------------------- pointer

void UiSystem::queueClick(Button* button) {
    // A touch that the backend also reports as a mouse click presses the button once.
    for (const auto& c : clicks_)
        if (c == button) return;
    clicks_.emplace_back(button);
}

void UiSystem::processMouse(const Pointer& p) {
    const glm::vec2 at = p.mousePosition;
    // Down is handled before up, so both in one snapshot still make a click. A press over no
    // button is tracked too, with an empty handle.
    if (p.mouseDown) mouse_ = {buttonAt(at), 0, true};
    // A button switched off while held loses the press, even if it comes back before the release.
    if (mouse_.tracking && !pressable(mouse_.button.get())) mouse_.button.reset();
    if (p.mouseUp && mouse_.tracking) {
        Button* b = mouse_.button.get();
        mouse_ = {};
        // Only a release over the same button counts; sliding off and letting go does nothing.
        if (pressable(b) && buttonAt(at) == b) queueClick(b);
    }
}

// Follows one finger at a time, and a new one is taken only from the front of the list. A tracked
// finger that is cancelled or missing from the snapshot drops its press without a click.
void UiSystem::processTouch(const Pointer& p) {
    if (touch_.tracking && !pressable(touch_.button.get())) touch_.button.reset();
    if (touch_.tracking) {
        const Touch* t = nullptr;
        for (const Touch& each : p.touches)
            if (each.fingerId == touch_.fingerId) t = &each;
        if (!t || t->phase == TouchPhase::Cancelled) {
            touch_ = {};
        } else if (t->phase == TouchPhase::Ended) {
            Button* b = touch_.button.get();
            touch_ = {};
            if (pressable(b) && buttonAt(t->position) == b) queueClick(b);
        }
    }
    if (!touch_.tracking && !p.touches.empty()) {
        const Touch& t = p.touches.front();
        if (t.phase == TouchPhase::Began) {
            touch_ = {buttonAt(t.position), t.fingerId, true};
        } else if (t.phase == TouchPhase::Ended &&
                   std::find(heldFingers_.begin(), heldFingers_.end(), t.fingerId) == heldFingers_.end()) {
            // Down and up between two frames: a tap at the one position we know.
            if (Button* b = buttonAt(t.position)) queueClick(b);
        }
    }
    // Refilled after the tap test above, which needs the fingers of the previous call. If finger 3
    // is held in one call and ends in the next, the test finds it here, so its release is not also
    // taken for a quick tap.
    heldFingers_.clear();
    for (const Touch& t : p.touches) {
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled)
            heldFingers_.push_back(t.fingerId);
    }
}

void UiSystem::showPressed(const Pointer& p) {
    // The old marks are taken off before new ones are set, as mouse and touch may hold the same
    // button and one must not clear the other's mark.
    for (auto& h : shownPressed_) {
        if (h) h->setPointerHeld(false);
        h.reset();
    }
    if (mouse_.tracking && mouse_.button && p.mouseHeld && buttonAt(p.mousePosition) == mouse_.button.get())
        shownPressed_[0] = mouse_.button;
    if (touch_.tracking && touch_.button) {
        for (const Touch& t : p.touches)
            if (t.fingerId == touch_.fingerId && buttonAt(t.position) == touch_.button.get())
                shownPressed_[1] = touch_.button;
    }
    for (auto& h : shownPressed_)
        if (h) h->setPointerHeld(true);
}

void UiSystem::processPointer(const Pointer& pointer) {
    clicks_.clear();
    processMouse(pointer);
    processTouch(pointer);
    // Runs before the clicks are delivered, so its hit tests see the layout as it was before
    // listeners change it.
    showPressed(pointer);
    // Listeners may switch screens; each click checks its button again first.
    for (std::size_t i = 0; i < clicks_.size(); ++i) {
        Button* b = clicks_[i].get();
        if (pressable(b)) b->press();
    }
    clicks_.clear();
}

}  // namespace engine
