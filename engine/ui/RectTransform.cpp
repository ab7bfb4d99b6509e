/*
 * Turns anchors, pivot, size delta and the object's transform into a matrix from pivot-relative
 * points to canvas units, and from there to pixels. A query climbs the ancestors through frame()
 * and parentFrame() until it meets a canvas or runs out of parents, then composes childFrame() on
 * the way back down. Nothing is cached, so a query reflects the present settings, and its cost
 * grows with the element's depth. UiSystem skips the climb by passing parent frames down itself.
 */
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

namespace {

glm::mat3 translation(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

glm::vec2 apply(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}

UiRect bounds(const std::array<glm::vec2, 4>& corners) {
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::array<glm::vec2, 4> cornersOf(const RectTransform::Frame& f, const glm::mat3& m) {
    const UiRect r = f.localRect();
    return {apply(m, {r.x, r.y}), apply(m, {r.x, r.y + r.height}), apply(m, {r.x + r.width, r.y + r.height}),
            apply(m, {r.x + r.width, r.y})};
}

}  // namespace

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition());
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    transform().setLocalPosition({p.x, p.y, transform().localPosition().z});
}

glm::vec2 RectTransform::localScale() const {
    return glm::vec2(transform().localScale());
}

void RectTransform::setLocalScale(glm::vec2 s) {
    transform().setLocalScale({s.x, s.y, transform().localScale().z});
}

float RectTransform::localRotation() const {
    // Measures where the local x axis points in the x-y plane; atan2 limits the answer to
    // -180..180, so 270 set comes back as -90.
    const glm::vec3 x = transform().localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::degrees(std::atan2(x.y, x.x));
}

void RectTransform::setLocalRotation(float degrees) {
    transform().setLocalEulerAngles({0.0f, 0.0f, degrees});
}

// Inverts the size sum in childFrame(): anchors 0 to 1 in a parent 400 wide and a wanted width of
// 300 store -100. The stored delta is not adjusted when the parent is resized later.
void RectTransform::setSize(glm::vec2 size) {
    sizeDelta_ = size - (anchorMax_ - anchorMin_) * parentFrame().size;
}

RectTransform::Frame RectTransform::canvasFrame(glm::vec2 size) {
    Frame f;
    f.size = size;
    f.pivot = glm::vec2(0.5f);
    f.toCanvas = translation(f.size * 0.5f);
    return f;
}

// Parent width 400, pivot 0.5, anchors 0 to 1, delta -20: parentMin is -200, the anchors fall at
// -200 and 200, the width is 380 and pivotAt is 0 plus the anchored position. Scale goes into the
// matrix and leaves size alone.
RectTransform::Frame RectTransform::childFrame(const Frame& parent) const {
    const glm::vec2 parentMin = -parent.pivot * parent.size;
    const glm::vec2 aMin = parentMin + anchorMin_ * parent.size;
    const glm::vec2 aMax = parentMin + anchorMax_ * parent.size;
    Frame f;
    f.size = aMax - aMin + sizeDelta_;
    f.pivot = pivot_;
    const glm::vec2 pivotAt = aMin + (aMax - aMin) * pivot_ + anchoredPosition();

    // Rotation and scale seen in the canvas plane: the images of the local x and y axes.
    const glm::quat q = transform().localRotation();
    const glm::vec3 s = transform().localScale();
    const glm::vec3 ex = q * glm::vec3(s.x, 0.0f, 0.0f);
    const glm::vec3 ey = q * glm::vec3(0.0f, s.y, 0.0f);
    glm::mat3 local(1.0f);
    local[0] = glm::vec3(ex.x, ex.y, 0.0f);
    local[1] = glm::vec3(ey.x, ey.y, 0.0f);
    local[2] = glm::vec3(pivotAt, 1.0f);
    // The order matters: a point goes through this element's placement first, then the parent's,
    // so a parent's scale and rotation carry over to its children.
    f.toCanvas = parent.toCanvas * local;
    return f;
}

RectTransform::Frame RectTransform::screenCanvasFrame() const {
    const Screen& s = world().require<Screen>();
    return canvasFrame(Canvas::fitTo(s.width(), s.height()).size);
}

RectTransform::Frame RectTransform::parentFrame() const {
    for (const SceneObject* p = object().parent(); p; p = p->parent()) {
        // Asked before the canvas test; frame() itself handles a RectTransform that shares its
        // object with a canvas.
        if (const auto* rt = p->getComponent<RectTransform>()) return rt->frame();
        if (p->getComponent<Canvas>()) return screenCanvasFrame();
    }
    return screenCanvasFrame();
}

RectTransform::Frame RectTransform::frame() const {
    if (object().getComponent<Canvas>()) return screenCanvasFrame();
    return childFrame(parentFrame());
}

Canvas* RectTransform::canvas() const {
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

glm::mat3 RectTransform::toScreen(const Frame& f) const {
    const Screen& s = world().require<Screen>();
    return Canvas::fitTo(s.width(), s.height()).matrix() * f.toCanvas;
}

glm::mat3 RectTransform::localToScreen() const {
    return toScreen(frame());
}

std::array<glm::vec2, 4> RectTransform::canvasCorners() const {
    const Frame f = frame();
    return cornersOf(f, f.toCanvas);
}

std::array<glm::vec2, 4> RectTransform::screenCorners() const {
    const Frame f = frame();
    return cornersOf(f, toScreen(f));
}

UiRect RectTransform::canvasRect() const {
    return bounds(canvasCorners());
}

UiRect RectTransform::screenRect() const {
    return bounds(screenCorners());
}

bool RectTransform::frameContains(const Frame& f, const glm::mat3& toScreen, glm::vec2 screenPoint) {
    // A zero scale collapses the element; nothing can touch it.
    const float det = toScreen[0][0] * toScreen[1][1] - toScreen[1][0] * toScreen[0][1];
    // The absolute value lets mirrored elements through, whose determinant is negative; below the
    // limit the inverse would divide by about zero.
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec2 local = apply(glm::inverse(toScreen), screenPoint);
    return f.localRect().contains(local);
}

bool RectTransform::containsScreenPoint(glm::vec2 screenPoint) const {
    const Frame f = frame();
    return frameContains(f, toScreen(f), screenPoint);
}

}  // namespace engine
