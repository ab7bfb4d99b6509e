#pragma once

#include <cstdint>
#include <optional>

#include "Scripts/DataAssets/SkinId.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

struct ShopSO;

// A shop tile's lock and price: shown while its skin is locked, gone once it is owned (bought or won
// in the roulette), checked while the shop is open.
class SkinTileLock : public engine::Component {
  public:
    ShopSO* shopSO = nullptr;
    SkinId skinId{};
    engine::Handle<engine::SceneObject> lock;
    engine::Handle<engine::SceneObject> price;
    engine::Handle<engine::Text> priceText;

    void onEnabled() override;
    void onFrame() override;

  private:
    void Refresh();
    std::optional<bool> shownLocked_;
};
