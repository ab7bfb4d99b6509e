#pragma once

#include <vector>

#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/NativeAdDisplayField.hpp"

namespace engine {
class RawImage;
class SceneObject;
}  // namespace engine

// The ad's first image in a raw image, widened to the picture's aspect (at most percentMax times
// as wide as high); `gameObjects` are the ad's image assets.
class ImageOne_DisplayField : public NativeAdDisplayField {
  public:
    engine::Handle<engine::RawImage> image;
    std::vector<engine::Handle<engine::SceneObject>> gameObjects;
    float percentMax = 4.0f;

    void Register(engine::NativeAd& ad) override;
    void OnUpdate(engine::NativeAd& ad) override;
    void onEnabled() override;

    // Width over height, capped at percentMax; 1 (capped) for a picture without a usable size.
    static float WidthScale(int width, int height, float percentMax);
};
