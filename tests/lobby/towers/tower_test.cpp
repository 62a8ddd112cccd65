// Towers: the button's tip, experience level-ups within the unit's levels, the badge, the tower order, the
// speed text, and the page once its Init has created it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/game_data.h"
#include "core/locale/localization.h"
#include "core/rules/growth_formula.h"
#include "core/save/user_save_data.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "lobby/cards/card_events.h"
#include "lobby/cards/card_views.h"
#include "lobby/towers/tower_card_view.h"
#include "lobby/towers/tower_system.h"
#include "lobby/towers/tower_texts.h"
#include "lobby/towers/tower_view_info.h"
#include "lobby/towers/ui_tower.h"
#include "meta/tips/tip_events.h"
#include "tests/lobby/lobby_fixture.h"
#include "tests/meta/meta_fixture.h"
#include "tests/support/ui_driver.h"
#include "ui/common/ui_build.h"
#include "ui/shell/home_navigation.h"
#include "ui/widgets/sliced_bar.h"

namespace {

// Only the name and the type are filled in and the other fields keep their defaults, so use these
// rows only where nothing else is read.
std::shared_ptr<UnitArgs> Row(const std::string& name, UnitType type = UnitType::My) {
    auto row = std::make_shared<UnitArgs>();
    row->unitName = name;
    row->unitType = type;
    return row;
}

TEST(TowerRules, RowsOutsideTheTowerOrderComeFirstThenTheOrder) {
    const auto& order = GrowthFormula::TowerList();
    // An ASSERT and not an EXPECT, because order[2] is indexed below and a shorter list must end
    // the test here.
    ASSERT_GE(order.size(), 3u);
    // The rows come in mixed on purpose: order[2] stands before order[0], and order[1] has no row
    // at all. The enemy row is dropped, "footman" and "bowman" keep their input order, then
    // order[0] and order[2] follow in list order with no gap for the absent one. This holds only
    // while neither of those two units is in TowerList.
    std::vector<std::shared_ptr<UnitArgs>> rows = {Row(order[2]), Row("footman"), Row(order[0]),
                                                   Row("skeleton", UnitType::Enemy), Row("bowman")};
    std::vector<std::string> names;
    for (const auto& row : TowerSystem::Arrange(rows)) names.push_back(row->unitName);
    EXPECT_EQ(names, (std::vector<std::string>{"footman", "bowman", order[0], order[2]}));
}

TEST(TowerRules, TheSpeedIsTheInverseOfTheAttackInterval) {
    // 1 / 0.5 gives 2, printed without decimals, and 1 / 0.4 gives 2.5.
    EXPECT_EQ(TowerViewInfo::SpeedText(0.5f), "2");
    EXPECT_EQ(TowerViewInfo::SpeedText(0.4f), "2.5");
    EXPECT_EQ(TowerViewInfo::SpeedText(0), "-") << "no interval: no infinite speed";
}

class TowerSystemTest : public metatest::MetaTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first, since the system is added to its services. The tip
        // listener is in place before a test body acts, so its count starts from nothing.
        MetaTest::SetUp();
        towers = &services->AddComponent<TowerSystem>();
        tipsHeard = &Hear<TipArgs>(TipEvents::EVENT_TIP_ON_UI);
    }
    // Puts the unit into the user's dictionary, replacing an entry of the same name, and returns
    // the same object. A test can therefore change level or exp through the returned pointer and
    // the system sees it without a second insert.
    static std::shared_ptr<UserUnit> Own(const std::string& name, int level, int exp) {
        auto unit = std::make_shared<UserUnit>(name, exp);
        unit->level = level;
        (*GameData::userData->userUnit->unitDict)[name] = unit;
        return unit;
    }
    TowerSystem* towers = nullptr;
    metatest::Heard<TipArgs>* tipsHeard = nullptr;
};

TEST_F(TowerSystemTest, TheButtonOnlyShowsTheTip) {
    // Listens before Open so that a card list sent by it would be counted; the zero below shows
    // that the tip is all that comes out.
    auto& lists = Hear<CardListArgs>(CardEvents::EVENT_TOWERCARD_OPEN);
    towers->Open();
    EXPECT_EQ(TipTexts(*tipsHeard), std::vector<std::string>{Localization::Get(TowerTexts::TIP_COMING)});
    EXPECT_EQ(lists.count(), 0);
}

