#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Map/EndPointObject.hpp"
#include "Scripts/Map/LevelBehavior.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/Map/WallObstacle.hpp"
#include "Scripts/Pooling/PoolManager.hpp"
#include "Scripts/System/CheckSystem.hpp"
#include "common/TempFolder.hpp"
#include "common/TraceCapture.hpp"
#include "content/ContentLibrary.hpp"
#include "content/TrackData.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "game/Scripts/Map/TwentyMaps.hpp"
#include "scenes/LevelBuilder.hpp"
#include "scenes/TrackBuilder.hpp"

namespace level_test {

// The game scene's level parts with everything else stubbed: the hub, an online checker, the
// pools and the map manager over a 4 x 5 map asset whose tracks are all `track` (walking walls
// built by the real builders), the pass detector at the origin and a fake character: tagged
// "Player", one solid box on layer 3 at the origin, kinematic body.
class LevelWorld : public ::testing::Test {
  protected:
    // Walking glass walls of these values, 10 apart from 10, numbered from 1.
    static TrackData Walls(std::vector<float> values, float speed = 5.0f) {
        TrackData data;
        data.animationName = AnimationName::Walk;
        data.speed = speed;
        for (std::size_t i = 0; i < values.size(); ++i) {
            TrackData::Section s;
            s.kind = "glass";
            s.z = TrackData::kSectionSpacing * static_cast<float>(i + 1);
            s.value = values[i];
            s.idObstacle = static_cast<std::int32_t>(i + 1);
            data.sections.push_back(s);
        }
        return data;
    }

    // Builds the scene at the saved position, runs the start-up frame and enters the level.
    void Start(ThemeMap theme = ThemeMap::Theme_01, LevelMap level = LevelMap::Level_01) {
        AddTwentyMaps(maps);
        maps.currentTheme = theme;
        maps.currentLevel = level;
        user.valueInput = 0.5f;

        hub = &eng.createObject("EventManager").addComponent<EventManager>();
        eng.createObject("CheckSystem").addComponent<CheckSystem>().isConnectInternet = true;
        eng.createObject("PoolManager").addComponent<PoolManager>();
        manager = &eng.createObject("MapManager").addComponent<MapManager>();
        manager->mapSO = &maps;
        manager->userSO = &user;
        manager->sceneryTemplate = [](const std::string& path) { return engine::Template{path, {}}; };
        manager->trackTemplate = [this](const std::string& path) {
            return engine::Template{path, [this](engine::SceneObject& root) {
                                        LevelBuilder::Dress(TrackBuilder(library).Build(root, track), track);
                                    }};
        };
        manager->characterOutlineModel = engine::Template{"Outline", {}};

        character = &eng.createObject("Player");
        character->setTag(characterTag);
        character->setLayer(3);
        character->addComponent<engine::RigidBody>().setKinematic(true);
        character->addComponent<engine::BoxCollider>(glm::vec3(0.0f, 0.9f, 0.0f),
                                                     glm::vec3(0.5f, 1.8f, 0.3f));

        engine::SceneObject& end = eng.createObject(std::string(EndPointObject::kObjectName));
        end.addComponent<engine::BoxCollider>(EndPointObject::kBoxCentre, EndPointObject::kBoxSize, true);
        endPoint = &end.addComponent<EndPointObject>();

        backend.runFrame();
        hub->EnterLevelEvent();
    }

    void Play() { ASSERT_TRUE(hub->BeginPlayEvent()); }
    // Runs frames until `done` holds, at most `seconds` of them.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        return backend.runUntil(done, engine::HeadlessBackend::framesIn(seconds));
    }
    void RunSeconds(double seconds) { backend.runFrames(engine::HeadlessBackend::framesIn(seconds)); }
    // Plays until the pass detector has counted `passes`.
    bool RunToPasses(int passes) {
        return RunUntil([&] { return endPoint->_numberOfObsPass >= passes; });
    }

    engine::SceneObject& Track() const { return *manager->_currentLevelObject; }
    LevelBehavior& Level() const { return *Track().getComponent<LevelBehavior>(); }
    engine::SceneObject& Section(int number) const {
        return Track().child(static_cast<std::size_t>(number - 1));
    }
    WallObstacle& Wall(int number) const { return *Section(number).child(0).getComponent<WallObstacle>(); }

    // How many hub events of that name were raised so far.
    int Raised(std::string_view name) const {
        int n = 0;
        for (const auto& r : trace.records())
            if (r["kind"] == "event" && r["name"] == name) ++n;
        return n;
    }
    std::vector<std::string> Records(std::string_view kind) const { return trace.of(kind); }

    testing_support::TempFolder tmp;
    engine::LogCapture log;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
    testing_support::TraceCapture trace{eng.trace()};
    ContentLibrary library;
    UserSO user;
    MapSO maps;
    TrackData track = Walls({0.5f, 0.5f, 0.5f, 0.5f});
    EventManager* hub = nullptr;
    MapManager* manager = nullptr;
    EndPointObject* endPoint = nullptr;
    engine::SceneObject* character = nullptr;
    std::string characterTag = "Player";
};

}  // namespace level_test
