/*
 * Exercises the skin catalogue against a user asset: lookups, owned counts, the list of locked
 * entries, the fallback of the worn skin and the affordability check. The plain tests work on bare
 * assets whose flags, prices and balance they set directly. The ChangeSkin tests need a running
 * engine instead: a hub, a SaveLoad component and a temp data folder are wired so that a raise
 * shows up in one list and a written file in another.
 */
#include "Scripts/DataAssets/ShopSO.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/SaveLoad.hpp"
#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/DataFolder.hpp"

using testing_support::TempFolder;

namespace {

// Nine skins in id order, priced 0, 100, 200 ...; only Skin_01 owned.
struct Catalogue {
    UserSO user;
    ShopSO shop;
    Catalogue() {
        for (int i = 0; i < 9; ++i)
            shop.listOfSkin.push_back(Skin{static_cast<SkinId>(i), "", 100 * i, i == 0});
        // The two assets point at each other, so a Catalogue has to stay where it was built: a
        // copy would still point at the assets of its source.
        shop.userAsset = &user;
        user.shopAsset = &shop;
    }
};

TEST(ShopSO, LookupsFindTheFirstEntryOfAnIdAndAnswerNoneForAnUnknownOne) {
    Catalogue c;
    c.shop.listOfSkin[4].isUnlock = true;
    EXPECT_EQ(c.shop.GetSkin(SkinId::Skin_05), &c.shop.listOfSkin[4]);
    EXPECT_TRUE(c.shop.IsSkinUnlock(SkinId::Skin_05));
    EXPECT_FALSE(c.shop.IsSkinUnlock(SkinId::Skin_06));

    // Only an altered save file can bring an id the catalogue lacks.
    const auto unknown = static_cast<SkinId>(42);
    EXPECT_EQ(c.shop.GetSkin(unknown), nullptr);
    EXPECT_FALSE(c.shop.IsSkinUnlock(unknown));

    c.shop.listOfSkin[7].idSkin = SkinId::Skin_03;  // a second entry with the id of position 2
    EXPECT_EQ(c.shop.GetSkin(SkinId::Skin_03), &c.shop.listOfSkin[2]);
}

TEST(ShopSO, NumberSkinHaveUnlockCountsOwnedEntries) {
    Catalogue c;
    EXPECT_EQ(c.shop.NumberSkinHaveUnlock(), 1) << "only Skin_01";
    c.shop.listOfSkin[3].isUnlock = true;
    c.shop.listOfSkin[8].isUnlock = true;
    EXPECT_EQ(c.shop.NumberSkinHaveUnlock(), 3);
    for (Skin& s : c.shop.listOfSkin)
        s.isUnlock = false;
    EXPECT_EQ(c.shop.NumberSkinHaveUnlock(), 0);
}

TEST(ShopSO, ListOfLockSkinIsANewListOfTheSharedLockedEntries) {
    Catalogue c;
    for (Skin& s : c.shop.listOfSkin)
        s.isUnlock = true;
    for (int i : {2, 5, 7})
        c.shop.listOfSkin[i].isUnlock = false;

    // The list holds pointers into listOfSkin in catalogue order, so positions 2, 5 and 7 come
    // back as the addresses of those very entries. They stay valid as long as the catalogue vector
    // does not reallocate.
    std::vector<Skin*> locked = c.shop.ListOfLockSkin();
    ASSERT_EQ(locked,
              (std::vector<Skin*>{&c.shop.listOfSkin[2], &c.shop.listOfSkin[5], &c.shop.listOfSkin[7]}));

    locked.erase(locked.begin());
    locked.push_back(&c.shop.listOfSkin[0]);
    EXPECT_EQ(c.shop.listOfSkin.size(), 9u) << "changing the list leaves the catalogue alone";
    EXPECT_EQ(c.shop.ListOfLockSkin().size(), 3u);

    // The erase above dropped position 2, so locked[0] is now position 5, whose id is Skin_06
    // because Skin_01 sits at position 0.
    locked[0]->isUnlock = true;  // an unlock through the list is the catalogue's entry
    EXPECT_TRUE(c.shop.IsSkinUnlock(SkinId::Skin_06));
}

TEST(ShopSO, FirstSkinOpenFallsBackToTheFirstSkinUnlessTheWornOneIsOwned) {
    struct Case {
        const char* what;
        SkinId worn;
        bool owned;
        SkinId expected;
    };
    const Case cases[] = {
        {"not owned", SkinId::Skin_04, false, SkinId::Skin_01},
        {"owned", SkinId::Skin_04, true, SkinId::Skin_04},
        {"no catalogue entry", static_cast<SkinId>(42), false, SkinId::Skin_01},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Catalogue c;
        // Skin_04 sits at position 3, so this flag decides the first two rows. In the third row it
        // stays false and the worn id 42 matches no entry, which falls back the same way as a
        // locked skin.
        c.shop.listOfSkin[3].isUnlock = k.owned;
        c.user.currentSkinId = k.worn;
        c.shop.FirstSkinOpen();
        EXPECT_EQ(c.user.currentSkinId, k.expected);
        EXPECT_EQ(c.shop.NumberSkinHaveUnlock(), k.owned ? 2 : 1) << "no owned flag changes";
    }

    // Without a user asset there is no worn skin to reset: the call has to return quietly, so
    // Skin_04 stays although it is locked.
    Catalogue unbound;
    unbound.shop.userAsset = nullptr;
    unbound.user.currentSkinId = SkinId::Skin_04;
    unbound.shop.FirstSkinOpen();
    EXPECT_EQ(unbound.user.currentSkinId, SkinId::Skin_04);
}

// Position 0 is skipped and a price equal to the balance is enough: with prices 0, 400, 500 a
// balance of 400 passes and 399 fails. A list with fewer than two entries leaves nothing to
// compare, so even 1000 gives false.
TEST(ShopSO, IsUserHaveEnoughMoneyLooksAtEveryPriceFromPositionOne) {
    struct Case {
        const char* what;
        std::vector<int> prices;
        int balance;
        bool expected;
    };
    const Case cases[] = {
        {"position 1 affordable", {0, 250, 500}, 300, true},
        {"none from position 1", {0, 400, 500}, 300, false},
        {"position 0 free does not count", {0, 400}, 0, false},
        {"position 0 alone affordable", {100, 400, 500}, 300, false},
        {"balance equal to a price", {0, 400, 500}, 400, true},
        {"one short", {0, 400, 500}, 399, false},
        {"only the last", {0, 900, 800, 700}, 700, true},
        {"a single skin", {0}, 1000, false},
        {"empty catalogue", {}, 1000, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        UserSO user;
        user.moneyAmount = k.balance;
        ShopSO shop;
        shop.userAsset = &user;
        for (std::size_t i = 0; i < k.prices.size(); ++i)
            shop.listOfSkin.push_back(Skin{static_cast<SkinId>(i), "", k.prices[i], false});
        EXPECT_EQ(shop.IsUserHaveEnoughMoney(), k.expected);
    }

    Catalogue c;
    c.user.moneyAmount = 800;
    c.shop.listOfSkin[1].isUnlock = true;
    EXPECT_TRUE(c.shop.IsUserHaveEnoughMoney()) << "owned skins count too";
    // A null user asset means there is no balance to compare, so the answer turns false although
    // 800 would cover the dearest skin.
    c.shop.userAsset = nullptr;
    EXPECT_FALSE(c.shop.IsUserHaveEnoughMoney());
}

// ChangeSkin goes through the live hub, whose skin change saves the user file.
class ShopSOChangeSkin : public ::testing::Test {
  protected:
    ShopSOChangeSkin() {
        engine::SceneObject& root = world.createObject("System");
        hub = &root.addComponent<EventManager>();
        SaveLoad& save = root.addComponent<SaveLoad>();
        save.canSaveLoadData = true;
        save.userSO = &c.user;
        save.shopSO = &c.shop;
        // Plays the part of the code that wears a skin: it notes which entry was raised and sets
        // the user's current id. The hub saves after its handlers, so the id set here is the one
        // that lands in the file.
        hub->onChangeSkinEvent.Subscribe(nullptr, "wear", [this](Skin& skin) {
            raised.push_back(&skin);
            c.user.currentSkinId = skin.idSkin;
        });
        world.dataFolder().fileWritten.add(
            [this](const std::string& name, const std::string&) { written.push_back(name); });
    }
    // Declared before the world, which may still save at its shutdown.
    engine::LogCapture log;
    TempFolder tmp;
    Catalogue c;
    std::vector<Skin*> raised;
    std::vector<std::string> written;
    engine::Engine world{engine::EngineOptions{tmp.path()}};
    EventManager* hub = nullptr;
};

TEST_F(ShopSOChangeSkin, LockedSkinRaisesAndSavesNothing) {
    c.shop.ChangeSkin(c.shop.listOfSkin[3]);
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(c.user.currentSkinId, SkinId::Skin_01);
}

TEST_F(ShopSOChangeSkin, OwnedSkinRaisesTheChangeOnceAndTheHubSavesTheUser) {
    c.shop.listOfSkin[3].isUnlock = true;
    c.shop.ChangeSkin(c.shop.listOfSkin[3]);
    // Comparing addresses shows that the handler got the catalogue entry itself, not a copy.
    EXPECT_EQ(raised, (std::vector<Skin*>{&c.shop.listOfSkin[3]}));
    EXPECT_EQ(written, (std::vector<std::string>{"User_Data.json"}));
    // Skin_04 is stored as the number 3. Twelve characters reach just past the comma, so a longer
    // number such as 30 would not match.
    EXPECT_EQ(tmp.get("User_Data.json").substr(0, 12), R"({"skinId":3,)");
}

TEST_F(ShopSOChangeSkin, WithoutAHubNothingHappens) {
    world.destroy(*hub);
    world.frame(1.0 / 60);
    ASSERT_FALSE(EventManager::instance);
    // The skin is owned here, so the locked check cannot be what stops the change; the absent hub
    // is.
    c.shop.listOfSkin[3].isUnlock = true;
    c.shop.ChangeSkin(c.shop.listOfSkin[3]);
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(written.empty());
}

}  // namespace
