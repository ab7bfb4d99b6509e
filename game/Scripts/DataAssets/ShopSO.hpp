#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "Scripts/DataAssets/Skin.hpp"
#include "engine/io/JsonRecord.hpp"

// The skin catalogue: position i holds the skin numbered i, since the save file maps by position.
struct UserSO;

struct ShopSO {
    // Content path of the user state asset ("UserSO").
    std::string userSO;
    std::vector<Skin> listOfSkin;
    // The user asset that userSO names, bound when the assets are loaded; not serialized.
    UserSO* userAsset = nullptr;

    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("userSO", &ShopSO::userSO),
                          engine::jsonField("listOfSkin", &ShopSO::listOfSkin)};
    }
};
