#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class BoxCollider;
class NativeAd;
}  // namespace engine

// One UI element of a native-ad view: filled from the ad, then registered as the ad's matching
// clickable asset.
class NativeAdDisplayField : public engine::Component {
  public:
    // Shown in place of an empty text of the ad.
    static constexpr std::string_view FALLBACK_LABEL = "Ad Network";

    engine::Handle<engine::BoxCollider> boxCollider;

    // Enables or disables the collider.
    virtual void SetActive(bool active);
    virtual void Register(engine::NativeAd& ad) = 0;
    virtual void OnUpdate(engine::NativeAd& ad) = 0;

  protected:
    static std::string OrFallback(const std::string& text) {
        return text.empty() ? std::string(FALLBACK_LABEL) : text;
    }
    // The collider covers the element's rectangle as placed under its root: twice its extents,
    // depth 1, centred.
    void FitColliderToRect();
};
