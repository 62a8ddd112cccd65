// The card page in the started game, used with the mouse: the list's order, a locked and a max-level card's
// detail, the stats (attack speed 0.5 reads 20), a bar past full, Upgrade with its coins on the header and
// a second tap during its effect that levels nothing, and the equip round trip through the save; a stale or
// short team leaves its slots hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/layout_check.h"
#include "core/assets/asset_names.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/rules/growth_formula.h"
#include "core/save/user_data_storage.h"
#include "core/save/user_save_data.h"
#include "core/save/user_unit_data.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/cards/card_system.h"
#include "lobby/cards/card_view_info.h"
#include "lobby/cards/card_views.h"
#include "lobby/cards/ui_card.h"
#include "meta/items/item_system.h"
#include "tests/lobby/lobby_fixture.h"
#include "tests/support/harness.h"
#include "tests/support/ui_driver.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/sliced_bar.h"

namespace {

// The tests go from plain data to the whole page. The sort and record tests call static functions
// of UICard on lists made by hand, and CardLinesTest wires up single views on a bare canvas.
// CardPageTest runs the started game: StartWith prepares the save, OpenPage then fills `card` and
// `info`, and the helpers read those two, so the calls must come in that order. From there a test
// selects a card by a tap or through the card service, and checks the widgets, the live save data
// and, where it matters, the stored save.
CardSlotInfo Cell(std::string name, Rarity rarity, Race race) {
    CardSlotInfo c;
    c.unitName = std::move(name);
    c.rarity = rarity;
    c.race = race;
    return c;
}

std::vector<std::string> Names(const std::vector<CardSlotInfo>& cells) {
    std::vector<std::string> names;
    for (const CardSlotInfo& c : cells) names.push_back(c.unitName);
    return names;
}

TEST(CardSort, TheFixedSevenLeadThenRarityRaceAndUnlockPlace) {
    // Unknown names and units missing from the unlock list count -1 there: before any listed unit of the
    // same rarity and race.
    std::vector<CardSlotInfo> cells = {
        Cell("paladin", Rarity::Rare, Race::Human),          Cell("night_elf", Rarity::Rare, Race::Elf),
        Cell("goblin_raider", Rarity::Common, Race::Goblin), Cell("crossbowman", Rarity::Rare, Race::Human),
        Cell("archmage", Rarity::Legendary, Race::Human),    Cell("merfolk_guard", Rarity::Common, Race::Merfolk),
        Cell("bowman", Rarity::Common, Race::Human),         Cell("elf_druid", Rarity::Rare, Race::Elf),
        Cell("tide_caller", Rarity::Rare, Race::Merfolk),    Cell("footman", Rarity::Common, Race::Human),
        Cell("rock_golem", Rarity::Epic, Race::Rockkin),     Cell("spearman", Rarity::Common, Race::Human),
    };
    // night_elf is Rare yet stands before the Common goblin_raider, because the fixed names come
    // first, whatever their rarity. The last five places show the other rules: three Rare cards,
    // then the Epic rock_golem, then the Legendary archmage. Among the Rare ones race decides, so
    // tide_caller comes before elf_druid although the input has them the other way round.
    EXPECT_EQ(
        Names(UICard::SortUnits(cells)),
        (std::vector<std::string>{"footman", "bowman", "spearman", "night_elf", "goblin_raider", "merfolk_guard",
                                  "crossbowman", "paladin", "tide_caller", "elf_druid", "rock_golem", "archmage"}));
    EXPECT_TRUE(UICard::SortUnits({}).empty());
}

class CardPageTest : public lobbytest::LobbyTest {
protected:
    /// Opens the card page by its footer tab.
    void OpenPage() {
        ASSERT_TRUE(testsupport::Tap("UI/LayerBars/UIFooter/GroupTab/Tab_Card", 30));
        card = engine::World::Get().FindObjectOfType<UICard>();
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->gameObject().activeInHierarchy());
        // Until here both pointers are null, so the helpers below can be used only once the page
        // is open.
        info = card->cardViewInfo.get();
    }
    /// The list's cell of `unitName`.
    CardViewSlot* CellOf(const std::string& unitName) const {
        // Children that are not card cells are passed over; a unit without a cell gives null,
        // which callers do not check.
        for (engine::Transform* t : card->containerCommon->children())
            if (auto* cell = t->gameObject().GetComponent<CardViewSlot>();
                cell && cell->cardSlotArgs.unitName == unitName)
                return cell;
        return nullptr;
    }
    // The container's child order is taken as the order the player sees.
    std::vector<std::string> ListOrder() const {
        std::vector<std::string> names;
        for (engine::Transform* t : card->containerCommon->children())
            if (auto* cell = t->gameObject().GetComponent<CardViewSlot>()) names.push_back(cell->cardSlotArgs.unitName);
        return names;
    }
    static void TapOn(const engine::GameObject& go, int frames = 4) {
        testsupport::TapAt(testsupport::ScreenCenterOf(go), frames);
    }
    /// Selects `unitName` through the card service, as its cell's tap does (a cell may be scrolled away).
    void Select(const std::string& unitName) {
        CardSystem::Instance()->OnSelectCard(unitName);
        testsupport::RunFrames(3);
        ASSERT_TRUE(info->gameObject().activeInHierarchy());
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    // `child` is the stat's place in the detail: 0 health, 1 attack, 3 attack speed, 4 move speed,
    // 5 range.
    std::string Stat(int child) const {
        engine::Transform* cell = info->detail_container->GetChild(child);
        return cell->Find(CardViewInfo::kDetailValue)->gameObject().GetComponentInChildren<engine::Text>()->text();
    }
    // Empty when the gain's object is switched off, so "" means that the stat shows no gain,
    // whatever text the hidden label still holds.
    std::string Gain(int child) const {
        engine::Transform* add = info->detail_container->GetChild(child)->Find(CardViewInfo::kDetailAdd);
        return add->gameObject().activeSelf() ? add->gameObject().GetComponentInChildren<engine::Text>()->text() : "";
    }
    // Emptied first, so that the amount is exact whatever the save started with.
    static void SetCoins(int coins) {
        ItemSystem::Instance()->EmptyItem(ItemNames::COIN);
        ItemSystem::Instance()->GainItem(ItemNames::COIN, coins);
    }
    static std::string HeaderCoins() { return testsupport::TextOf("UI/LayerBars/UIHeader/HubCoin/Text"); }
    static UserUnit& Unit(const std::string& name) { return *GameData::userData->userUnit->unitDict->at(name); }

    UICard* card = nullptr;
    CardViewInfo* info = nullptr;
};

TEST_F(CardPageTest, TheListShowsEveryPlayerCardInItsOrderWithLockPinAndMaxMarks) {
    StartWith([](UserSaveData& save) {
        // One card earns both marks for different reasons: the coins set below pay for level 4,
        // which gives the pin, and stage 4 gives the max mark although level 3 is not the last
        // level.
        Own(save, "spearman", 3, 4);
        (*save.userItem->userItemDict)[ItemNames::COIN] = 1000;
    });
    OpenPage();
    std::vector<std::string> order = ListOrder();
    // Stops the test before the first seven names are read from a shorter list.
    ASSERT_GE(order.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 7), UICard::FixedOrder());
    int players = 0;
    // Counts the player's own units, so the size check below fails if an enemy or boss row gets
    // into the list or a player's card is left out.
    for (const auto& [name, row] : GameData::AllUnit()) players += row->unitType == UnitType::My;
    EXPECT_EQ(static_cast<int>(order.size()), players);

