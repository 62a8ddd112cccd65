// The shop page after the game's start-up: its tabs, the table's rows in their views with their buy
// buttons, and the buy button's filling on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/game_data.h"
#include "core/save/player_action.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "lobby/shop/shop_system.h"
#include "lobby/shop/ui_shop.h"
#include "tests/startup/game_scene_fixture.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"
#include "tests/support/ui_driver.h"
#include "ui/common/ui_build.h"
#include "ui/shell/home_page_opener.h"
#include "ui/shell/ui_main.h"

namespace {

// Two fixtures look at the shop from different distances. ShopPageTest runs the whole game and
// compares the page with the loaded table, by slot names, prices and the events its tabs raise.
// ShopViewTest builds single views by hand under a bare canvas and feeds them rows made in the
// test, which reaches cases such as a missing reward list. The small helpers here serve both and
// read the buy button through its named children.
std::vector<std::string> ChildNames(const engine::Transform* parent) {
    std::vector<std::string> names;
    // A null parent gives an empty list, so a missing group fails as a difference in names instead
    // of a crash.
    if (parent)
        for (const engine::Transform* child : parent->children()) names.push_back(child->gameObject().name());
    return names;
}

// Passes null on for a missing view; ChildNames and Slot accept that result.
const engine::Transform* Child(const engine::Component* view, const char* name) {
    return view ? view->transform().Find(name) : nullptr;
}

// False for a hidden child and also for one that does not exist, so an expected false does not
// tell the two apart.
bool ActiveChild(const ShopViewBase& view, const char* name) {
    const engine::Transform* child = view.btnBuy->transform().Find(name);
    return child && child->gameObject().activeSelf();
}

// Reads the label's text even while the label is hidden, which the free row test relies on. The
// price child must exist.
std::string Price(const ShopViewBase& view) {
    return view.btnBuy->transform().Find(ShopViewBase::kPriceName)->gameObject().GetComponent<engine::Text>()->text();
}

class ShopPageTest : public gametest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        RunStartUp();
        HomePageOpener::Open(ShopSystem::kPageName);
        // Gives the page time to open before the tests tap on it or read its positions.
        testsupport::RunFrames(30);
        auto& home = UIMain::Instance()->modePageDict.at(UIMain::kHomeMode)->gameObject();
        shop = home.GetComponentInChildren<UIShop>(/*includeInactive=*/true);
        ASSERT_NE(shop, nullptr);
    }
    template <class View>
    View* Slot(const engine::Transform* parent, const std::string& name) {
        // Null when the parent, the named slot or the component is missing; the callers use the
        // result directly.
        const engine::Transform* slot = parent ? parent->Find(name) : nullptr;
        return slot ? slot->gameObject().GetComponent<View>() : nullptr;
    }
    UIShop* shop = nullptr;
};

