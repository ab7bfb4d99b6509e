#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Scripts/DataAssets/ThemeMap.hpp"
#include "engine/io/JsonRecord.hpp"

// A theme's scenery as written in content/sceneries/<theme>.json: its palette, the ground and the
// runway, and props built from primitives along both sides. Coordinates are the scenery's own:
// the character stands at the origin and the track comes from -z.
struct SceneryData {
    struct PaletteColor {
        std::string name;
        std::string color;     // "#rrggbb"
        std::string emission;  // empty: not glowing

        static constexpr std::array<std::string_view, 1> kOptionalFields{"emission"};
        static constexpr auto jsonFields() {
            return std::tuple{engine::jsonField("name", &PaletteColor::name),
                              engine::jsonField("color", &PaletteColor::color),
                              engine::jsonField("emission", &PaletteColor::emission)};
        }
    };

    // One primitive of a prop: a unit shape scaled to `size` (box edges; round shapes: diameter,
    // height, diameter), placed at `offset` from the prop and turned by `rotation` (Euler degrees).
    struct Part {
        std::string shape;  // "box", "cylinder", "sphere" or "capsule"
        std::string color;  // a palette name
        std::vector<float> offset;
        std::vector<float> size;
        std::vector<float> rotation;

        static constexpr std::array<std::string_view, 2> kOptionalFields{"offset", "rotation"};
        static constexpr auto jsonFields() {
            return std::tuple{
                engine::jsonField("shape", &Part::shape), engine::jsonField("color", &Part::color),
                engine::jsonField("offset", &Part::offset), engine::jsonField("size", &Part::size),
                engine::jsonField("rotation", &Part::rotation)};
        }
    };

    // `count` copies of the parts (at most kMaxCopies), the first at `start`, each next one `step`
    // further; with `mirror` every copy also stands mirrored on the other side of the runway.
    struct Prop {
        static constexpr std::int32_t kMaxCopies = 1000;

        std::string name;
        std::vector<Part> parts;
        std::vector<float> start;
        std::vector<float> step;
        std::int32_t count = 1;
        bool mirror = false;

        static constexpr std::array<std::string_view, 2> kOptionalFields{"step", "mirror"};
        static constexpr auto jsonFields() {
            return std::tuple{
                engine::jsonField("name", &Prop::name),   engine::jsonField("parts", &Prop::parts),
                engine::jsonField("start", &Prop::start), engine::jsonField("step", &Prop::step),
                engine::jsonField("count", &Prop::count), engine::jsonField("mirror", &Prop::mirror)};
        }
    };

    ThemeMap theme = ThemeMap::Theme_01;
    std::string name;
    std::string sky;      // the camera's clear colour
    std::string ambient;  // ambient light
    std::string light;    // the sun's colour
    std::string outline;  // the band around the character; empty: SceneryLook's default
    std::string rim;      // a rim light on the character, alpha its strength; empty: none
    std::vector<PaletteColor> palette;
    std::string ground;  // palette names
    std::string runway;
    float runwayWidth = 3.6f;
    float length = 160;  // how far the ground and runway reach ahead
    std::vector<Prop> props;

    static constexpr std::array<std::string_view, 2> kOptionalFields{"outline", "rim"};
    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("theme", &SceneryData::theme),
                          engine::jsonField("name", &SceneryData::name),
                          engine::jsonField("sky", &SceneryData::sky),
                          engine::jsonField("ambient", &SceneryData::ambient),
                          engine::jsonField("light", &SceneryData::light),
                          engine::jsonField("outline", &SceneryData::outline),
                          engine::jsonField("rim", &SceneryData::rim),
                          engine::jsonField("palette", &SceneryData::palette),
                          engine::jsonField("ground", &SceneryData::ground),
                          engine::jsonField("runway", &SceneryData::runway),
                          engine::jsonField("runwayWidth", &SceneryData::runwayWidth),
                          engine::jsonField("length", &SceneryData::length),
                          engine::jsonField("props", &SceneryData::props)};
    }

    const PaletteColor* FindColor(std::string_view colorName) const;
};
