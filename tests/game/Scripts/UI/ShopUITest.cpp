/*
 * Drives the shop screen through taps in a fully booted game and checks the catalogue, the user's
 * balance and skin, the save files and the drawn preview models. The fixture boots a world per
 * test, opens the shop with a tap and empties the records, so a test sees just the effects it
 * causes itself. The tests then set ownership or money straight in the data assets, tap a tile or
 * an unlock button, and read the result back from the shop's widgets, the trace and the written
 * files. The screen offset is a plain calculation and is tested without a world.
 */
#include "Scripts/UI/ShopUI.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenWorld.hpp"
#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderFrame.hpp"
#include "engine/render/RenderModel.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace {

class ShopUITest : public ::testing::Test {
  protected:
    // The world has booted by the time this runs, as it is a member of the fixture, so the screen
    // manager's instance exists. The assertions stop a test whose shop is missing or whose opening
    // tap was refused.
    void SetUp() override {
        shop = UIManager::instance->shopPanel->getComponent<ShopUI>();
        ASSERT_TRUE(shop);
        ASSERT_EQ(game.Tap("skinButton"), "");
        // Opening the shop may leave records and saves of its own. Without the clearing, the exact
        // counts in the tests would include them.
        game.trace.clear();
        game.written.clear();
    }
    ShopSO& Catalogue() const { return *shop->shopSO; }
    Skin& At(SkinId id) const { return *Catalogue().GetSkin(id); }
    // Owns the first n skins only.
    void Own(int n) const {
        // The flags are set in the data directly, so no save or event goes with them. Own(3)
        // leaves Skin_01 to Skin_03 owned and locks the rest, including a skin that an earlier
        // pass won.
        for (std::size_t i = 0; i < Catalogue().listOfSkin.size(); ++i)
            Catalogue().listOfSkin[i].isUnlock = static_cast<int>(i) < n;
    }
    // The shop moves a frame by making it a child of the tile it marks, so the parent's name tells
    // which skin is framed.
    std::string Parent(const engine::Handle<engine::RectTransform>& frame) const {
        return frame->object().parent()->name();
    }
    // The texts saved under this name since the list was last cleared, oldest first, so back() is
    // the latest state saved.
    std::vector<std::string> Files(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& f : game.written)
            if (f.name == name) out.push_back(f.text);
        return out;
    }
    // The ids of the skin changes announced since the trace was last cleared, in order and as
    // plain numbers: Skin_01 is 0, so Skin_05 shows up as 4. An empty result means no change was
    // announced.
    std::vector<int> Worn() const {
        std::vector<int> out;
        for (const auto& r : game.trace.records())
            if (r["kind"] == "event" && r["name"] == "onChangeSkinEvent") out.push_back(r["arg"].get<int>());
        return out;
    }

    testing_support::ScreenWorld game;
    ShopUI* shop = nullptr;
};

}  // namespace

TEST_F(ShopUITest, OpeningStopsTheDragInputFramesTheWornSkinAndGreysTheLockedOnes) {
    EXPECT_EQ(UIManager::instance->CurrentScreen, SCREEN_CODE::SHOP);
    EXPECT_FALSE(game.InputOn());
    EXPECT_EQ(Parent(shop->usingFrame), "Skin_01");
    // Reads the red channel of the tile button's first child, 1 for an owned skin and 0.5 for a
    // greyed one. Index 0 is Skin_01 and index 1 is Skin_02.
    const auto shade = [this](int i) {
        return shop->listSkinButton[static_cast<std::size_t>(i)]
            ->object()
            .child(0)
            .getComponent<engine::Image>()
            ->color()
            .x;
    };
    EXPECT_FLOAT_EQ(shade(0), 1.0f);
    EXPECT_FLOAT_EQ(shade(1), 0.5f);
    // The worn skin is owned: nothing to buy.
    EXPECT_FALSE(game.Shown("unlockByMoneyButton"));
    EXPECT_FALSE(game.Shown("shopPanel/unlockByAdsButton"));
}

