#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "Scripts/DataAssets/AnimationAsset.hpp"
#include "Scripts/DataAssets/AnimationName.hpp"
#include "Scripts/DataAssets/PlayerState.hpp"
#include "Scripts/DataAssets/SkinId.hpp"
#include "engine/io/JsonRecord.hpp"

// The player's live state, shared by reference; the authored asset gives its starting values
// and the animation table.
struct ShopSO;

struct UserSO {
    float valueInput = 0;
    AnimationName animationName = AnimationName::Idle;
    SkinId currentSkinId = SkinId::Skin_01;
    // Content path of the skin catalogue ("ShopSO").
    std::string shopSO;
    std::int32_t moneyAmount = 0;
    std::vector<AnimationAsset> animationList;
    // The catalogue that shopSO names, bound when the assets are loaded; not serialized.
    ShopSO* shopAsset = nullptr;

    // Every write of the drag value goes through here, so it stays within 0..1.
    void SetInputValue(float x);
    void ResetInputValue();
    // The first entry of animationList for animationName; null when there is none.
    const AnimationAsset* GetCurrentAnimationAsset() const;
    // The mode of the current animation's entry, the one source of whether the player walks or poses.
    PlayerState GetPlayerCurrentState() const;

    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("valueInput", &UserSO::valueInput),
                          engine::jsonField("animationName", &UserSO::animationName),
                          engine::jsonField("currentSkinId", &UserSO::currentSkinId),
                          engine::jsonField("shopSO", &UserSO::shopSO),
                          engine::jsonField("moneyAmount", &UserSO::moneyAmount),
                          engine::jsonField("animationList", &UserSO::animationList)};
    }
};
