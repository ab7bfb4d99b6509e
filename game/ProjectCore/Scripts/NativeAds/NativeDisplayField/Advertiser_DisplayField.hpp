#pragma once

#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/NativeAdDisplayField.hpp"

namespace engine {
class Text;
}

// The ad's headline in a label (the fallback label when the ad's text is empty); its object is the
// ad's advertiser-text asset.
class Advertiser_DisplayField : public NativeAdDisplayField {
  public:
    engine::Handle<engine::Text> txtContent;

    void Register(engine::NativeAd& ad) override;
    void OnUpdate(engine::NativeAd& ad) override;
    // Finds the collider and the label on the object when they are not set, and sizes the collider.
    void OnValidate();
};
