#include "Scripts/Map/MapManager.hpp"

#include <vector>

#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/Pooling/PoolManager.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "scenes/GameAssets.hpp"

void MapManager::onCreate() {
    if (instance && instance.get() != this) {
        engine().destroy(object());
        return;
    }
    instance = this;
}

void MapManager::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void MapManager::onFirstFrame() {
    InitCharacterOutline();
    LoadAllMapData();
    GoToCurrentMap();
}

void MapManager::InitCharacterOutline() {
    if (characterOutlineModel) _characterOutLine = &engine().instantiate(*characterOutlineModel);
}

void MapManager::LoadAllMapData() {
    if (gameAssets) mapSO = &gameAssets->PlayedMap();
    PoolManager* pools = PoolManager::instance.get();
    if (!mapSO || !pools || !sceneryTemplate || !trackTemplate) {
        engine::Log::error("MapManager: no map asset, pool manager or templates; no map can be shown");
        return;
    }
    std::vector<engine::Template> sceneries, tracks;
    for (const ThemeMapData& theme : mapSO->allMap) {
        sceneries.push_back(sceneryTemplate(theme.themeObj));
        for (const MapData& level : theme.listMap)
            tracks.push_back(trackTemplate(level.data));
    }
    pools->AddListToPool(themeKey, sceneries);
    pools->AddListToPool(levelKey, tracks);
}

void MapManager::Reuse(std::string_view key, int times, engine::Handle<engine::SceneObject>& current) {
    PoolManager* pools = PoolManager::instance.get();
    if (!pools) return;
    for (int i = 0; i < times; ++i) {
        if (current && i > 0) current->setActive(false);
        current = pools->ReuseObject(key);
    }
}

void MapManager::StartFirstMap() {
    if (!mapSO) return;
    mapSO->currentTheme = ThemeMap::Theme_01;
    mapSO->currentLevel = LevelMap::Level_01;
    Reuse(themeKey, 1, _currentThemeObject);
    Reuse(levelKey, 1, _currentLevelObject);
}

void MapManager::GoToCurrentMap() {
    if (!mapSO) return;
    const int n = mapSO->GetNumberOfLevelHavePass();
    const int t = mapSO->GetNumberOfThemeHavePass();
    if (n == 0) {
        StartFirstMap();
        return;
    }
    Reuse(levelKey, n + 1, _currentLevelObject);
    Reuse(themeKey, t + 1, _currentThemeObject);
}

AnimationName MapManager::GetAnimationInMap() const {
    return mapSO ? mapSO->GetAnimationOfMap() : AnimationName::Pose_01;
}