    CardViewSlot& spearman = *CellOf("spearman");
    EXPECT_FALSE(Shown(spearman.lockIcon));
    EXPECT_TRUE(Shown(spearman.pin)) << "its next level is paid for";
    EXPECT_TRUE(Shown(spearman.max)) << "stage 4 is the last";
    EXPECT_EQ(spearman.textLevel->text(), "Lv.3");
    CardViewSlot& archmage = *CellOf("archmage");
    EXPECT_TRUE(Shown(archmage.lockIcon));
    EXPECT_FALSE(Shown(archmage.pin));
    EXPECT_FALSE(archmage.bar->transform().Find(CardViewSlot::kBarOwnedChild)->gameObject().activeSelf());
    EXPECT_EQ(archmage.textName->text(), "Archmage");
}

// A two-digit level's chip and a high level's gain ("+105" beside a four-digit health) fit their places.
TEST_F(CardPageTest, HighLevelsLayOutCleanlyInTheListTheTeamAndTheDetail) {
    StartWith([](UserSaveData& save) { Own(save, "footman", 20, 2); });
    OpenPage();
    // Each problem is reported as its own failure and the check goes on, so one run names all the
    // places that do not fit.
    auto check = [this](const char* what) {
        for (const autoplay::LayoutIssue& issue : autoplay::CheckLayout(card->gameObject(), "Card"))
            ADD_FAILURE() << what << ": " << issue.path << ": " << issue.problem;
    };
    check("the list");
    Select("footman");
    // The plus sign and three digits make four characters. With a shorter gain the layout check
    // after it would not try the widest text.
    EXPECT_EQ(Gain(0).size(), 4u) << "a gain of three digits";
    check("the detail");
}

