// The inventory: gains and spends with their failure paths, the tips and their order against the failure
// callback, the refused spends, and the header and footer counters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "core/assets/asset_names.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/items/item_view_slot.h"
#include "tests/meta/meta_fixture.h"
#include "tests/support/log_recorder.h"
#include "ui/common/ui_build.h"
#include "ui/shell/footer_events.h"
#include "ui/shell/header_events.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every test starts from an empty inventory on top of the full meta services. A test calls
// ItemSystem through `items`, then compares what came of it: the raw dictionary entry, which
// callback ran, and the payloads that Hear recorders caught. The clearing has to follow
// MetaTest::SetUp, because that runs GameData::Init, and inventory() dereferences the user data
// directly.
class ItemSystemTest : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        inventory().clear();
    }
    static tsl::ordered_map<std::string, int>& inventory() { return *GameData::userData->userItem->userItemDict; }
    // Tells a missing entry from one that holds 0, which the plain number of GetItemNum cannot do.
    // It uses find because operator[] would create the very entry whose absence is being checked.
    static std::optional<int> Entry(const std::string& name) {
        auto it = inventory().find(name);
        return it == inventory().end() ? std::nullopt : std::optional<int>(it->second);
    }
    static std::string Text(const char* key) { return Localization::Get(key); }
};

struct SpendCase {
    const char* name;
    std::optional<int> start;  // no entry when empty
    int useNum;
    bool succeeds;
    // Compared with Entry, so an empty value demands that the call left no entry behind.
    std::optional<int> after;
    const char* tipKey;  // null: no tip
};

// Zero is the subtle amount: with an entry at 0 the spend succeeds, but without an entry it fails
// and raises the tip. A negative amount is refused without a tip, so 5 spent by -10 stays 5 and
// does not become 15.
TEST_F(ItemSystemTest, UseItemSpendsOrRefusesWithItsTip) {
    const SpendCase cases[] = {
        {"exactly what is owned", 7, 7, true, 0, nullptr},
        {"part of it", 7, 3, true, 4, nullptr},
        {"zero of an entry at zero", 0, 0, true, 0, nullptr},
        {"zero of an item never had", std::nullopt, 0, false, std::nullopt, ItemTexts::TIP_NOT_ENOUGH},
        {"more than owned", 2, 3, false, 2, ItemTexts::TIP_NOT_ENOUGH},
        {"anything after a negative count", -1, 1, false, -1, ItemTexts::TIP_NOT_ENOUGH},
        {"a negative amount is no gain", 5, -10, false, 5, nullptr},
    };
    for (const SpendCase& c : cases) {
        SCOPED_TRACE(c.name);
        inventory().clear();
        // The assignment creates the entry, so it is skipped for an empty start; the row of an
        // item never had depends on that.
        if (c.start) inventory()[ItemNames::GEM] = *c.start;
        auto& heard = Hear<TipArgs>(TipEvents::EVENT_TIP_ON_UI);
        int ok = 0, failed = 0;
        items->UseItem(
            ItemNames::GEM, c.useNum, [&] { ++ok; }, [&] { ++failed; });
        // Both counters are checked, so exactly one of the two callbacks must run, and only once.
        EXPECT_EQ(ok, c.succeeds ? 1 : 0);
        EXPECT_EQ(failed, c.succeeds ? 0 : 1);
        EXPECT_EQ(Entry(ItemNames::GEM), c.after);
        if (c.tipKey)
            EXPECT_THAT(TipTexts(heard), ElementsAre(Text(c.tipKey)));
        else
            EXPECT_THAT(TipTexts(heard), IsEmpty());
        // No frame runs between the rows, so a deferred destroy could leave this recorder
        // listening to the same key during the next one.
        engine::Object::DestroyImmediate(heard.gameObject());
    }
}