TEST_F(TowerSystemTest, ALevelUpTakesTheExperienceOfTheCurrentLevelUpToTheRowsMaximum) {
    auto& selected = Hear<CardSelectArgs>(CardEvents::EVENT_TOWERCARD_SELECT_CARD);
    towers->OnSelectCard(GameData::AllUnit().at("footman"));
    // The need grows with the level: these tests meet 20 at level 1, 40 at level 2 and 100 at
    // level 5. 19 is therefore one short, and 20 is spent down to 0.
    auto footman = Own("footman", 1, 19);
    towers->OnUpgradeCard(footman);
    EXPECT_EQ(footman->level, 1) << "19 of 20";
    footman->exp = 20;
    towers->OnUpgradeCard(footman);
    EXPECT_EQ(footman->level, 2);
    EXPECT_EQ(footman->exp, 0);
    // One event comes from OnSelectCard and one from the successful upgrade; the refused call at
    // 19 sends none.
    EXPECT_EQ(selected.count(), 2) << "the detail redraws after the level-up";
    footman->level = 5;
    footman->exp = 99;
    towers->OnUpgradeCard(footman);
    EXPECT_EQ(footman->level, 5) << "level 5 needs 100";
    // 250 - 100 leaves 150, which stays on the unit for a later call.
    footman->exp = 250;
    towers->OnUpgradeCard(footman);
    EXPECT_EQ(footman->level, 6) << "one level a call";
    EXPECT_EQ(footman->exp, 150);
    const int maxLevel = GameData::AllUnit().at("footman")->maxLevel;
    // The 150 left from the last step stays in place; only the level is checked here, not what
    // happens to the experience.
    footman->level = maxLevel;
    towers->OnUpgradeCard(footman);
    EXPECT_EQ(footman->level, maxLevel) << "never past the row's maximum";
}

TEST_F(TowerSystemTest, TheBadgeIgnoresUnitsAtTheirMaximumLevel) {
    // Clears the experience of the units the user starts with, so that only the footman below can
    // light the badge.
    for (auto& [name, unit] : *GameData::userData->userUnit->unitDict) unit->exp = 0;
    EXPECT_FALSE(towers->IsTowerRedShow());
    auto footman = Own("footman", GameData::AllUnit().at("footman")->maxLevel, 1000);
    EXPECT_FALSE(towers->IsTowerRedShow());
    // The same 1000 experience now counts, because one level is left to gain. RedShow stays false
    // even then: the two methods answer separately, so don't swap one for the other.
    footman->level -= 1;
    EXPECT_TRUE(towers->IsTowerRedShow());
    EXPECT_FALSE(towers->RedShow());
}

class TowerPageTest : public lobbytest::LobbyTest {};

TEST_F(TowerPageTest, OnceCreatedThePageListsTheTowersAndATapShowsTheDetail) {
    // The footman must already be in the starting save, as indexing a missing name would give a
    // null pointer. 25 is 5 more than level 1 needs.
    StartWith([](UserSaveData& save) { (*save.userUnit->unitDict)["footman"]->exp = 25; });
    TowerSystem* towers = TowerSystem::Instance();
    ASSERT_NE(towers, nullptr);
    bool created = false;
    // The coroutine takes its values as parameters, which are kept in its frame. Captures would
    // live in the temporary lambda, which is gone once this statement ends, while Init may still
    // be waiting. The flag is a reference to the test's local, so the test waits for it before
    // going on.
    [](TowerSystem* t, bool& done) -> engine::Task<> {
        co_await t->Init();
        done = true;
    }(towers, created)
                                          .Forget();
    ASSERT_TRUE(testsupport::RunUntil([&] { return created; }, 60, "the tower page"));
    HomeNavigation::OnOpen(TowerSystem::kPageName);
    towers->OnRefresh();
    testsupport::RunFrames(30);
    UITower* page = engine::World::Get().FindObjectOfType<UITower>();
    ASSERT_NE(page, nullptr);

    std::vector<std::string> shown, expected;
    // The children are compared as a sequence, so this checks the order of the cards as well as
    // their names. Each card object bears its unit's name, which Find relies on below.
    for (engine::Transform* card : page->containerTower->children()) shown.push_back(card->gameObject().name());
    for (const auto& [name, row] : GameData::AllUnit())
        if (row->unitType == UnitType::My) expected.push_back(name);  // none is in the tower order
    EXPECT_EQ(shown, expected);

    engine::Transform* footman = page->containerTower->Find("footman");
    ASSERT_NE(footman, nullptr);
    testsupport::TapAt(testsupport::ScreenCenterOf(footman->gameObject()), 4);
    TowerViewInfo* info = page->cardViewInfo.get();
    ASSERT_TRUE(info && info->gameObject().activeSelf());
    // The text shows the raw experience, while the bar is capped: 25 / 20 would be 1.25, but the
    // anchor stops at 1.
    EXPECT_EQ(info->textExp->text(), "25/20");
    EXPECT_FLOAT_EQ(info->bar->rectBar->anchorMax.x, 1.0f) << "a full bar past the need";
    ASSERT_TRUE(info->objBtnUpgrade->activeSelf());
    testsupport::TapAt(testsupport::ScreenCenterOf(*info->objBtnUpgrade), 4);
    EXPECT_EQ((*GameData::userData->userUnit->unitDict)["footman"]->level, 2);
    // 25 - 20 leaves 5, and level 2 needs 40, so the upgrade button goes away in the same redraw.
    EXPECT_EQ(info->textExp->text(), "5/40") << "the detail redraws";
    EXPECT_FALSE(info->objBtnUpgrade->activeSelf());
}

