#pragma once

#include <string>
#include <tuple>

#include "Scripts/DataAssets/AnimationName.hpp"
#include "Scripts/DataAssets/LevelMap.hpp"
#include "Scripts/DataAssets/PlayerState.hpp"
#include "engine/io/JsonRecord.hpp"

// One level of a theme: its mode as authored, the animation used throughout, and its track.
struct MapData {
    LevelMap level = LevelMap::Level_01;
    // As authored; the game takes the mode from the animation table instead.
    PlayerState state = PlayerState::WalkState;
    AnimationName animationName = AnimationName::Walk;
    // Content path of the track ("tracks/MapSO_01").
    std::string data;

    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("level", &MapData::level),
                          engine::jsonField("state", &MapData::state),
                          engine::jsonField("animationName", &MapData::animationName),
                          engine::jsonField("data", &MapData::data)};
    }
};
