#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/io/JsonRecord.hpp"
#include "engine/render/Material.hpp"

// A material as written in content/materials/<name>.json.
struct MaterialData {
    std::string name;
    std::string color;         // "#rrggbb" or "#rrggbbaa"
    std::string transparency;  // "opaque", "transparent" or "glass"
    std::string emission;      // "_EmissionColor"; empty: none
    std::string rimColor;      // "_RimColor" of glass; empty: the engine's white rim
    float rimPower = 0;        // "_RimPower"; 0: the engine's default

    static constexpr std::array<std::string_view, 3> kOptionalFields{"emission", "rimColor", "rimPower"};

    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("name", &MaterialData::name),
                          engine::jsonField("color", &MaterialData::color),
                          engine::jsonField("transparency", &MaterialData::transparency),
                          engine::jsonField("emission", &MaterialData::emission),
                          engine::jsonField("rimColor", &MaterialData::rimColor),
                          engine::jsonField("rimPower", &MaterialData::rimPower)};
    }

    // The engine material; a colour that does not parse reads as magenta, so it shows on screen.
    engine::Material MakeMaterial() const;
};
