// The card collection: level-ups for coins and experience within the unit's levels, stage steps within
// the four stages and never below 0 experience, unlocks in table order and through the unlock page, and a
// save that names units the table does not know.
#include "lobby/cards/card_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/locale/localization.h"
#include "core/rules/growth_formula.h"
#include "core/save/user_data_storage.h"
#include "core/save/user_save_data.h"
#include "core/save/user_unit_data.h"
#include "lobby/cards/card_events.h"
#include "lobby/unlock/ui_unlock.h"
#include "lobby/unlock/unlock_events.h"
#include "meta/items/item_events.h"
#include "tests/meta/meta_fixture.h"
#include "tests/support/harness.h"

namespace {

// Each test edits the save records, coins or unit table directly, calls the card service, then
// reads back the records, the coins and the events it sent. The service is a component on the meta
// fixture's services object, added in SetUp once the base has made that object. Events are
// gathered by Hear from the moment of the call, so a listener has to be registered before the
// action it watches. Steps that open a page finish some frames later, which is why those tests run
// frames before they check a record or count pages.
class CardSystemTest : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        cards = &services->AddComponent<CardSystem>();
        tipsHeard = &Hear<TipArgs>(TipEvents::EVENT_TIP_ON_UI);
    }
    static UserUnitData& Units() { return *GameData::userData->userUnit; }
    // Puts a new record in place of one already held under that name. The returned pointer is
    // shared with the save's dictionary, so a test sees the service's changes through it. The name
    // is not checked against the table, which the test of unknown names relies on.
    static std::shared_ptr<UserUnit> Own(const std::string& name, int level, int stage, int exp) {
        auto unit = std::make_shared<UserUnit>(name, exp);
        unit->level = level;
        unit->stage = stage;
        (*Units().unitDict)[name] = unit;
        return unit;
    }
    // Emptied first, so the balance is exactly `coins` and not that much on top of what an earlier
    // step left.
    static void SetCoins(int coins) {
        ItemSystem::Instance()->EmptyItem(ItemNames::COIN);
        ItemSystem::Instance()->GainItem(ItemNames::COIN, coins);
    }
    std::vector<std::string> Tips() const { return TipTexts(*tipsHeard); }
    static std::string Text(const char* key) { return Localization::Get(key); }

    CardSystem* cards = nullptr;
    metatest::Heard<TipArgs>* tipsHeard = nullptr;
};

TEST_F(CardSystemTest, ACoinLevelUpNeedsTheWholeCostAndStopsAtTheMaximumLevel) {
    auto footman = Units().OnGetUnit("footman");
    // The price of the step from level 1 to 2, taken from the same formula and table row, so the
    // test follows a change of either.
    const int cost = GrowthFormula::GetCostByLevel(GameData::AllUnit().at("footman")->costUpgrade, 1);
    cards->OnSelectCard("footman");

    // One coin short must change nothing: no level, and no part of the price taken.
    SetCoins(cost - 1);
    cards->OnUpgradeUnit({});
    EXPECT_EQ(footman->level, 1);
    EXPECT_EQ(Coins(), cost - 1);
    EXPECT_EQ(Tips(), std::vector<std::string>{Text(ItemTexts::TIP_NOT_ENOUGH)}) << "the item service's shortage tip";

    SetCoins(cost);
    bool called = false;
    cards->OnUpgradeUnit([&] { called = true; });
    EXPECT_EQ(footman->level, 2);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(called);

    // With a million coins the price cannot be the reason for the refusal, so the maximum level
    // must be. The untouched balance shows that nothing is charged for a refused step.
    footman->level = GameData::AllUnit().at("footman")->maxLevel;
    SetCoins(1'000'000);
    cards->OnUpgradeUnit({});
    EXPECT_EQ(footman->level, GameData::AllUnit().at("footman")->maxLevel);
    EXPECT_EQ(Coins(), 1'000'000);
    // Tips gather over the whole test and the shortage tip still stands first, so the newest one
    // is read.
    EXPECT_EQ(Tips().back(), Text(CardTexts::TIP_MAX_LEVEL));

    // A locked card's record is not in the save: its level-up would buy nothing.
    cards->OnSelectCard("archmage");
    cards->OnUpgradeUnit({});
    EXPECT_EQ(Coins(), 1'000'000);
}