TEST_F(CardPageTest, ALockedCardShowsItsUnlockLevelAndNoControls) {
    StartWith();
    OpenPage();
    Select("archmage");
    EXPECT_TRUE(Shown(info->objLock));
    // Built from the table row, so a change of the unlock level there does not break the test.
    EXPECT_EQ(info->textLock->text(),
              "Unlocks at level " + std::to_string(GameData::AllUnit().at("archmage")->unlockLevel));
    EXPECT_FALSE(Shown(info->objUpgrade));
    EXPECT_FALSE(Shown(info->objEquip));
    EXPECT_FALSE(Shown(info->objMaxLevel));
    EXPECT_FALSE(Shown(info->objBtn));
}

TEST_F(CardPageTest, AMaxLevelCardShowsItsMarkAndNoUpgradeWhateverTheCoins) {
    const int maxLevel = 20;
    StartWith([&](UserSaveData& save) {
        Own(save, "footman", maxLevel, 2);
        (*save.userItem->userItemDict)[ItemNames::COIN] = 1'000'000;
    });
    // The save was given level 20 as a constant. If the table's maximum moved, the footman would
    // be an ordinary card with an Upgrade, and this line would say why.
    ASSERT_EQ(GameData::AllUnit().at("footman")->maxLevel, maxLevel);
    OpenPage();
    Select("footman");
    EXPECT_TRUE(Shown(info->objMaxLevel));
    EXPECT_FALSE(Shown(info->objUpgrade));
    EXPECT_FALSE(Shown(info->objLock));
    EXPECT_FALSE(Shown(info->objEquip)) << "it is in the team";
    EXPECT_TRUE(Shown(info->objEquipped));
}

TEST_F(CardPageTest, StatsOfTheLevelWithTheNextLevelsGainAndABarPastFull) {
    StartWith([](UserSaveData& save) {
        Own(save, "spearman", 1, 2);
        (*save.userUnit->unitDict)["spearman"]->exp = 50;
    });
    auto& row = *GameData::AllUnit().at("spearman");
    // Changed in the loaded table before the page opens, so the detail reads the new value. The
    // speed is shown as 1 / 0.5 x 10 = 20.
    row.attackSpeed = 0.5f;
    OpenPage();
    Select("spearman");
    EXPECT_EQ(Stat(0), std::to_string(row.maxHealth)) << "health at level 1";
    EXPECT_EQ(Stat(1), std::to_string(static_cast<int>(row.attack)));
    // The difference is taken first and cut to a whole number afterwards. With attacks of 10.8 and
    // 12.6 the gain is 1.8 and reads "+1", while cutting each one first would give 12 - 10 = 2.
    float gain = GrowthFormula::GetPawnAtkByLevel(2, row.attack) - GrowthFormula::GetPawnAtkByLevel(1, row.attack);
    EXPECT_EQ(Gain(1), "+" + std::to_string(static_cast<int>(gain)));
    EXPECT_EQ(Stat(3), "20") << "1 / 0.5 x 10";
    // Attack speed does not grow with the level, so its gain stays hidden.
    EXPECT_EQ(Gain(3), "");
    // Move speed and range are shown times ten and without decimals: 1.5 reads 15.
    EXPECT_EQ(Stat(4), std::to_string(static_cast<int>(row.baseMoveSpeed * 10)));
    EXPECT_EQ(Stat(5), std::to_string(static_cast<int>(row.range * 10)));
    EXPECT_EQ(info->evolve_bar_text->text(), "50/40") << "against the experience of stage 2";
    // 50 / 40 is 1.25, but the bar's right anchor stops at 1, so the fill does not run past its
    // frame while the text keeps the true numbers.
    EXPECT_FLOAT_EQ(info->evolve_bar->rectBar->anchorMax.x, 1);
    EXPECT_EQ(info->info_race->text(), "HUMAN");
    EXPECT_EQ(info->info_type->text(), "LANCER");
}

