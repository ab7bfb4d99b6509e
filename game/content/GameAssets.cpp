/*
 * Loads the run's data assets up front, links user and shop, and settles the played map on first
 * request.
 */
#include "content/GameAssets.hpp"

#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/DataAssets/SettingSO.hpp"
#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/DataAssets/SoundSO.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "content/ContentLibrary.hpp"

GameAssets::GameAssets(std::shared_ptr<ContentLibrary> library) : library_(std::move(library)) {
    engine::Resources& r = library_->Resources();
    user_ = r.require<UserSO>("UserSO");
    // user_ has to be loaded before this, since it may name the shop asset.
    shop_ = r.require<ShopSO>(user_->shopSO.empty() ? "ShopSO" : user_->shopSO);
    setting_ = r.require<SettingSO>("SettingSO");
    sound_ = r.require<SoundSO>("SoundSO");
    map_ = r.require<MapSO>(kMapAsset);
    newMap_ = r.require<MapSO>(kNewMapAsset);
    user_->shopAsset = shop_.get();
    shop_->userAsset = user_.get();
}

MapSO& GameAssets::Map(std::string_view name) const {
    // Every name other than kNewMapAsset gets map_, unknown ones included.
    return name == kNewMapAsset ? *newMap_ : *map_;
}

MapSO& GameAssets::PlayedMap() {
    // newLevelSwitch must be set before the first call; a later change has no effect.
    if (!played_) played_ = newLevelSwitch && newLevelSwitch() ? newMap_.get() : map_.get();
    return *played_;
}