TEST_F(ShopPageTest, ViewsShowTheTableRowsWithTheirPrices) {
    ASSERT_TRUE(shop->gameObject().activeInHierarchy()) << "the shop is the page on screen";
    // Chests: the first two chest rows of the table, named and priced.
    ASSERT_TRUE(shop->viewChest->normalChest->data && shop->viewChest->epicChest->data);
    EXPECT_EQ(shop->viewChest->normalChest->data->shopName, "shop_chest_normal");
    EXPECT_EQ(shop->viewChest->epicChest->data->shopName, "shop_chest_epic");
    EXPECT_EQ(shop->viewChest->normalChest->textTitle->text(), "Wooden Chest");
    EXPECT_EQ(shop->viewChest->epicChest->textCost->text(), "300");
    EXPECT_EQ(shop->viewChest->normalChest->textDescribe->text(), "100-200 Coin  2-5 Gem");

    // Offers and passes, permanent packs, item packs, and the top-up list, each in table order.
    const engine::Transform* offers = Child(shop->viewOffer.get(), UIShop::kSlotsName);
    EXPECT_EQ(ChildNames(offers), (std::vector<std::string>{"offer_piggy_bank", "pass_season_1", "pass_season_2"}));
    EXPECT_EQ(ChildNames(shop->viewPack->groupPermanent.get()),
              (std::vector<std::string>{"pack_remove_ads", "pack_game_speed"}));
    EXPECT_EQ(ChildNames(shop->viewPack->groupPack.get()),
              (std::vector<std::string>{"item_coin_free", "item_coin_ad", "item_gem_ad", "item_coin_small",
                                        "item_coin_large"}));
    const engine::Transform* topUps = Child(shop->viewTopUp.get(), UIShop::kSlotsName);
    // The count has to match before the last slot is read. Together with the last entry's values
    // it shows that the list was filled to its end.
    ASSERT_EQ(topUps->childCount(), static_cast<int>(UIShop::TopUpList().size()));
    auto* lastTopUp = topUps->children().back()->gameObject().GetComponent<ShopViewTopUpSlot>();
    EXPECT_EQ(lastTopUp->textNum->text(), std::to_string(UIShop::TopUpList().back().num));
    EXPECT_EQ(lastTopUp->txtPrice->text(), std::to_string(UIShop::TopUpList().back().price));

    // The buy buttons by cost type: in-app (product id, no currency), free (the marker), item and ad (amount).
    auto* piggy = Slot<ShopViewBase>(offers, "offer_piggy_bank");
    EXPECT_EQ(Price(*piggy), "piggy_bank");
    EXPECT_FALSE(ActiveChild(*piggy, ShopViewBase::kCurrencyName));
    auto* free = Slot<ShopViewPackSlot>(shop->viewPack->groupPack.get(), "item_coin_free");
    EXPECT_TRUE(ActiveChild(*free, ShopViewBase::kFreeName));
    // A free row swaps the price for the free marker but keeps the currency object, while the
    // in-app row above hides its currency.
    EXPECT_FALSE(ActiveChild(*free, ShopViewBase::kPriceName));
    EXPECT_TRUE(ActiveChild(*free, ShopViewBase::kCurrencyName));
    EXPECT_EQ(free->textNum->text(), "") << "the table gives no row a reward list";
    for (const char* name : {"item_coin_small", "item_coin_ad"}) {
        auto* pack = Slot<ShopViewPackSlot>(shop->viewPack->groupPack.get(), name);
        // The expected price comes from the loaded table, so a changed price in the data does not
        // break the test; a row that is gone makes at() throw.
        const auto& row = GameData::AllShop().at(ShopType::Item).at(name);
        EXPECT_EQ(Price(*pack), std::to_string(row->costNum)) << name;
        EXPECT_TRUE(ActiveChild(*pack, ShopViewBase::kPriceName)) << name;
        EXPECT_FALSE(ActiveChild(*pack, ShopViewBase::kFreeName)) << name;
    }
}

TEST_F(ShopPageTest, TabsRaiseTheirEventOnceAndBuyButtonsSellNothing) {
    auto& tabs = Record<ShopTabArgs>(ShopEvents::EVENT_SHOP_TAB_UI);
    std::vector<ShopTab> pressed;
    // Stores every event in order, so a tab that raised its event twice would lengthen the list
    // and fail the comparison.
    tabs.onEvent = [&](ShopTabArgs* args) { pressed.push_back(args->shopTab); };
    // Reads the position anew at each call; the value before the taps is kept as a copy to compare
    // with.
    auto position = [&] { return shop->viewTopUp->transform().position(); };
    engine::Vec3 before = position();
    for (const engine::Ref<engine::GameObject>* tab :
         {&shop->objTabTopUp, &shop->objTabChest, &shop->objTabPack, &shop->objTabOffer})
        testsupport::TapAt(testsupport::ScreenCenterOf(**tab));
    EXPECT_EQ(pressed, (std::vector<ShopTab>{ShopTab::TopUp, ShopTab::Chest, ShopTab::Pack, ShopTab::Offer}));
    testsupport::RunFrames(10);
    EXPECT_EQ(position(), before) << "the page stays as it is";

    // A copy of the whole dictionary, not a reference. A reference would follow the live items and
    // compare them with themselves.
    const auto items = *GameData::userData->userItem->userItemDict;
    testsupport::LogRecorder log;
    auto* piggy = Slot<ShopViewBase>(Child(shop->viewOffer.get(), UIShop::kSlotsName), "offer_piggy_bank");
    // One listener exactly: the page may have filled its rows more than once, and a second
    // listener would run the action twice for one tap.
    ASSERT_EQ(piggy->btnBuy->onClick.listenerCount(), 1);
    testsupport::TapAt(testsupport::ScreenCenterOf(piggy->btnBuy->gameObject()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "offer_piggy_bank"));
    EXPECT_EQ(*GameData::userData->userItem->userItemDict, items) << "nothing is granted or spent";

    // The purchase announcement exists for a purchase flow to come.
    auto& actions = Record<PlayerActionArgs>(ActionEvents::EVENT_ON_ACTION);
    ActionType announced = ActionType::None;
    actions.onEvent = [&](PlayerActionArgs* args) { announced = args->action; };
    // Raised by calling the shop system directly, since the tap on the buy button above only
    // leaves a log line.
    ShopSystem::Instance()->TriggerEvent();
    EXPECT_EQ(announced, ActionType::BuyItem);
}

