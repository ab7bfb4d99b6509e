#pragma once

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "content/CharacterData.hpp"
#include "engine/io/JsonRecord.hpp"

// What a skin changes beyond the body's colour, as written in content/looks/<material name>.json:
// the colour of the model's hair and the outfit pieces worn over the body (a top, a skirt, boots,
// stripes), each one colour over limbs on the model's bones. Looks only: the colliders and the
// walls' silhouette never depend on them.
struct LookData {
    struct Part {
        std::string name;
        std::string color;  // "#rrggbb"
        std::vector<CharacterData::Limb> limbs;

        static constexpr auto jsonFields() {
            return std::tuple{engine::jsonField("name", &Part::name),
                              engine::jsonField("color", &Part::color),
                              engine::jsonField("limbs", &Part::limbs)};
        }
    };

    std::string name;
    std::string hair;  // "#rrggbb"
    std::vector<Part> parts;

    static constexpr std::array<std::string_view, 1> kOptionalFields{"parts"};
    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("name", &LookData::name),
                          engine::jsonField("hair", &LookData::hair),
                          engine::jsonField("parts", &LookData::parts)};
    }
};
