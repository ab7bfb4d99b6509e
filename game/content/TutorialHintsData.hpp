#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/io/JsonRecord.hpp"

// The tutorial hints (content/TutorialHints.json). The avoid hint "tutorial_02" is shown for drag
// values of 0.5 and more, "tutorial_03" below 0.5; each points the way back to the clear values.
struct TutorialHintsData {
    struct AvoidHint {
        std::string name;        // "tutorial_02" or "tutorial_03"
        std::string arrowImage;  // content path
        std::int32_t arrowCount = 3;
        float xStart = 0;  // where the hand starts and ends, in the hint's local units
        float xEnd = 0;

        static constexpr auto jsonFields() {
            return std::tuple{engine::jsonField("name", &AvoidHint::name),
                              engine::jsonField("arrowImage", &AvoidHint::arrowImage),
                              engine::jsonField("arrowCount", &AvoidHint::arrowCount),
                              engine::jsonField("xStart", &AvoidHint::xStart),
                              engine::jsonField("xEnd", &AvoidHint::xEnd)};
        }
    };

    std::string handImage;
    std::vector<AvoidHint> avoidHints;

    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("handImage", &TutorialHintsData::handImage),
                          engine::jsonField("avoidHints", &TutorialHintsData::avoidHints)};
    }
};
