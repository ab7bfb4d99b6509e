/*
 * Compares the banner's height with the strip the screen already keeps, after each frame, and
 * either lays the parts out above the banner or puts them back. Place saves the normal places only
 * on the way into the compact state, so a later change of panel size or banner height lays out
 * again without overwriting them. Restore ends that state, also when the component is disabled.
 */
#include "Scripts/UI/ExpandedBannerRoom.hpp"

#include <algorithm>

#include "OrvaneSDK/Scripts/Mediation/AdMobBanner.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

float ExpandedBannerRoom::ExpandedHeight() const {
    if (!OrvaneSDK::AdMobBanner::Exists(engine())) return 0.0f;
    const OrvaneSDK::AdMobBanner* banner = OrvaneSDK::AdMobBanner::Instance(engine());
    const float height = banner && banner->_bannerView ? banner->_bannerView->height() : 0.0f;
    return height > keptStrip ? height : 0.0f;
}

void ExpandedBannerRoom::onAfterFrame() {
    const float banner = ExpandedHeight();
    if (banner <= 0.0f) {
        Restore();
        return;
    }
    const auto* panel = object().getComponent<engine::RectTransform>();
    const glm::vec2 size = panel ? panel->size() : glm::vec2(0.0f);
    // Nothing is written while size and height stand still; both are compared with stored copies,
    // so exact equality is enough.
    if (_compact && size == _placedFor && banner == _placedBanner) return;
    Place(banner);
}

void ExpandedBannerRoom::onDisabled() {
    Restore();
}

void ExpandedBannerRoom::Place(float bannerHeight) {
    const auto* panel = object().getComponent<engine::RectTransform>();
    if (!panel) return;
    if (!_compact) {
        // Their places as the screen has them now (the shop shifts its background on tall views).
        _normal.clear();
        // A part that is gone still gets an entry, so that _normal and parts share their indices
        // in Restore.
        for (const Part& p : parts) {
            const engine::RectTransform* r = p.rect.get();
            _normal.push_back(r ? Normal{r->anchoredPosition(), r->localScale()} : Normal{});
        }
        _compact = true;
    }
    const glm::vec2 size = panel->size();
    const float bottom = bannerHeight + gap;
    const float room = std::max(0.0f, size.y - topReserve - gap - bottom);
    // With a 1080 by 1920 panel, the default design size and no gap or reserve, a 600 banner
    // leaves 1320, so the scale stays 1 and the origin is at y 760; a 1120 banner leaves 800,
    // giving scale 0.8 and origin y 1120.
    const float fit = std::min({1.0f, room / designHeight, size.x / designWidth});
    // Centred in the room that is left over.
    const glm::vec2 origin{size.x * 0.5f, bottom + (room - designHeight * fit) * 0.5f};
    for (const Part& p : parts) {
        engine::RectTransform* r = p.rect.get();
        if (!r) continue;
        // Point anchors: the anchored position is measured from the anchor point in the panel.
        const glm::vec2 anchor = r->anchorMin() * size;
        r->setAnchoredPosition(origin + p.at * fit - anchor);
        r->setLocalScale(glm::vec2(p.scale * fit));
    }
    _placedFor = size;
    _placedBanner = bannerHeight;
}

void ExpandedBannerRoom::Restore() {
    if (!_compact) return;
    // Parts added while compact have no saved place, hence the second bound.
    for (std::size_t i = 0; i < parts.size() && i < _normal.size(); ++i)
        if (engine::RectTransform* r = parts[i].rect.get()) {
            r->setAnchoredPosition(_normal[i].at);
            r->setLocalScale(_normal[i].scale);
        }
    _compact = false;
}
