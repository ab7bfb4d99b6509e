#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "Scripts/DataAssets/AnimationName.hpp"
#include "engine/io/JsonRecord.hpp"

// A level's track as written in content/tracks/<name>.json. Distances run along the track's
// forward axis (the root's local -z), from the character's line at 0; a section at distance d
// stands at local (0, 0, -d). x and y are the track's own (x to the right, y up, 0 the ground).
struct TrackData {
    enum class Kind { Glass, Wood, Tutorial, Unknown };

    // One plank of a wooden obstacle: a box turned only about the track's z axis, so that it
    // sweeps a straight prism over the character as the track passes.
    struct WoodBox {
        std::vector<float> center;  // [x, y, distance offset from the section]
        std::vector<float> size;    // [width, height, depth]
        float roll = 0;             // degrees about z

        static constexpr std::array<std::string_view, 1> kOptionalFields{"roll"};
        static constexpr auto jsonFields() {
            return std::tuple{engine::jsonField("center", &WoodBox::center),
                              engine::jsonField("size", &WoodBox::size),
                              engine::jsonField("roll", &WoodBox::roll)};
        }
    };

    struct Section {
        std::string kind;  // "glass", "wood" or "tutorial" (a glass wall with the lesson's obstacle)
        float z = 0;       // distance along the track
        // Glass and tutorial: the target drag value of the wall. Wood: the drag value the level
        // is laid out for (the middle of the clear poses); coins and bots follow it.
        float value = 0;
        // The section's number, 1 for the first; the pass detector wakes walls by it.
        std::int32_t idObstacle = 0;
        std::vector<WoodBox> boxes;                  // wood only
        std::vector<std::vector<float>> listOfArea;  // tutorial only: colliding ranges [from, to]
        std::int32_t obstacleNumber = 0;             // tutorial only: the guarded wall's number

        static constexpr std::array<std::string_view, 3> kOptionalFields{"boxes", "listOfArea",
                                                                         "obstacleNumber"};
        static constexpr auto jsonFields() {
            return std::tuple{engine::jsonField("kind", &Section::kind),
                              engine::jsonField("z", &Section::z),
                              engine::jsonField("value", &Section::value),
                              engine::jsonField("idObstacle", &Section::idObstacle),
                              engine::jsonField("boxes", &Section::boxes),
                              engine::jsonField("listOfArea", &Section::listOfArea),
                              engine::jsonField("obstacleNumber", &Section::obstacleNumber)};
        }

        Kind KindOf() const;
        bool IsWall() const { return KindOf() == Kind::Glass || KindOf() == Kind::Tutorial; }
    };

    // The animation the track is laid out for: the pose of its walls' cut-outs and its planks.
    AnimationName animationName = AnimationName::Walk;
    float speed = 2;  // units per second
    std::vector<Section> sections;
    std::vector<std::vector<float>> coins;  // [x, y, distance]

    static constexpr std::array<std::string_view, 1> kOptionalFields{"coins"};
    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("animationName", &TrackData::animationName),
                          engine::jsonField("speed", &TrackData::speed),
                          engine::jsonField("sections", &TrackData::sections),
                          engine::jsonField("coins", &TrackData::coins)};
    }

    static constexpr float kSectionSpacing = 10.0f;

    // Local position under the track root of a track point.
    static glm::vec3 LocalPosition(float x, float y, float distance) { return {x, y, -distance}; }
    // The walking x at which the character fits a wall of this value.
    static float WalkX(float value) { return 2.0f * value - 1.0f; }
};
