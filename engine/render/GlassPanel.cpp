/*
 * Keeps a glass wall's cut-out and answers whether a point passes through it. Each opening setter
 * clears the previous cut-out before storing its own, and silhouette() turns either the fixed
 * capsules or the rig's current pose into the panel-space capsules that isOpenAt() tests. That
 * query is const yet refills shared mutable buffers, so the reference it returns shows new
 * contents after the next call. Drawing falls back to one common default glass until the panel has
 * a material.
 */
#include "engine/render/GlassPanel.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/render/RenderModel.hpp"

namespace engine {

void GlassPanel::setSize(float width, float height) {
    width_ = width < 0.0f ? 0.0f : width;
    height_ = height < 0.0f ? 0.0f : height;
}

void GlassPanel::clearOpening() {
    // The rectangle, the margin and the rig root keep their values; the mode decides whether they
    // are used.
    opening_ = Opening::None;
    fixed_.clear();
    rig_.setLimbs({});
}

void GlassPanel::setRectOpening(const RectOpening& rect) {
    clearOpening();
    opening_ = Opening::Rect;
    rect_ = rect;
}

void GlassPanel::setSilhouette(std::vector<Capsule2D> capsules) {
    clearOpening();
    opening_ = Opening::Silhouette;
    fixed_ = std::move(capsules);
}

void GlassPanel::setRigSilhouette(Handle<SceneObject> rigRoot, std::vector<LimbShape> limbs) {
    clearOpening();
    opening_ = Opening::RigSilhouette;
    rig_.setRoot(std::move(rigRoot));
    rig_.setLimbs(std::move(limbs));
}

void GlassPanel::captureSilhouette() {
    if (opening_ != Opening::RigSilhouette) return;
    // The capsules arrive with the margin included, and later queries add it again: radius 0.2
    // with margin 0.05 comes back as 0.25 and must be stored as 0.2.
    std::vector<Capsule2D> shot = silhouette();
    for (Capsule2D& c : shot)
        c.radius -= margin_;  // the margin stays a separate setting
    setSilhouette(std::move(shot));
}

const std::vector<Capsule2D>& GlassPanel::silhouette() const {
    current_.clear();
    if (opening_ == Opening::Silhouette) {
        // Copied, so the margin added below does not build up in the stored capsules.
        current_ = fixed_;
    } else if (opening_ == Opening::RigSilhouette) {
        poses_.clear();
        rig_.pose(object(), "GlassPanel", poses_);
        // A circle cannot follow uneven scaling, so the geometric mean of both axes stands in:
        // scales 4 and 1 give 2, and a world radius of 0.5 becomes 0.25.
        const glm::mat4& world = transform().worldMatrix();
        // World lengths to panel units: the panel's in-plane scale.
        const float scale = std::sqrt(glm::length(glm::vec3(world[0])) * glm::length(glm::vec3(world[1])));
        for (const LimbPose& p : poses_)
            current_.push_back({toPanel(p.start), toPanel(p.end), scale > 0.0f ? p.radius / scale : 0.0f});
    }
    if (margin_ != 0.0f)
        for (Capsule2D& c : current_)
            c.radius += margin_;
    return current_;
}

glm::vec2 GlassPanel::toPanel(const glm::vec3& world) const {
    return glm::vec2(transform().inverseTransformPoint(world));
}

bool GlassPanel::onPanel(const glm::vec2& p) const {
    return std::abs(p.x) <= width_ * 0.5f && p.y >= 0.0f && p.y <= height_;
}

bool GlassPanel::isOpenAt(const glm::vec2& p) const {
    if (!onPanel(p)) return true;
    switch (opening_) {
        case Opening::None:
            return false;
        case Opening::Rect:
            return rect_.contains(p);
        case Opening::Silhouette:
        case Opening::RigSilhouette:
            for (const Capsule2D& c : silhouette())
                if (c.contains(p)) return true;
            return false;
    }
    return false;
}

bool GlassPanel::isOpenAtWorld(const glm::vec3& world) const {
    return isOpenAt(toPanel(world));
}

const std::shared_ptr<Material>& GlassPanel::material() {
    // The default is copied because defaultGlass() is a single object shared between panels.
    if (!material_.shared()) material_.setShared(std::make_shared<Material>(*defaultGlass()));
    return material_.instance();
}

// Leaves the slot empty when falling back, so drawing does not create a material for the panel.
std::shared_ptr<const Material> GlassPanel::drawMaterial() const {
    if (material_.shared()) return material_.shared();
    return defaultGlass();
}

const std::shared_ptr<const Material>& GlassPanel::defaultGlass() {
    static const std::shared_ptr<const Material> glass =
        std::make_shared<const Material>(Material::glass("Glass", glm::vec4(0.75f, 0.9f, 1.0f, 0.3f)));
    return glass;
}

void GlassPanel::onEnabled() {
    world().require<RenderModel>().enlist(*this);
}

void GlassPanel::onDisabled() {
    world().require<RenderModel>().delist(*this);
}

}  // namespace engine
