/*
 * Answers ownership and price questions over the skin catalogue, and hands a change of skin to the
 * event hub. Lookups share one linear search, while the worn skin and the balance come from the
 * bound user asset.
 */
#include "Scripts/DataAssets/ShopSO.hpp"

#include <algorithm>
#include <utility>

#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"

Skin* ShopSO::GetSkin(SkinId id) {
    return const_cast<Skin*>(std::as_const(*this).GetSkin(id));
}

const Skin* ShopSO::GetSkin(SkinId id) const {
    const auto it = std::find_if(listOfSkin.begin(), listOfSkin.end(),
                                 [id](const Skin& skin) { return skin.idSkin == id; });
    return it == listOfSkin.end() ? nullptr : &*it;
}

bool ShopSO::IsSkinUnlock(SkinId id) const {
    const Skin* skin = GetSkin(id);
    return skin && skin->isUnlock;
}

void ShopSO::ChangeSkin(Skin& skin) const {
    if (!skin.isUnlock) return;
    if (EventManager* hub = EventManager::instance.get()) hub->ChangeSkinEvent(skin);
}

int ShopSO::NumberSkinHaveUnlock() const {
    return static_cast<int>(
        std::count_if(listOfSkin.begin(), listOfSkin.end(), [](const Skin& skin) { return skin.isUnlock; }));
}

std::vector<Skin*> ShopSO::ListOfLockSkin() {
    std::vector<Skin*> locked;
    for (Skin& skin : listOfSkin)
        if (!skin.isUnlock) locked.push_back(&skin);
    // These pointers lead into listOfSkin and dangle once that vector reallocates.
    return locked;
}

void ShopSO::FirstSkinOpen() const {
    if (!userAsset) return;
    // Writes the user asset directly, so no change-skin event is raised and no save follows from
    // here.
    if (!IsSkinUnlock(userAsset->currentSkinId)) userAsset->currentSkinId = SkinId::Skin_01;
}

bool ShopSO::IsUserHaveEnoughMoney() const {
    // The size check also keeps begin() + 1 valid on an empty list.
    if (!userAsset || listOfSkin.size() < 2) return false;
    const std::int32_t balance = userAsset->moneyAmount;
    return std::any_of(listOfSkin.begin() + 1, listOfSkin.end(),
                       [balance](const Skin& skin) { return balance >= skin.money; });
}