TEST_F(CardPageTest, UpgradeLevelsOnceForItsCoinsAndATapDuringItsEffectLevelsNothing) {
    const int cost = GrowthFormula::GetCostByLevel(GameData::AllUnit().at("footman")->costUpgrade, 1);
    // Five coins over the price: one upgrade leaves 5, which shows the exact amount paid, and 5 is
    // too little for the next level, so the button must change to its short state.
    StartWith([&](UserSaveData& save) { (*save.userItem->userItemDict)[ItemNames::COIN] = cost + 5; });
    OpenPage();
    TapOn(card->containerSelect->GetChild(0)->gameObject());  // the team's footman
    ASSERT_TRUE(info->gameObject().activeInHierarchy());
    // The same button object is used for the whole test, as the page updates it in place after a
    // level-up.
    engine::GameObject& upgrade = info->objUpgrade->transform().Find("BtnUpgrade")->gameObject();
    EXPECT_TRUE(upgrade.transform().Find(CardViewInfo::kUpgradeEnough)->gameObject().activeSelf());
    EXPECT_FALSE(upgrade.transform().Find(CardViewInfo::kUpgradeShort)->gameObject().activeSelf());
    TapOn(upgrade);
    EXPECT_EQ(Unit("footman").level, 2);
    EXPECT_EQ(ItemSystem::Instance()->GetItemNum(ItemNames::COIN), 5);
    EXPECT_EQ(HeaderCoins(), "5");
    EXPECT_TRUE(info->IsLevelUpShown());
    EXPECT_EQ(info->info_level->text(), "Level 2");
    EXPECT_TRUE(upgrade.transform().Find(CardViewInfo::kUpgradeShort)->gameObject().activeSelf());
    EXPECT_FALSE(upgrade.transform().Find(CardViewInfo::kUpgradeEnough)->gameObject().activeSelf());

    // Enough coins for many levels, so the taps that follow can be refused only because the effect
    // is still showing.
    SetCoins(1'000'000);
    TapOn(upgrade);
    TapOn(upgrade);
    EXPECT_EQ(Unit("footman").level, 2) << "taps during the level-up's effect";
    // Once the effect is gone the same tap must work again; level 3 then proves that the block
    // ends and that neither blocked tap was kept for later.
    ASSERT_TRUE(testsupport::RunUntil([&] { return !info->IsLevelUpShown(); }, 120, "the effect ends"));
    TapOn(upgrade);
    EXPECT_EQ(Unit("footman").level, 3);
    // Read back from storage and parsed, not taken from the live data, so it shows that the level
    // was really written.
    std::optional<std::string> text = UserDataStorage::ReadUserData();
    ASSERT_TRUE(text);
    EXPECT_EQ(UserDataStorage::FromJsonText(*text).data->userUnit->OnGetUnit("footman")->level, 3) << "saved";
}