TEST_F(ShopUITest, BuyingTakesThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int money;
        bool bought;
    };
    // The two balances sit at the edge of the price of 500: exactly enough buys and leaves 0, one
    // short is refused and leaves 499.
    for (const Case c : {Case{500, true}, Case{499, false}}) {
        SCOPED_TRACE(c.money);
        // Both passes share one world, and the first leaves Skin_02 owned and worn, so the
        // starting state is put back by hand before each.
        At(SkinId::Skin_02).isUnlock = false;
        game.User().moneyAmount = c.money;
        game.User().currentSkinId = SkinId::Skin_01;
        game.trace.clear();
        game.written.clear();
        ASSERT_EQ(game.Tap("Skin_02"), "");
        // A locked skin previews with its price; the worn one stays.
        EXPECT_EQ(shop->moneyButtonText->text(), "500");
        EXPECT_EQ(game.User().currentSkinId, SkinId::Skin_01);
        EXPECT_EQ(Parent(shop->selectedFrame), "Skin_02");
        ASSERT_EQ(game.Tap("unlockByMoneyButton"), "");
        EXPECT_EQ(At(SkinId::Skin_02).isUnlock, c.bought);
        EXPECT_EQ(game.User().moneyAmount, c.bought ? 0 : c.money);
        EXPECT_EQ(game.User().currentSkinId, c.bought ? SkinId::Skin_02 : SkinId::Skin_01);
        EXPECT_EQ(game.trace.of("notice").size(), c.bought ? 0u : 1u);
        if (c.bought) {
            // A single change, to id 1: the tap on the locked tile must not have announced a skin
            // before the purchase did.
            EXPECT_EQ(Worn(), std::vector<int>{1});
            ASSERT_FALSE(Files("Shop_Data.json").empty());
            EXPECT_NE(Files("Shop_Data.json").back().find(R"({"skinId":1,"isUnlock":true})"),
                      std::string::npos);
            EXPECT_NE(Files("User_Data.json").back().find(R"("skinId":1,"moneyAmount":0)"),
                      std::string::npos);
            EXPECT_EQ(Parent(shop->usingFrame), "Skin_02");
            EXPECT_FALSE(game.Shown("unlockByMoneyButton"));
        } else {
            EXPECT_EQ(game.trace.of("notice").front(), R"({"kind":"notice","name":"notEnoughMoney"})");
            EXPECT_TRUE(Worn().empty());
            EXPECT_TRUE(Files("Shop_Data.json").empty());
        }
    }
}

TEST_F(ShopUITest, SelectingAnOwnedSkinWearsItAtOnce) {
    At(SkinId::Skin_05).isUnlock = true;
    ASSERT_EQ(game.Tap("Skin_05"), "");
    EXPECT_EQ(game.User().currentSkinId, SkinId::Skin_05);
    EXPECT_EQ(Worn(), std::vector<int>{4});
    EXPECT_EQ(Parent(shop->usingFrame), "Skin_05");
    // Exactly one save, so wearing an owned skin writes the user's data once and not again for
    // each widget it updates.
    EXPECT_EQ(Files("User_Data.json").size(), 1u);
    // Skin_07 is the second model.
    At(SkinId::Skin_07).isUnlock = true;
    ASSERT_EQ(game.Tap("Skin_07"), "");
    EXPECT_FALSE(shop->char1->activeSelf());
    EXPECT_TRUE(shop->char2->activeSelf());
}

// What the main camera draws of each preview model, as limb items per model root.
TEST_F(ShopUITest, TheStandDrawsTheModelOfTheSelectedSkinAndOnlyThat) {
    // Walks up from an object towards the scene root and is true when it meets the given model,
    // the model itself included.
    const auto under = [](const engine::SceneObject* o, const engine::SceneObject* root) {
        for (; o; o = o->parent())
            if (o == root) return true;
        return false;
    };
    // Collects a fresh frame from the main camera and counts the limb items whose source lies
    // under the model. Both lists are searched, so a limb counts whichever of them it is in. This
    // catches a model that is active but does not reach the camera, which a check of activeSelf
    // would miss.
    const auto drawn = [&](const engine::Handle<engine::SceneObject>& model) {
        engine::RenderFrame frame;
        game.eng.renderModel().collect(*engine::Camera::main(game.eng), frame);
        int limbs = 0;
        for (const auto* items : {&frame.opaque, &frame.transparent})
            for (const engine::DrawItem& item : *items)
                if (item.kind == engine::DrawItem::Kind::Limb && under(&item.source->object(), model.get()))
                    ++limbs;
        return limbs;
    };
    // The second model comes first and last, so the switch is tested in both directions and a
    // model hidden once must be drawn again.
    for (const SkinId id : {SkinId::Skin_07, SkinId::Skin_02, SkinId::Skin_07}) {
        SCOPED_TRACE(static_cast<int>(id));
        // Locked skins are previewed too.
        ASSERT_EQ(game.Tap(id == SkinId::Skin_07 ? "Skin_07" : "Skin_02"), "");
        game.Run(0.1);
        const bool second = id == SkinId::Skin_07;
        EXPECT_EQ(drawn(shop->char1) > 0, !second);
        EXPECT_EQ(drawn(shop->char2) > 0, second);
    }
}

