#pragma once

#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/NativeAdDisplayField.hpp"

namespace engine {
class Text;
}

// The ad's call to action in a label (the fallback label when the ad's text is empty); its object is the
// ad's call-to-action asset.
class Button_DisplayFied : public NativeAdDisplayField {
  public:
    engine::Handle<engine::Text> txtContent;

    void Register(engine::NativeAd& ad) override;
    void OnUpdate(engine::NativeAd& ad) override;
};