TEST_F(CardPageTest, EquipPutsTheCardInTheTappedSlotThroughTheSave) {
    StartWith([](UserSaveData& save) { Own(save, "spearman", 2, 1); });
    OpenPage();
    TapOn(CellOf("spearman")->gameObject());
    ASSERT_TRUE(Shown(info->objEquip));
    // Equip does not change the team yet: it closes the detail and puts the page in equip mode,
    // where the next tap on a slot chooses the place.
    TapOn(*info->objEquip);
    EXPECT_FALSE(info->gameObject().activeInHierarchy());
    ASSERT_TRUE(Shown(card->mask));
    EXPECT_EQ(card->textEquipHint->text(), "Tap a team slot to put Spearman there");
    auto* slot1 = card->containerSelect->GetChild(1)->gameObject().GetComponent<CardSelectViewSlot>();
    EXPECT_TRUE(slot1->isShow);
    // Some frames into the pulse, where the scale is away from its resting value of 1.
    testsupport::RunFrames(15);
    EXPECT_NE(slot1->transform().localScale().x, 1) << "the slots pulse";

    TapOn(slot1->gameObject());
    EXPECT_FALSE(Shown(card->mask));
    // Looked up again, because the page may have built its slots anew when the team changed, and
    // the old pointer would then be stale.
    slot1 = card->containerSelect->GetChild(1)->gameObject().GetComponent<CardSelectViewSlot>();
    EXPECT_FALSE(slot1->isShow);
    // Ending equip mode must stop the pulse and also put the scale back to exactly 1, not leave it
    // where the pulse was.
    EXPECT_EQ(slot1->transform().localScale().x, 1);
    EXPECT_EQ(slot1->unitName, "spearman");
    EXPECT_EQ(slot1->textLevel->text(), "Lv.2");
    std::optional<std::string> text = UserDataStorage::ReadUserData();
    ASSERT_TRUE(text);
    // Just the tapped place, index 1, changes; footman and acolyte keep theirs.
    EXPECT_EQ(*UserDataStorage::FromJsonText(*text).data->userUnit->selectList,
              (std::vector<std::string>{"footman", "spearman", "acolyte"}));

    // Outside equip mode a slot shows its card; a tap on the shade ends equip mode without equipping.
    TapOn(slot1->gameObject());
    EXPECT_TRUE(info->gameObject().activeInHierarchy());
    EXPECT_EQ(info->info_name->text(), "Spearman");
    TapOn(*info->objEquipped);
    EXPECT_TRUE(info->gameObject().activeInHierarchy()) << "an equipped card has no Equip";
    CardSystem::Instance()->OnSelectCard("acolyte");
    // Called directly, since acolyte is already in the team and its detail has no Equip button to
    // tap.
    info->OnEquip();
    testsupport::RunFrames(2);
    ASSERT_TRUE(Shown(card->mask));
    // A point on the shade beside the slots: the mode ends, and the first slot still holds
    // footman.
    testsupport::TapAt({540, 500}, 4);
    EXPECT_FALSE(Shown(card->mask));
    EXPECT_EQ(GameData::userData->userUnit->selectList->at(0), "footman");
}

TEST_F(CardPageTest, AShortOrStaleTeamLeavesItsSlotsHidden) {
    // Three slots, three cases: bowman is known and shown, the second name is not in the table,
    // and the third slot has no entry at all.
    StartWith([](UserSaveData& save) { *save.userUnit->selectList = {"bowman", "no_such_unit"}; });
    OpenPage();
    auto shown = [&](int i) { return card->containerSelect->GetChild(i)->gameObject().activeSelf(); };
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(2));
    EXPECT_EQ(card->containerSelect->GetChild(0)->gameObject().GetComponent<CardSelectViewSlot>()->unitName, "bowman");
}

// ---------------------------------------------------------------- small views no page fills yet

class CardLinesTest : public testsupport::EngineTest {
protected:
    // A bare engine without the game's pages or save. The base set-up comes first, since the root
    // object is created in the world it prepares; the canvas is there for the views built under
    // it.
    void SetUp() override {
        EngineTest::SetUp();
        root = &engine::GameObject::CreateUI("UI");
        root->AddComponent<engine::Canvas>();
    }
    engine::GameObject* root = nullptr;
};