TEST_F(ShopUITest, RandomUnlockNeedsOneAdBelowThreeOwnedAndTwoFromThenOnThenWinsALockedSkin) {
    struct Case {
        int owned;
        int ads;
    };
    // Two owned is the last count that needs one ad and three the first that needs two. Eight
    // owned leaves a single skin to win.
    for (const Case c : {Case{2, 1}, Case{3, 2}, Case{8, 2}}) {
        SCOPED_TRACE(c.owned);
        Own(c.owned);
        ASSERT_EQ(game.Tap("Skin_09"), "");
        EXPECT_EQ(shop->buttonText->text(), "BUY RANDOM \nWATCH " + std::to_string(c.ads) + " Ads");
        EXPECT_EQ(shop->processText->text(), "0/" + std::to_string(c.ads));
        game.trace.clear();
        game.written.clear();
        // Each call counts as one ad watched. With two ads the loop runs once and shows 1/2
        // without starting anything; with one ad it does not run at all, and the call after it
        // starts the roulette straight away.
        for (int ad = 1; ad < c.ads; ++ad) {
            shop->UnlockRandomSkin();
            EXPECT_EQ(shop->processText->text(), std::to_string(ad) + "/" + std::to_string(c.ads));
            EXPECT_FALSE(shop->RouletteRunning());
        }
        shop->UnlockRandomSkin();
        EXPECT_TRUE(shop->RouletteRunning());
        // The sum is 2.4 seconds, by which time the roulette has to have ended and the prize been
        // given.
        game.Run(0.3 + 8 * 0.25 + 0.1);
        EXPECT_FALSE(shop->RouletteRunning());
        EXPECT_EQ(Catalogue().NumberSkinHaveUnlock(), c.owned + 1);
        const SkinId prize = game.User().currentSkinId;
        // Ids follow the catalogue's order, so with three owned, ids 0 to 2 are taken and a locked
        // prize is 3 or more.
        EXPECT_GE(static_cast<int>(prize), c.owned) << "the prize was a locked skin";
        EXPECT_TRUE(At(prize).isUnlock);
        if (c.owned == 8) {
            EXPECT_EQ(prize, SkinId::Skin_09);  // the only one left
        }
        EXPECT_EQ(Parent(shop->usingFrame), ToText(prize));
        EXPECT_EQ(Files("Shop_Data.json").size(), 1u);
        EXPECT_TRUE(shop->closeButton->interactable());
        EXPECT_TRUE(shop->unlockByAdsButton->interactable());
        // The count of ads starts over after a win, or the next pass would not open at 0/2.
        EXPECT_EQ(shop->_numberAdsHaveWatch, 0);
    }
}

// Leaving mid-roulette would cut it off after the ads were watched: the close button is off while
// it runs, and a shop switched off some other way comes back with live unlock buttons.
TEST_F(ShopUITest, TheRouletteCannotBeLeftAndAShopCutOffReopensWithLiveButtons) {
    // With one skin owned a single ad is enough, so one call starts the roulette, and half a
    // second later it is still running.
    Own(1);
    ASSERT_EQ(game.Tap("Skin_03"), "");
    shop->UnlockRandomSkin();
    game.Run(0.5);
    ASSERT_TRUE(shop->RouletteRunning());
    EXPECT_NE(game.Tap("shopPanel/closeButton").find("is not interactable"), std::string::npos);
    EXPECT_NE(game.Tap("shopPanel/unlockByAdsButton").find("is not interactable"), std::string::npos);
    EXPECT_TRUE(game.Shown("shopPanel"));

    // Closes the panel through the manager, past the disabled close button, which cuts the
    // roulette off before its normal end.
    UIManager::instance->CloseShopPanel();
    game.Run(0.1);
    UIManager::instance->ShowShopPanel();
    game.Run(0.1);
    ASSERT_EQ(game.Tap("Skin_04"), "");
    EXPECT_TRUE(shop->unlockByAdsButton->interactable());
    EXPECT_TRUE(shop->unlockByMoneyButton->interactable());
    EXPECT_EQ(game.Tap("shopPanel/closeButton"), "");
    EXPECT_FALSE(game.Shown("shopPanel"));
}

