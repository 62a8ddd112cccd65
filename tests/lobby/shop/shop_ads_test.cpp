// The shop's rows paid with an advertisement, in the running game: what the player gets for each outcome
// of the video, and for a ticket spent instead.
#include <gtest/gtest.h>

#include <string>

#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/save/user_data_storage.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "lobby/shop/shop_system.h"
#include "lobby/shop/ui_shop.h"
#include "meta/items/item_system.h"
#include "meta/popups/popup_manager.h"
#include "services/ads/ads_manager.h"
#include "tests/startup/game_scene_fixture.h"
#include "tests/support/harness.h"
#include "tests/support/ui_driver.h"
#include "ui/shell/home_page_opener.h"
#include "ui/shell/ui_main.h"

namespace {

// Each case is one purchase: the row to buy, how the scripted video ends, the tickets held before,
// and the item and ticket amounts expected after. SetUp starts the game, opens the shop page and
// fetches the scripted network. The test then sets the outcome, presses the row's buy button,
// answers the ticket popup if there is one, and compares the amounts with those from before. The
// outcome has to be set before the press, because the press may ask for the video.
struct AdRowCase {
    const char* name;
    const char* row;
    AdOutcome outcome;
    int tickets;
    const char* item;
    int gained;
    int ticketsAfter;
};

class ShopAdRow : public gametest::GameSceneTest, public ::testing::WithParamInterface<AdRowCase> {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        RunStartUp();
        HomePageOpener::Open(ShopSystem::kPageName);
        testsupport::RunFrames(30);
        auto& home = UIMain::Instance()->modePageDict.at(UIMain::kHomeMode)->gameObject();
        // Inactive objects are searched too, so the page is found whatever its state on the home
        // page.
        shop = home.GetComponentInChildren<UIShop>(/*includeInactive=*/true);
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(AdsManager::Instance(), nullptr);
        network = AdsManager::Instance()->scriptedNetwork();
        ASSERT_NE(network, nullptr) << "the game starts with the scripted network";
    }
    // Gives null when the layer or the popup is missing. A popup that is still in the layer but
    // switched off does not count as open.
    engine::GameObject* Popup(const char* name) {
        if (engine::Transform* layer = UIMain::Instance()->Layer(UIMain::kLayerPopup))
            for (engine::Transform* child : layer->children())
                if (child->gameObject().name() == name && child->gameObject().activeSelf()) return &child->gameObject();
        return nullptr;
    }
    UIShop* shop = nullptr;
    ScriptedAdNetwork* network = nullptr;
};

TEST_P(ShopAdRow, GrantsItsRewardOnlyForAWatchedVideoOrASpentTicket) {
    const AdRowCase& c = GetParam();
    ItemSystem* items = ItemSystem::Instance();
    items->GainItem(ItemNames::ITEM_TICKET_AD, c.tickets);
    // Taken after the tickets are added and compared as a difference, so what the new save already
    // owns does not matter.
    const int before = items->GetItemNum(c.item);
    network->Script(c.outcome);
    // The slots are named after their shop rows, so the case's row name finds the slot directly.
    auto* slot = shop->viewPack->groupPack->Find(c.row)->gameObject().GetComponent<ShopViewPackSlot>();
    ASSERT_NE(slot, nullptr);
    slot->btnBuy->onClick.Invoke();
    testsupport::RunFrames(3);
    if (c.tickets > 0) {
        engine::GameObject* popup = Popup(PopupManager::kAdTicketPopup);
        ASSERT_NE(popup, nullptr) << "a ticket holder is asked first";
        testsupport::TapAt(testsupport::ScreenCenterOf(popup->transform().Find("Window/BtnTicket")->gameObject()));
    }
    testsupport::RunFrames(400);  // the network's waits are a few seconds of real time
    EXPECT_EQ(items->GetItemNum(c.item) - before, c.gained);
    EXPECT_EQ(items->GetItemNum(ItemNames::ITEM_TICKET_AD), c.ticketsAfter);
    // However the video ended, no reward may stay pending and game time must run at normal speed
    // again.
    EXPECT_FALSE(AdsManager::Instance()->hasPendingRewarded());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The file on disk is compared only where something was gained; the other cases give no item
    // that would have to be saved.
    if (c.gained) {
        auto saved = UserDataStorage::FromJsonText(*UserDataStorage::ReadUserData());
        ASSERT_TRUE(saved.data);
        EXPECT_EQ(saved.data->userItem->userItemDict->at(c.item), items->GetItemNum(c.item)) << "saved at once";
    }
}

// The Ticket case scripts NoFill on purpose: no video can pay, so the kAdCoins gained must come
// from the ticket, whose count falls from 1 to 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShopAdRow,
    ::testing::Values(
        AdRowCase{"CoinsWatched", "item_coin_ad", AdOutcome::Watched, 0, ItemNames::COIN, ShopSystem::kAdCoins, 0},
        AdRowCase{"GemsWatched", "item_gem_ad", AdOutcome::Watched, 0, ItemNames::GEM, ShopSystem::kAdGems, 0},
        AdRowCase{"NoFill", "item_coin_ad", AdOutcome::NoFill, 0, ItemNames::COIN, 0, 0},
        AdRowCase{"ClosedEarly", "item_gem_ad", AdOutcome::ClosedEarly, 0, ItemNames::GEM, 0, 0},
        AdRowCase{"Failed", "item_coin_ad", AdOutcome::Failed, 0, ItemNames::COIN, 0, 0},
        AdRowCase{"Ticket", "item_coin_ad", AdOutcome::NoFill, 1, ItemNames::COIN, ShopSystem::kAdCoins, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