// A gain may be negative and may take the count below zero: 5 and then -8 gives -3. At the limits
// the count stays put: INT_MAX plus 10 remains INT_MAX, and INT_MIN minus 1 remains INT_MIN.
TEST_F(ItemSystemTest, GainsHaveNoBoundButSaturateInsteadOfWrapping) {
    items->GainItem(ItemNames::ENERGY, 5);
    EXPECT_EQ(items->GetItemNum(ItemNames::ENERGY), 5);
    items->GainItem(ItemNames::ENERGY, -8);
    EXPECT_EQ(items->GetItemNum(ItemNames::ENERGY), -3);
    items->GainItem(ItemNames::COIN, INT_MAX);
    items->GainItem(ItemNames::COIN, 10);
    EXPECT_EQ(Coins(), INT_MAX);
    items->GainItem(ItemNames::GEM, INT_MIN);
    items->GainItem(ItemNames::GEM, -1);
    EXPECT_EQ(items->GetItemNum(ItemNames::GEM), INT_MIN);
}

TEST_F(ItemSystemTest, AnUnknownItemReadsZeroIsNotGrantedAndFailsItsSpendBeforeTheTip) {
    testsupport::LogRecorder log;
    EXPECT_EQ(items->GetItemNum("item_nothing"), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "item_nothing"));
    items->GainItem("item_nothing", 3);
    // Reading an unknown item only warns, while granting one is logged as an error and adds no
    // entry.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "item_nothing"));
    EXPECT_FALSE(Entry("item_nothing"));

    auto& heard = Hear<TipArgs>(TipEvents::EVENT_TIP_ON_UI);
    std::vector<std::string> order;
    // Heard stores the payload before it calls onEvent, so the same tip serves both the order
    // check and the text check below.
    heard.onEvent = [&](TipArgs*) { order.push_back("tip"); };
    // Even an amount of 0 fails for an unknown item.
    items->UseItem("item_nothing", 0, {}, [&] { order.push_back("failed"); });
    EXPECT_THAT(order, ElementsAre("failed", "tip"));
    EXPECT_THAT(TipTexts(heard), ElementsAre(Text(ItemTexts::TIP_NO_SUCH_ITEM)));
}

struct ManyCase {
    const char* name;
    std::vector<ItemUsageArgs> costs;
    bool succeeds;
    // Balances expected after the call, counted from the 100 coins and 10 gems that the loop sets
    // for each row.
    int coinsAfter, gemsAfter;
    const char* tipKey;
};

// One refused cost must leave the others untouched: with 60 coins and 11 gems asked, the coins
// would suffice, yet they stay at 100 because only 10 gems are owned. Two costs of 60 coins each
// fit alone but are refused together, without a tip. A cost of 0 for a known item without an entry
// passes here, whereas UseItem refuses it.
TEST_F(ItemSystemTest, UseItemsSpendsAllOrNothing) {
    const ManyCase cases[] = {
        {"an empty list", {}, true, 100, 10, nullptr},
        {"both affordable", {{ItemNames::COIN, 60}, {ItemNames::GEM, 10}}, true, 40, 0, nullptr},
        {"the last one short", {{ItemNames::COIN, 60}, {ItemNames::GEM, 11}}, false, 100, 10, ItemTexts::TIP_LACK_ITEM},
        {"one item named twice", {{ItemNames::COIN, 60}, {ItemNames::COIN, 60}}, false, 100, 10, nullptr},
        {"a negative cost", {{ItemNames::COIN, 10}, {ItemNames::GEM, -5}}, false, 100, 10, nullptr},
        {"an unknown item at no cost",
         {{ItemNames::COIN, 10}, {"item_nothing", 0}},
         false,
         100,
         10,
         ItemTexts::TIP_NO_SUCH_ITEM},
        {"nothing of an item never had", {{ItemNames::COIN, 10}, {ItemNames::TROPHY, 0}}, true, 90, 10, nullptr},
    };
    for (const ManyCase& c : cases) {
        SCOPED_TRACE(c.name);
        inventory().clear();
        inventory()[ItemNames::COIN] = 100;
        inventory()[ItemNames::GEM] = 10;
        auto& heard = Hear<TipArgs>(TipEvents::EVENT_TIP_ON_UI);
        // Callbacks and tips go into one list, so each comparison checks their sequence and also
        // that nothing else happened.
        std::vector<std::string> order;
        heard.onEvent = [&](TipArgs*) { order.push_back("tip"); };
        items->UseItems(
            c.costs, [&] { order.push_back("ok"); }, [&] { order.push_back("failed"); });
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(items->GetItemNum(ItemNames::GEM), c.gemsAfter);
        if (c.succeeds)
            EXPECT_THAT(order, ElementsAre("ok"));
        else if (c.tipKey)
            EXPECT_THAT(order, ElementsAre("tip", "failed"));  // the tip first, unlike a single spend
        else
            EXPECT_THAT(order, ElementsAre("failed"));
        // Without a tip key there is nothing to compare, since the order check has already ruled
        // out a tip.
        if (c.tipKey) {
            EXPECT_THAT(TipTexts(heard), ElementsAre(Text(c.tipKey)));
        }
        EXPECT_FALSE(Entry(ItemNames::TROPHY)) << "a cost of 0 creates no entry";
        engine::Object::DestroyImmediate(heard.gameObject());
    }
}