TEST_F(CardSystemTest, ExperienceStepsAreRefusedWhenShortOrAtTheEndAndNeverLeaveExperienceBelowZero) {
    // `stageStep` chooses between the stage step and the experience level-up; a null `tip` means
    // that the step succeeds in silence.
    struct Case {
        const char* what;
        int level, stage, exp;
        bool stageStep;
        int wantLevel, wantStage, wantExp;
        const char* tip;
    };
    const int maxLevel = GameData::AllUnit().at("bowman")->maxLevel;
    // At level 1 a step takes 20: 20 becomes 0, while 19 stays 19 with a tip. The stage step is
    // priced by the level, not the stage: at level 3 and stage 1 it takes 60, so 59 is refused.
    // The two cases at an end hold 500, more than enough, so the limit alone refuses them.
    const Case cases[] = {
        {"level: exactly enough", 1, 1, 20, false, 2, 1, 0, nullptr},
        {"level: one short", 1, 1, 19, false, 1, 1, 19, CardTexts::TIP_LACK_EXP},
        {"level: at the maximum", maxLevel, 1, 500, false, maxLevel, 1, 500, CardTexts::TIP_MAX_LEVEL},
        {"stage: paid with the level's amount", 3, 1, 60, true, 3, 2, 0, nullptr},
        {"stage: one short", 3, 1, 59, true, 3, 1, 59, CardTexts::TIP_LACK_EXP},
        {"stage: the last one", 3, 4, 500, true, 3, 4, 500, CardTexts::TIP_MAX_STAGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The listener lives as long as the fixture; without this a case would also see the tips
        // of the cases before it.
        tipsHeard->payloads.clear();
        auto unit = Own("bowman", c.level, c.stage, c.exp);
        if (c.stageStep)
            cards->OnUpgradeStage(unit);
        else
            cards->OnUpgradeCard(unit);
        EXPECT_EQ(unit->level, c.wantLevel);
        EXPECT_EQ(unit->stage, c.wantStage);
        EXPECT_EQ(unit->exp, c.wantExp);
        EXPECT_GE(unit->exp, 0);
        EXPECT_EQ(Tips(), c.tip ? std::vector<std::string>{Text(c.tip)} : std::vector<std::string>{});
    }
}

TEST_F(CardSystemTest, TheEvolveStopsAtTheLastStage) {
    // 500 experience is far above the price of 20 at level 1, so the refusal comes from the stage.
    auto unit = Own("bowman", 1, 4, 500);
    cards->OnSelectCard("bowman");
    cards->OnEvolveUnit();
    testsupport::RunFrames(5);
    EXPECT_EQ(unit->stage, 4);
    EXPECT_EQ(unit->exp, 500);
    EXPECT_EQ(Tips(), std::vector<std::string>{Text(CardTexts::TIP_MAX_STAGE)});

    // The experience tells whether the second tap counted: 500 - 20 = 480 for one step, 460 for
    // two. The stage could not tell, since 4 is the end either way. No frame runs between the
    // calls, so the second one comes before the page can open.
    unit->stage = 3;
    cards->OnEvolveUnit();
    cards->OnEvolveUnit();  // a second tap while the page opens
    testsupport::RunFrames(10);
    EXPECT_EQ(unit->stage, 4);
    EXPECT_EQ(unit->exp, 480);
}

TEST_F(CardSystemTest, TheUnlockAtALevelIsTheFirstInTableOrderNotTheLowest) {
    std::string unit;
    // With no unit to unlock, the answer is false and the name stays empty.
    EXPECT_FALSE(cards->IsUnlockUnit(1, unit));
    EXPECT_EQ(unit, "");
    EXPECT_TRUE(cards->IsUnlockUnit(15, unit));
    EXPECT_EQ(unit, "spearman");
    // A later row that unlocks earlier does not come first.
    GameData::AllUnit().at("spearman")->unlockLevel = 4;
    GameData::AllUnit().at("goblin_bomber")->unlockLevel = 1;
    EXPECT_TRUE(cards->IsUnlockUnit(4, unit));
    EXPECT_EQ(unit, "spearman");
    // Owning spearman takes it out of the search. The same level 4 then gives the next fitting
    // row, elf_archer, and still not goblin_bomber with its lower unlock level of 1.
    Own("spearman", 1, 1, 0);
    EXPECT_TRUE(cards->IsUnlockUnit(4, unit));
    EXPECT_EQ(unit, "elf_archer");
}

TEST_F(CardSystemTest, UnlockingALockedUnitOpensItsPageAndAddsTheNewUnitRecordOnce) {
    auto& unlockPages = Hear<UnlockArgs>(UnlockEvents::EVENT_UNLOCK_REFRESH_UI);
    // Owned, enemy and unknown names open nothing.
    for (const char* name : {"footman", "skeleton", "nobody"}) cards->UnlockUnit(name, true);
    // An open takes effect some frames later, so a count of 0 means something only after this
    // wait.
    testsupport::RunFrames(10);
    EXPECT_EQ(unlockPages.count(), 0);

    cards->UnlockUnit("spearman", false);
    cards->UnlockUnit("spearman", false);  // asked again before the page is open
    EXPECT_FALSE(cards->IsUnitUnlocked("spearman")) << "owned once the page is open";
    ASSERT_TRUE(testsupport::RunUntil([&] { return unlockPages.count() >= 1; }, 120, "unlock page"));
    // More frames after the first page, so that a second one would have time to show up in the
    // count.
    testsupport::RunFrames(5);
    ASSERT_TRUE(cards->IsUnitUnlocked("spearman"));
    const UserUnit& record = *Units().unitDict->at("spearman");
    EXPECT_EQ(record.level, 1);
    EXPECT_EQ(record.stage, 1);
    EXPECT_EQ(record.exp, 1);
    ASSERT_EQ(unlockPages.count(), 1) << "one page for the two asks";
    EXPECT_EQ(unlockPages.payloads.front().listUnitArgs.front()->unitName, "spearman");
    EXPECT_FALSE(unlockPages.payloads.front().showFooter);
}

// The next unit is the last row of the table not owned, of any type (a boss row too), without a save; with
// every row owned nothing changes.
TEST_F(CardSystemTest, TheNextUnitIsTheLastRowNotOwnedOfAnyTypeAndIsNotSaved) {
    const auto& table = GameData::AllUnit();
    // Last in the table's own iteration order, which is the order the service is expected to walk
    // backwards.
    const std::string last = table.rbegin()->second->unitName;
    const std::string beforeLast = std::next(table.rbegin())->second->unitName;
    // If the table ended with a player's unit, the test would no longer show that the unit type is
    // ignored.
    ASSERT_NE(table.rbegin()->second->unitType, UnitType::My) << "the table ends with a boss";
    // What is compared at the end is whether a save exists, not its text.
    const bool savedBefore = UserDataStorage::ReadUserData().has_value();

    cards->OnUnlockNextUnit();
    ASSERT_TRUE(cards->IsUnitUnlocked(last));
    const UserUnit& record = *Units().unitDict->at(last);
    EXPECT_EQ(std::vector<int>({record.exp, record.level, record.stage}), std::vector<int>({1, 1, 1}));
    cards->OnUnlockNextUnit();
    EXPECT_TRUE(cards->IsUnitUnlocked(beforeLast)) << "then the row before it";
    EXPECT_EQ(UserDataStorage::ReadUserData().has_value(), savedBefore) << "nothing written";

    // Replaces all records, also the two just unlocked, with level 3. A new record starts at level
    // 1, so one written over an owned unit would show below.
    for (const auto& [name, row] : table) Own(row->unitName, 3, 2, 5);
    const size_t owned = Units().unitDict->size();
    cards->OnUnlockNextUnit();
    EXPECT_EQ(Units().unitDict->size(), owned);
    EXPECT_EQ(Units().unitDict->at(last)->level, 3) << "an owned record is left as it is";
}

TEST_F(CardSystemTest, SaveNamesTheTableDoesNotKnowAreSkipped) {
    // The unknown name is put both among the owned units and in the team, the two places where a
    // save can carry it.
    Own("retired_unit", 1, 1, 0);
    Units().selectList->push_back("retired_unit");
    auto& lists = Hear<CardListArgs>(CardEvents::EVENT_UNITCARD_OPEN);
    auto& details = Hear<CardSelectArgs>(CardEvents::EVENT_CARD_SELECT_CARD);
    // The red mark must still follow the coins, off at 0 and on at a million, with the unknown
    // record in the way.
    SetCoins(0);
    EXPECT_FALSE(cards->IsUnitRedShow());
    SetCoins(1'000'000);
    EXPECT_TRUE(cards->IsUnitRedShow());
    cards->OnRefresh();
    ASSERT_EQ(lists.count(), 1);
    for (const CardSlotInfo& slot : lists.payloads.front().listCardSlotArgs) EXPECT_NE(slot.unitName, "retired_unit");
    cards->OnSelectCard("retired_unit");
    EXPECT_EQ(details.count(), 0);
    EXPECT_EQ(cards->selectedUnitArgs, nullptr);
}

TEST_F(CardSystemTest, TheListAndTheDetailReadTheirOwnMaximumFlags) {
    // Stage 4 is the last but level 3 is not, so a flag read from the wrong one of the two shows
    // up. The amounts differ as well: the list asks for level 3's 60, the detail for stage 4's
    // amount.
    Own("bowman", 3, 4, 40);
    auto& lists = Hear<CardListArgs>(CardEvents::EVENT_UNITCARD_OPEN);
    auto& details = Hear<CardSelectArgs>(CardEvents::EVENT_CARD_SELECT_CARD);
    cards->OnRefresh();
    cards->OnSelectCard("bowman");
    ASSERT_EQ(lists.count(), 1);
    ASSERT_EQ(details.count(), 1);
    const auto& list = lists.payloads.front().listCardSlotArgs;
    auto bowman = std::find_if(list.begin(), list.end(), [](const CardSlotInfo& s) { return s.unitName == "bowman"; });
    ASSERT_NE(bowman, list.end());
    EXPECT_TRUE(bowman->isMaxLevel) << "the list's flag is the last stage";
    EXPECT_EQ(bowman->needExp, 60);
    const CardInfoArgs& info = details.payloads.front().cardInfoArgs;
    EXPECT_FALSE(info.isMaxLevel);
    EXPECT_TRUE(info.isMaxStage);
    EXPECT_EQ(info.needExp, GrowthFormula::GetExpByLevel(4)) << "the detail's experience follows the stage";
    EXPECT_FALSE(info.isPinShow) << "40 experience is short of level 3's 60";
    EXPECT_TRUE(info.isEquip);
}

}  // namespace
