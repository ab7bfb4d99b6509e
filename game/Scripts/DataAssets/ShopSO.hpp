#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "Scripts/DataAssets/Skin.hpp"
#include "Scripts/DataAssets/SkinId.hpp"
#include "engine/io/JsonRecord.hpp"

struct UserSO;

// The skin catalogue: position i holds the skin numbered i, since the save file maps by position.
//
// A skin id with no entry can only come from an altered save file: the lookups answer none, it
// counts as not owned, and FirstSkinOpen moves a worn one back to Skin_01.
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

    // The first entry with that id; null when none.
    Skin* GetSkin(SkinId id);
    const Skin* GetSkin(SkinId id) const;
    bool IsSkinUnlock(SkinId id) const;
    // Wears an owned skin through the event hub; a locked one changes nothing.
    void ChangeSkin(Skin& skin) const;
    int NumberSkinHaveUnlock() const;
    // The locked entries in catalogue order: a new list, pointing at the shared entries.
    std::vector<Skin*> ListOfLockSkin();
    // The worn skin goes back to Skin_01 unless it is owned.
    void FirstSkinOpen() const;
    // Whether the balance covers any skin after the first (owned or not).
    bool IsUserHaveEnoughMoney() const;
};