TEST_F(CardLinesTest, ASkillLineShowsIndexPlusOneStarsItsTextAndItsLock) {
    auto& line = ui::Child(*root, "Skill").AddComponent<CardViewSkillSlot>();
    engine::GameObject& stars = ui::Child(line.gameObject(), "Stars");
    for (int i = 0; i < 4; ++i) ui::Child(stars, "Star" + std::to_string(i));
    // A page would normally fill these fields; here they are set by hand, and before SetSkill,
    // which works through them.
    line.starContainer = &stars.transform();
    line.textDesc = &ui::Label(line.gameObject(), "Desc", "", 30);
    line.objLock = &ui::Child(line.gameObject(), "Lock");
    line.objUnlock = &ui::Child(line.gameObject(), "Unlock");
    struct Case {
        int index;
        bool isLock;
        std::vector<bool> stars;
    } cases[] = {
        {0, true, {true, false, false, false}},
        {2, false, {true, true, true, false}},
        {3, false, {true, true, true, true}},
        {9, true, {true, true, true, true}},       // more than the stars there are: all of them
        {-1, false, {false, false, false, false}},  // no skill level: no star
    };
    // One line object goes through all the cases, so a star has to be switched off as well as on:
    // index 9 lights all four, and -1 right after it must clear them.
    for (const Case& c : cases) {
        line.SetSkill(c.index, "skill " + std::to_string(c.index), c.isLock);
        std::vector<bool> shown;
        for (int i = 0; i < 4; ++i) shown.push_back(stars.transform().GetChild(i)->gameObject().activeSelf());
        // Star i is lit when i is at most the index: 2 lights stars 0, 1 and 2 and leaves star 3
        // dark.
        EXPECT_EQ(shown, c.stars) << c.index;
        EXPECT_EQ(line.textDesc->text(), "skill " + std::to_string(c.index));
        EXPECT_EQ(line.objLock->activeSelf(), c.isLock) << c.index;
        EXPECT_EQ(line.objUnlock->activeSelf(), !c.isLock) << c.index;
    }
}

TEST_F(CardLinesTest, AStatLineShowsItsIconItsValueAndTheNextLevels) {
    auto& line = ui::Child(*root, "Stat").AddComponent<CardViewInfoStatusSlot>();
    line.icon = &ui::Panel(ui::Child(line.gameObject(), "Icon"), "");
    line.textValue = &ui::Label(line.gameObject(), "Value", "", 30);
    line.textValueNextLevel = &ui::Label(line.gameObject(), "Next", "", 30);
    // A negative next value keeps its minus sign and gets no plus, so -3 reads "-3". The icon's
    // sprite name is the common prefix followed by the stat's name.
    line.Init(CardStatusInfo{"attack", 12, -3});
    EXPECT_EQ(line.textValue->text(), "12");
    EXPECT_EQ(line.textValueNextLevel->text(), "-3");
    // Checked before its name is read, because the next line goes through the sprite.
    ASSERT_TRUE(line.icon->sprite());
    EXPECT_EQ(line.icon->sprite()->name(), std::string(SpriteNames::ICON_PREFIX) + "attack");
}

TEST(CardRecords, FindingAUnitsRecordInAListGivesANewRecordWhenItIsNotThere) {
    // The null entry in front must be skipped, and the two footman records differ in experience, 7
    // and 99, so the result tells which one was taken.
    auto footman = std::make_shared<UserUnit>("footman", 7);
    footman->level = 4;
    const std::vector<std::shared_ptr<UserUnit>> list = {nullptr, std::make_shared<UserUnit>("bowman", 2), footman,
                                                         std::make_shared<UserUnit>("footman", 99)};
    UserUnit found = UICard::FindUnitData("footman", list);
    EXPECT_EQ(std::vector<int>({found.exp, found.level}), std::vector<int>({7, 4})) << "the first of that name";
    // The new record carries the name asked for, with no experience, at level 1 and stage 1. The
    // result is held by value and the list is const, so it does not gain an entry.
    UserUnit missing = UICard::FindUnitData("archmage", list);
    EXPECT_EQ(missing.unitName, "archmage");
    EXPECT_EQ(std::vector<int>({missing.exp, missing.level, missing.stage}), std::vector<int>({0, 1, 1}));
}

}  // namespace
