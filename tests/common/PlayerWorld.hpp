#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Map/CharacterOutlineFollower.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/Pooling/PoolManager.hpp"
#include "Scripts/System/SaveLoad.hpp"
#include "Scripts/User/PlayerController.hpp"
#include "common/FrameHook.hpp"
#include "common/TempFolder.hpp"
#include "common/TraceCapture.hpp"
#include "content/ContentLibrary.hpp"
#include "content/GameAssets.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/io/DataFolder.hpp"
#include "engine/render/SkinnedRenderer.hpp"
#include "scenes/PlayerBuilder.hpp"

namespace testing_support {

// Every bone's local rotation below a model's root, in a fixed order: the pose the model shows.
// The renderers' holders are not bones (a pose copy has fewer of them than the character).
inline std::vector<glm::quat> Pose(engine::SceneObject& modelRoot) {
    std::vector<glm::quat> out;
    modelRoot.visit([&out](engine::SceneObject& o) {
        if (!o.getComponent<engine::SkinnedRenderer>()) out.push_back(o.transform().localRotation());
    });
    return out;
}

inline bool SamePose(const std::vector<glm::quat>& a, const std::vector<glm::quat>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(glm::dot(a[i], b[i])) < 1.0f - 1e-5f) return false;
    return true;
}

// The game scene cut down to what the player meets, on the real content: the hub and the save
// manager, a map manager on a one-theme map asset whose levels use the given animations (their
// tracks are empty objects) and that makes the pose outline, a stand-in for the drag input whose
// per-frame handler writes `drag` (when set) before the player's, and the player as the game scene
// builds it. The log is captured. The first frame, which runs every start-up, has run when the
// constructor returns; no level has been entered yet.
class PlayerWorld {
  public:
    explicit PlayerWorld(const std::vector<AnimationName>& levels,
                         const std::function<void(PlayerWorld&)>& beforeStart = {}) {
        ThemeMapData theme;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            MapData level;
            level.level = static_cast<LevelMap>(i);
            level.animationName = levels[i];
            level.data = "track" + std::to_string(i);
            theme.listMap.push_back(level);
        }
        maps.allMap.push_back(theme);
        eng.dataFolder().fileWritten.add(
            [this](const std::string& name, const std::string&) { written.push_back(name); });

        engine::SceneObject& system = eng.createObject("System");
        hub = &system.addComponent<EventManager>();
        save = &system.addComponent<SaveLoad>();
        save->canSaveLoadData = true;
        save->userSO = &User();
        save->mapSO = &maps;
        save->shopSO = &assets.Shop();
        save->settingSO = &assets.Setting();

        eng.createObject("PoolManager").addComponent<PoolManager>();
        const PlayerBuilder builder(*library, User());
        eng.instantiate(engine::Template{
            "MapManager", [this, builder](engine::SceneObject& root) {
                mapManager = &root.addComponent<MapManager>();
                mapManager->mapSO = &maps;
                mapManager->userSO = &User();
                auto empty = [](const std::string& path) { return engine::Template{path, {}}; };
                mapManager->sceneryTemplate = empty;
                mapManager->trackTemplate = empty;
                mapManager->characterOutlineModel = builder.MakeOutlineTemplate();
            }});
        eng.createObject("InputController").addComponent<FrameHook>([this] {
            if (drag) User().SetInputValue(*drag);
        });
        eng.instantiate(engine::Template{
            "Player", [this, builder](engine::SceneObject& root) { player = &builder.Build(root); }});
        if (beforeStart) beforeStart(*this);
        backend.runFrame();
    }
    PlayerWorld(const PlayerWorld&) = delete;
    PlayerWorld& operator=(const PlayerWorld&) = delete;

    UserSO& User() const { return assets.User(); }
    // The outline instance, found through its follower (it may be switched off).
    CharacterOutlineFollower* Outline() const {
        engine::SceneObject* outline = mapManager->_characterOutLine.get();
        return outline ? outline->getComponent<CharacterOutlineFollower>() : nullptr;
    }
    // Enters the level at `index` of the theme the way the game does: map position, then the hub.
    void Enter(std::size_t index) {
        maps.currentLevel = static_cast<LevelMap>(index);
        hub->EnterLevelEvent();
    }
    void Frames(int n) { backend.runFrames(n); }
    std::size_t Writes(const std::string& name) const {
        std::size_t n = 0;
        for (const std::string& w : written)
            n += w == name;
        return n;
    }

    engine::LogCapture log;
    TempFolder tmp;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
    TraceCapture trace{eng.trace()};
    std::shared_ptr<ContentLibrary> library = std::make_shared<ContentLibrary>();
    GameAssets assets{library};
    MapSO maps;
    std::vector<std::string> written;
    // The drag value the input stand-in writes every frame; none: it leaves the value alone.
    std::optional<float> drag;

    EventManager* hub = nullptr;
    SaveLoad* save = nullptr;
    MapManager* mapManager = nullptr;
    PlayerController* player = nullptr;
};

}  // namespace testing_support
