#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/services/AdValue.hpp"

namespace engine {
class NativeAd;
class SceneObject;
}  // namespace engine

class NativeAdDisplayField;

// A native-ad view: while "show_native" allows it, asks for its ad every frame until one is there,
// then fills its display fields once, registers them with the ad and reports the ad's paid event.
// It keeps that ad while it lives; disabling and enabling it only reads "show_native" again.
class UINativeAdView : public engine::Component {
  public:
    // The ad network's own ad source, under which native impressions are reported.
    static constexpr std::string_view AD_SOURCE_NAME = "ad_network_direct";
    static constexpr std::string_view AD_SOURCE_ID = "5450213213286189855";
    static constexpr std::string_view AD_FORMAT = "Native Ads";

    // The container shown or hidden; a child of this view's object.
    engine::Handle<engine::SceneObject> root;
    // Filled in this order.
    std::vector<engine::Handle<NativeAdDisplayField>> displayFields;
    // Preload index to use; -1 or an index outside the preload list: a loader of its own.
    std::int32_t indexNative = -1;
    bool showNative = true;
    bool nativeAdLoaded = false;
    std::shared_ptr<engine::NativeAd> nativeAd;

    void Show(bool turnOn);

    void onCreate() override;
    void onEnabled() override;
    void onFrame() override;

  private:
    void OnPaidEvent(const std::optional<engine::AdValue>& value);
    void Hide();
};
