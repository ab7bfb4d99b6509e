/*
 * Compares the skin's lock state with the last one shown and touches the tile's objects when they
 * differ, so the check can run every frame at little cost.
 */
#include "Scripts/UI/SkinTileLock.hpp"

#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/UI/NumberFormat.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Text.hpp"

void SkinTileLock::onEnabled() {
    shownLocked_.reset();
    Refresh();
}

void SkinTileLock::onFrame() {
    Refresh();
}

void SkinTileLock::Refresh() {
    const Skin* skin = shopSO ? shopSO->GetSkin(skinId) : nullptr;
    if (!skin) return;
    const bool locked = !skin->isUnlock;
    // An empty optional equals neither true nor false, so the first refresh after enabling writes
    // the tile.
    if (shownLocked_ == locked) return;
    shownLocked_ = locked;
    if (engine::SceneObject* o = lock.get()) o->setActive(locked);
    if (engine::SceneObject* o = price.get()) o->setActive(locked);
    if (engine::Text* t = priceText.get()) t->setText(FormatNumber(skin->money, "N0"));
}
