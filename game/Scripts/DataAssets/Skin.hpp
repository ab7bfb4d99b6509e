#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "Scripts/DataAssets/SkinId.hpp"
#include "engine/io/JsonRecord.hpp"

// One skin of the shop. isUnlock changes at run time and is saved.
struct Skin {
    SkinId idSkin = SkinId::Skin_01;
    // Content path of the material put on the body renderer ("materials/Skin_01").
    std::string material;
    std::int32_t money = 0;
    bool isUnlock = false;

    static constexpr auto jsonFields() {
        return std::tuple{
            engine::jsonField("idSkin", &Skin::idSkin), engine::jsonField("material", &Skin::material),
            engine::jsonField("money", &Skin::money), engine::jsonField("isUnlock", &Skin::isUnlock)};
    }
};