// Coins touch both counters, gems only the header, and an energy gain neither. The list is cleared
// between steps so that each check sees only its own events.
TEST_F(ItemSystemTest, CoinGainsRefreshTheHeaderAndSpendsTheFooterFirst) {
    std::vector<std::string> order;
    auto& header = Hear<HeaderCurrencyArgs>(HeaderEvents::EVENT_HEADER_UPDATE_CURRENCY_UI);
    header.onEvent = [&](HeaderCurrencyArgs* a) { order.push_back("header " + a->currencyName); };
    auto& footer = Hear<FooterArgs>(FooterEvents::EVENT_ON_REFRESH_FOOTER_UI);
    footer.onEvent = [&](FooterArgs*) { order.push_back("footer"); };

    items->GainItem(ItemNames::COIN, 50);
    EXPECT_THAT(order, ElementsAre("header item_coin"));
    // The payload carries the new total, not the change: 50 after the gain, then 30 after 20 are
    // spent.
    EXPECT_EQ(header.payloads.back().endValue, 50);
    order.clear();
    items->UseItem(ItemNames::COIN, 20);
    EXPECT_THAT(order, ElementsAre("footer", "header item_coin"));
    EXPECT_EQ(header.payloads.back().endValue, 30);
    order.clear();
    items->GainItem(ItemNames::GEM, 4);
    items->UseItem(ItemNames::GEM, 1);
    EXPECT_THAT(order, ElementsAre("header item_gem", "header item_gem"));
    order.clear();
    items->GainItem(ItemNames::ENERGY, 4);
    EXPECT_THAT(order, IsEmpty());
}

// Emptying keeps the entry and sets it to 0, and it creates none for an item that was never owned.
TEST_F(ItemSystemTest, EmptyItemZeroesOnlyOwnedItems) {
    inventory()[ItemNames::GEM] = 12;
    items->EmptyItem(ItemNames::GEM);
    items->EmptyItem(ItemNames::TROPHY);
    EXPECT_EQ(Entry(ItemNames::GEM), 0);
    EXPECT_FALSE(Entry(ItemNames::TROPHY));
}

// A cell shows the item's own icon and its count; a cell without a count label shows only the icon.
TEST_F(ItemSystemTest, AnItemCellShowsTheItemsIconAndItsCount) {
    engine::GameObject& root = engine::GameObject::CreateUI("Cells", &main->transform());
    struct Case {
        const char* item;
        int num;
        bool label;
    } cases[] = {{ItemNames::GEM, 12, true}, {ItemNames::COIN, 0, true}, {ItemNames::TROPHY, 7, false}};
    for (const Case& c : cases) {
        engine::GameObject& cell = ui::Child(root, c.item);
        auto& slot = cell.AddComponent<ItemViewSlot>();
        slot.imgItem = &ui::Panel(ui::Child(cell, "Icon"), "");
        // The label starts as "-", so a count of 0 passes only if Init really writes "0".
        if (c.label) slot.textNum = &ui::Label(cell, "Num", "-", 30);
        slot.Init(c.item, c.num, Rarity::Common);
        // The icon is checked only after some frames, and the assertion on the sprite guards the
        // dereference that follows.
        testsupport::RunFrames(3);
        ASSERT_TRUE(slot.imgItem->sprite()) << c.item;
        EXPECT_EQ(slot.imgItem->sprite()->name(), std::string(SpriteNames::ICON_PREFIX) + c.item);
        if (c.label) EXPECT_EQ(slot.textNum->text(), std::to_string(c.num)) << c.item;
    }
}

}  // namespace