// The selection mode: the mask and every selection cell come up, each cell's button takes taps and it pulses;
// leaving the mode hides them and stops the cells at their own size.
TEST_F(TowerPageTest, TheSelectionModeShowsTheCellsWithTheirButtonsOnAndHidesThemAgain) {
    StartWith();
    TowerSystem* towers = TowerSystem::Instance();
    bool created = false;
    [](TowerSystem* t, bool& done) -> engine::Task<> {
        co_await t->Init();
        done = true;
    }(towers, created)
                                          .Forget();
    ASSERT_TRUE(testsupport::RunUntil([&] { return created; }, 60, "the tower page"));
    // The page is not opened in this test, so the search has to include inactive objects.
    UITower* page = engine::World::Get().FindObjectOfType<UITower>(/*includeInactive=*/true);
    ASSERT_NE(page, nullptr);
    std::vector<TowerSelectViewSlot*> cells;
    for (const char* unit : {"footman", "bowman"}) {
        engine::GameObject& cell = ui::Child(*page->containerTowerSelect, unit);
        auto& slot = cell.AddComponent<TowerSelectViewSlot>();
        // The button and the label must be set before Init, which fills in the name and switches
        // the button off. The index is the vector's size before the push, so the cells get 0 and
        // 1.
        slot.button = &ui::MakeButton(cell);
        slot.textName = &ui::Label(cell, "Name", "", 30);
        slot.Init(static_cast<int>(cells.size()), *GameData::AllUnit().at(unit), UserUnit(unit, 0));
        cells.push_back(&slot);
    }
    EXPECT_EQ(cells[1]->index, 1);
    EXPECT_EQ(cells[1]->towerName, "bowman");
    EXPECT_EQ(cells[1]->textName->text(), GameData::AllUnit().at("bowman")->unitDisplayName);
    EXPECT_FALSE(cells[0]->button->interactable()) << "a new cell waits switched off";

    towers->SelectMode();
    testsupport::RunFrames(10);
    EXPECT_TRUE(page->mask->activeSelf());
    for (TowerSelectViewSlot* cell : cells) {
        EXPECT_TRUE(cell->gameObject().activeSelf());
        EXPECT_TRUE(cell->isShow);
        EXPECT_TRUE(cell->button->interactable());
        EXPECT_TRUE(engine::Tween::IsTweening(&cell->transform())) << "it pulses";
    }

    // Sent straight through the event, with no frames run before the checks: the page must leave
    // the mode within this call.
    CardListArgs off;  // isMode false
    EventManager::TriggerEvent(CardEvents::EVENT_TOWERCARD_SELECT_MODE, &off);
    EXPECT_FALSE(page->mask->activeSelf());
    for (TowerSelectViewSlot* cell : cells) {
        EXPECT_FALSE(cell->gameObject().activeSelf());
        EXPECT_FALSE(cell->isShow);
        EXPECT_FALSE(cell->button->interactable());
        EXPECT_FALSE(engine::Tween::IsTweening(&cell->transform()));
        // A pulse stopped halfway would leave the cell at an odd size, so leaving the mode must
        // also put the scale back to 1.
        EXPECT_FLOAT_EQ(cell->transform().localScale().x, 1);
    }
}

}  // namespace
