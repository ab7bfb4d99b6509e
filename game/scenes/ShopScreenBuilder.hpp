#pragma once

namespace engine {
class SceneObject;
}

class ContentLibrary;
class ShopUI;
struct ShopSO;

// The skin shop `shopPanel` on the game canvas: the preview window at the top with the character
// on a turning stand in front of a backdrop (both preview models, `char1` and `char2`, built
// without physics), and below it the background `BG_Shop` with the nine skin buttons `Skin_01` ...
// `Skin_09` (a bust icon each), the frames `selectedFrame` and `usingFrame`, the buy button
// `unlockByMoneyButton` with its price `moneyButtonText`, the random-unlock button
// `unlockByAdsButton` with its caption `buttonText` and progress `processText`, and `closeButton`.
// The panel is registered with the screen manager on the canvas and starts hidden.
class ShopScreenBuilder {
  public:
    ShopScreenBuilder(ContentLibrary& library, ShopSO& shop) : library_(library), shop_(shop) {}

    ShopUI& Build(engine::SceneObject& canvas);

  private:
    void BuildPreview(engine::SceneObject& panel, ShopUI& ui);
    void BuildSkinGrid(engine::SceneObject& background, ShopUI& ui);
    void BuildUnlockButtons(engine::SceneObject& background, ShopUI& ui);
    // The player's money in the top bar.
    void BuildBalance(engine::SceneObject& bar);

    ContentLibrary& library_;
    ShopSO& shop_;
};