// Needs no start-up, save or table: a canvas is enough to hold the views, and each test supplies
// its own rows.
class ShopViewTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject& ui = engine::GameObject::CreateUI("UI");
        ui.AddComponent<engine::Canvas>();
        root = &ui;
    }
    /// A pack slot with the children the buy button needs.
    ShopViewPackSlot& Build() {
        // Every call makes a new slot, so a loop over cases does not see texts or flags left by
        // the case before.
        engine::GameObject& go = engine::GameObject::CreateUI("Slot", &root->transform());
        auto& slot = go.AddComponent<ShopViewPackSlot>();
        engine::GameObject& button = ui::Child(go, "BtnBuy");
        slot.btnBuy = &ui::MakeButton(button);
        ui::Label(button, ShopViewBase::kPriceName, "", 40);
        ui::Child(button, ShopViewBase::kCurrencyName);
        // Starts hidden while price and currency start visible, so a test that finds the marker
        // active knows that Init switched it on.
        ui::Child(button, ShopViewBase::kFreeName).SetActive(false);
        slot.textNum = &ui::Label(go, "TextNum", "", 40);
        return slot;
    }
    engine::GameObject* root = nullptr;
};

TEST_F(ShopViewTest, BuyButtonKeepsOnlyTheLastActionAndAFreeRowOnlyItsMarkers) {
    ShopData row;
    row.shopName = "pack";
    row.costType = CostType::Item;
    row.costNum = 25;
    // The same slot is filled twice below, first as a row that costs 25 and then as a free one, to
    // show what a refill replaces and what it leaves.
    ShopViewPackSlot& slot = Build();
    int first = 0, second = 0;
    slot.Init(row, [&] { ++first; });
    EXPECT_EQ(Price(slot), "25");
    row.costType = CostType::Free;
    slot.Init(row, [&] { ++second; });
    // One press after two fillings: first stays 0 and second becomes 1, so the second Init must
    // remove the earlier action and not add to it.
    slot.btnBuy->Press();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Price(slot), "25") << "a free row keeps the old price text";
    EXPECT_FALSE(ActiveChild(slot, ShopViewBase::kPriceName));
    EXPECT_TRUE(ActiveChild(slot, ShopViewBase::kFreeName));
}

TEST_F(ShopViewTest, PackCountIsTheFirstRewardsCount) {
    struct Case {
        std::optional<std::vector<std::string>> rewards;
        std::string count;
    };
    // The count is the part after the colon of the first entry: "item_coin:500" gives "500", and
    // the "item_gem:5" behind it is ignored. No list, an empty list and an entry without a colon
    // all give an empty text.
    const Case cases[] = {{std::vector<std::string>{"item_coin:500", "item_gem:5"}, "500"},
                          {std::nullopt, ""},
                          {std::vector<std::string>{}, ""},
                          {std::vector<std::string>{"item_coin"}, ""}};
    for (const Case& c : cases) {
        ShopData row;
        row.costType = CostType::IAP;
        row.productID = "pack_product";
        row.listReward = c.rewards;
        ShopViewPackSlot& slot = Build();
        // An empty action is enough, as this test looks at the texts and does not press the
        // button.
        slot.Init(row, {});
        EXPECT_EQ(slot.textNum->text(), c.count);
        EXPECT_EQ(Price(slot), "pack_product");
        EXPECT_FALSE(ActiveChild(slot, ShopViewBase::kCurrencyName));
    }
}

TEST_F(ShopViewTest, ChestViewWithOneRowFillsTheNormalChestOnly) {
    engine::GameObject& go = engine::GameObject::CreateUI("Chest", &root->transform());
    auto& view = go.AddComponent<ShopViewChest>();
    view.normalChest = &engine::GameObject::CreateUI("Normal", &go.transform()).AddComponent<ShopViewChestSlot>();
    view.epicChest = &engine::GameObject::CreateUI("Epic", &go.transform()).AddComponent<ShopViewChestSlot>();
    auto row = std::make_shared<ShopData>();
    row->shopName = "only";
    testsupport::LogRecorder log;
    view.Init({{}, {row}});
    // Compares the pointers, so the view must keep the very row it was given and not a copy of it.
    EXPECT_EQ(view.normalChest->data, row);
    // With a single row the second chest stays without data, and the shortage is reported as a
    // warning that names the number of rows.
    EXPECT_EQ(view.epicChest->data, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "1 chest rows"));
}

}  // namespace