TEST_F(ShopUITest, ClosingPutsTheFramesBackAndTurnsTheDragInputOn) {
    ASSERT_EQ(game.Tap("Skin_02"), "");
    ASSERT_EQ(game.Tap("shopPanel/closeButton"), "");
    EXPECT_EQ(UIManager::instance->CurrentScreen, SCREEN_CODE::GAME);
    EXPECT_TRUE(game.InputOn());
    // The frames hang under tiles while they mark a skin. Closing returns each to its fixed place
    // under the panel, the selected frame as the first child and the worn skin's frame as the
    // last.
    EXPECT_EQ(shop->selectedFrame->object().siblingIndex(), 0u);
    EXPECT_EQ(Parent(shop->selectedFrame), "shopPanel");
    EXPECT_EQ(Parent(shop->usingFrame), "shopPanel");
    EXPECT_EQ(shop->usingFrame->object().siblingIndex(), shop->object().childCount() - 1);
}

// The offset comes in steps: 1.75 gives no shift, 1.8 and 1.85 share -100, and 2.0 has reached
// -200. One step therefore lies between 1.75 and 1.8, the other between 1.85 and 2.0.
TEST(ShopUIOffsetTest, TallScreensMoveTheBackgroundDown) {
    EXPECT_EQ(ShopUI::ScreenOffset(2.0f), -200.0f);
    EXPECT_EQ(ShopUI::ScreenOffset(1.85f), -100.0f);
    EXPECT_EQ(ShopUI::ScreenOffset(1.8f), -100.0f);
    EXPECT_EQ(ShopUI::ScreenOffset(1.75f), 0.0f);
}

TEST_F(ShopUITest, TheBalanceAndTheTilesLocksAndPricesFollowAPurchase) {
    Own(1);
    game.User().moneyAmount = 1200;
    // The balance was changed in the data alone, so the label has to pick it up by itself within
    // the next frames.
    game.Run(0.05);
    const auto tile = [this](SkinId id) -> engine::SceneObject& {
        return shop->listSkinButton[static_cast<std::size_t>(id)]->object();
    };
    // A tile counts as locked when its lock is shown, and its price must be shown or hidden along
    // with it. The null checks are needed because a failed EXPECT does not stop the lambda.
    const auto locked = [&](SkinId id) {
        const engine::SceneObject* lock = tile(id).findChild("Lock");
        const engine::SceneObject* price = tile(id).findChild("Price");
        EXPECT_TRUE(lock && price);
        EXPECT_EQ(lock && lock->activeInHierarchy(), price && price->activeInHierarchy());
        return lock && lock->activeInHierarchy();
    };
    const auto price = [&](SkinId id) {
        return tile(id).findChild("Price/Label")->getComponent<engine::Text>()->text();
    };
    const auto balance = [this] {
        return shop->object().findChild("TopBar/Balance/moneyTxt")->getComponent<engine::Text>()->text();
    };
    EXPECT_EQ(balance(), "1,200");
    EXPECT_FALSE(locked(SkinId::Skin_01));
    EXPECT_TRUE(locked(SkinId::Skin_02));
    EXPECT_EQ(price(SkinId::Skin_02), "500");
    EXPECT_EQ(price(SkinId::Skin_04), "1,000");

    ASSERT_EQ(game.Tap("Skin_02"), "");
    ASSERT_EQ(game.Tap("unlockByMoneyButton"), "");
    // 1,200 less the price of 500. The label and the locks are read right after the tap, whose
    // single frame must be enough to refresh them.
    EXPECT_EQ(balance(), "700");
    EXPECT_FALSE(locked(SkinId::Skin_02));
    EXPECT_TRUE(locked(SkinId::Skin_03));
    // The shade of a locked tile's button and icon is the shop's own; the lock and price are not greyed.
    EXPECT_FLOAT_EQ(tile(SkinId::Skin_03).findChild("Lock")->getComponent<engine::Image>()->color().x, 1.0f);
}
