#pragma once

#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/NativeAdDisplayField.hpp"

namespace engine {
class RawImage;
}

// The ad's icon in a raw image; its object is the ad's icon asset. An ad without an icon leaves the
// image empty.
class Icon_DisplayField : public NativeAdDisplayField {
  public:
    engine::Handle<engine::RawImage> imgContent;

    void Register(engine::NativeAd& ad) override;
    void OnUpdate(engine::NativeAd& ad) override;
    // Finds the collider and the image on the object when they are not set, and sizes the collider.
    void OnValidate();
};
