#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

class AdmobNative;

// The native-ad manager with its scene settings, and the game's native-ad view: a compact strip
// under the HUD's buttons (icon, headline, call to action, main image) that covers none of the
// game's buttons and none of the play.
class NativeAdViewBuilder {
  public:
    // The preload index the game's view uses.
    static constexpr int kViewIndex = 0;

    static AdmobNative& BuildManager(engine::Engine& engine);
    // The view object (`nativeAds`), hidden until the game manager shows it; its `root` stays hidden
    // until an ad has filled it.
    static engine::SceneObject& BuildView(engine::SceneObject& canvas);
};
