// The lobby's formation grid in the started game, driven by the mouse: cells and their coordinates,
// placing and the one-cell-per-unit rule, the race bonds, dragging onto every kind of target, removing,
// and a save that names units the player does not own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/data/buff_data.h"
#include "core/data/game_data.h"
#include "core/rules/growth_formula.h"
#include "engine/input/finger.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/grid/ui_lobby_bond.h"
#include "lobby/grid/ui_lobby_info.h"
#include "lobby/grid/ui_lobby_select.h"
#include "lobby/input/input_control.h"
#include "meta/tips/tip_events.h"
#include "tests/lobby/lobby_fixture.h"
#include "tests/support/log_recorder.h"
#include "ui/common/ui_build.h"
#include "ui/shell/ui_main.h"

namespace {

using lobbytest::LobbyTest;

class FormationGridTest : public LobbyTest {
protected:
    /// Bowman, acolyte and footman are the starters (Human); two elves and a goblin are owned as well.
    void StartWithUnits(const SaveEdit& more = {}) {
        StartWith([&](UserSaveData& save) {
            Own(save, "elf_archer");
            Own(save, "night_elf");
            Own(save, "goblin_bomber");
            if (more) more(save);
        });
    }
    void Put(int x, int y, const std::string& name) {
        grid->SelectCreateCard(x, y, GameData::AllUnit().at(name), GameData::userData->userUnit->unitDict->at(name));
    }
    /// The bond slots shown: race and its text, in order.
    std::vector<std::string> Bonds() const {
        std::vector<std::string> out;
        for (engine::Transform* child : grid->uILobbyBond->transform().children())
            if (auto* slot = child->gameObject().GetComponent<UILobbyBondSlot>();
                slot && child->gameObject().activeSelf())
                out.push_back(std::string(EnumName(slot->race)) + (slot->objUnlock->activeSelf() ? "+" : "-"));
        return out;
    }
    bool InfoShown() const { return grid->uILobbyInfo->gameObject().activeSelf(); }
    bool SelectShown() const { return grid->uILobbySelect->gameObject().activeSelf(); }
};

TEST_F(FormationGridTest, CellsTakeTheirPlaceFromTheirIndexAndAFreshSaveShowsNothing) {
    StartWith();
    ASSERT_EQ(grid->gridSlots.size(), 12u);
    EXPECT_EQ(grid->gridSlots[7]->x, 3);
    EXPECT_EQ(grid->gridSlots[7]->y, 1);
    EXPECT_EQ(grid->GetGridSlot(4, 0), nullptr);
    EXPECT_EQ(grid->GetGridSlot(0, -1), nullptr);
    // Index order reads the grid left to right, top to bottom.
    EXPECT_LT(CellPoint(0, 0).x, CellPoint(1, 0).x);
    EXPECT_GT(CellPoint(0, 0).y, CellPoint(0, 1).y);

    EXPECT_EQ(grid->cardTransform->childCount(), 0);
    EXPECT_TRUE(GameData::raceBuffDict.empty());
    EXPECT_THAT(Bonds(), ::testing::IsEmpty());
    for (const auto& cell : grid->gridSlots) EXPECT_FALSE(cell->isLocked) << "every cell of a new save is open";
}

TEST_F(FormationGridTest, ThreeOfARaceMakeABondTwoDoNotAndTheLargerRaceComesFirst) {
    StartWithUnits();
    Put(0, 0, "elf_archer");
    Put(1, 0, "night_elf");
    Put(2, 0, "footman");
    EXPECT_THAT(Bonds(), ::testing::ElementsAre("Elf-", "Human-"));
    Put(3, 0, "bowman");
    Put(0, 1, "acolyte");
    EXPECT_THAT(Bonds(), ::testing::ElementsAre("Human+", "Elf-"));
    EXPECT_EQ(GameData::raceBuffDict.at(Race::Human), 3);
    // The bond's buff reaches the Human cells only (a Self bond), and the cells show it.
    auto hasBond = [](int x, int y) {
        for (const auto& buff : GameData::buffArgsData[x][y])
            if (buff->buffName == "bond_human") return true;
        return false;
    };
    EXPECT_TRUE(hasBond(2, 0));
    EXPECT_FALSE(hasBond(0, 0));
    EXPECT_THAT(CellAt(2, 0).buffText->text(), ::testing::HasSubstr("HP+"));
}

TEST_F(FormationGridTest, AUnitChosenForASecondCellLeavesTheFirst) {
    StartWithUnits();
    Put(0, 0, "footman");
    Put(1, 1, "bowman");
    Put(1, 1, "footman");
    EXPECT_EQ(Formation(), ". . . . | . footman . . | . . . .");
    testsupport::RunFrames(2);
    EXPECT_EQ(grid->cardTransform->childCount(), 1) << "the replaced card and the moved one's old view are gone";
    EXPECT_EQ(CardOn(1, 1), "footman");
}

TEST_F(FormationGridTest, DroppingACardSwapsMovesOrReturnsItByTheCellUnderTheFinger) {
    StartWithUnits([](UserSaveData& save) {
        Place(save, 0, 0, "footman");
        Place(save, 1, 0, "bowman");
        Lock(save, 3, 2);
    });
    ASSERT_EQ(Formation(), "footman bowman . . | . . . . | . . . .");

    DragCell(0, 0, 1, 0);  // onto a card: the two swap, both cells saved
    EXPECT_EQ(Formation(), "bowman footman . . | . . . . | . . . .");
    EXPECT_EQ(SavedFormation(), Formation());
    EXPECT_EQ(CardOn(0, 0), "bowman");

    DragCell(1, 0, 2, 1);  // onto an empty open cell: it moves, its cell empties
    EXPECT_EQ(Formation(), "bowman . . . | . . footman . | . . . .");

    DragCell(2, 1, 3, 2);  // onto a locked cell: back home
    EXPECT_EQ(Formation(), "bowman . . . | . . footman . | . . . .");

    DragTo(2, 1, {540, 1600});  // outside the grid: back home
    EXPECT_EQ(Formation(), "bowman . . . | . . footman . | . . . .");
    testsupport::RunFrames(10);
    engine::Vec3 card = CellAt(2, 1).cardObject->transform().position();
    engine::Vec3 cell = CellAt(2, 1).transform().position();
    EXPECT_NEAR(card.x, cell.x, 0.5f);
    EXPECT_NEAR(card.y, cell.y, 0.5f);

    DragTo(2, 1, CellPoint(2, 1) + engine::Vec2{30, 20});  // moved, then released over its own cell
    EXPECT_EQ(Formation(), "bowman . . . | . . footman . | . . . .");
    EXPECT_FALSE(InfoShown()) << "a drag back is no tap";

    TapCell(2, 1);  // a tap on a card: its detail, nothing moves
    EXPECT_TRUE(InfoShown());
    EXPECT_EQ(Formation(), "bowman . . . | . . footman . | . . . .");
}

TEST_F(FormationGridTest, TapsOpenTheSelectorOnAnEmptyCellAndALockedCellOnlyAnswersWithATip) {
    StartWithUnits([](UserSaveData& save) { Lock(save, 3, 2); });
    auto& tips = Record<TipArgs>(TipEvents::EVENT_TIP_ON_UI);
    TapCell(3, 2);
    EXPECT_EQ(tips.count, 1);
    EXPECT_FALSE(SelectShown());
    EXPECT_TRUE(CellAt(3, 2).lockIcon->activeSelf());

    TapCell(1, 2);
    ASSERT_TRUE(SelectShown());
    testsupport::RunFrames(2);
    // Best first: the rares, then the commons, each in the save's order.
    std::vector<std::string> listed;
    for (engine::Transform* item : grid->uILobbySelect->conster->children())
        listed.push_back(item->gameObject().GetComponent<UILobbyInfoSlot>()->unitData->unitName);
    EXPECT_THAT(listed,
                ::testing::ElementsAre("elf_archer", "night_elf", "goblin_bomber", "footman", "bowman", "acolyte"));
    for (engine::Transform* item : grid->uILobbySelect->conster->children())
        if (item->gameObject().name() == "Item_night_elf") TapObject(*item);
    EXPECT_FALSE(SelectShown());
    EXPECT_EQ(lobbygrid::Cell(1, 2), "night_elf");
}

TEST_F(FormationGridTest, RemovingFromTheDetailEmptiesTheCellInTheSaveAndUpdatesTheBonds) {
    StartWithUnits([](UserSaveData& save) {
        Place(save, 0, 0, "footman");
        Place(save, 1, 0, "bowman");
        Place(save, 2, 0, "acolyte");
    });
    EXPECT_THAT(Bonds(), ::testing::ElementsAre("Human+"));
    TapCell(1, 0);
    ASSERT_TRUE(InfoShown());
    grid->uILobbyInfo->OnClickRemove();
    testsupport::RunFrames(2);
    EXPECT_FALSE(InfoShown());
    EXPECT_EQ(Formation(), "footman . acolyte . | . . . . | . . . .");
    EXPECT_EQ(CardOn(1, 0), "");
    EXPECT_EQ(grid->cardTransform->childCount(), 2);
    EXPECT_THAT(Bonds(), ::testing::ElementsAre("Human-"));
    EXPECT_EQ(SavedFormation(), "footman . acolyte . | . . . . | . . . .") << "the change is on the disk";
}

TEST_F(FormationGridTest, AStaleSaveShowsNoCardForUnknownOrUnownedUnitsAndTheRebuildWritesNothing) {
    StartWith([](UserSaveData& save) {
        Place(save, 0, 0, "footman");
        Place(save, 1, 0, "retired_unit");  // not in the unit table
        Place(save, 2, 0, "paladin");       // in the table, not owned
        Place(save, 3, 0, "bowman");
        Place(save, 0, 1, "acolyte");
    });
    EXPECT_EQ(CardOn(1, 0), "");
    EXPECT_EQ(CardOn(2, 0), "");
    EXPECT_EQ(GameData::raceBuffDict.at(Race::Human), 3) << "the paladin counts for no bond";
    EXPECT_EQ(Formation(), "footman retired_unit paladin bowman | acolyte . . . | . . . .") << "kept as it is";

    testsupport::LogRecorder log;
    grid->Init();
    grid->Init();
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "saving the game"), 0);
    EXPECT_EQ(CardOn(0, 0), "footman");

    TapCell(2, 0);  // an open cell showing no card: the selector, to put an owned unit there
    EXPECT_TRUE(SelectShown());
}

TEST_F(FormationGridTest, ASecondFingerChangesNothingAndALostFingerSendsTheCardHome) {
    StartWithUnits([](UserSaveData& save) { Place(save, 0, 0, "footman"); });
    engine::Vec2 from = CellPoint(0, 0);
    engine::Input::InjectFingerDown(0, from);
    engine::Input::InjectFingerMove(0, from + engine::Vec2{40, -60}, 1);
    engine::Input::InjectFingerDown(3, CellPoint(2, 2), 2);
    engine::Input::InjectFingerUp(3, CellPoint(2, 2), 3);
    testsupport::RunFrames(6);
    EXPECT_EQ(InputControl::Instance()->selectingCardSlot.get(), CellAt(0, 0).cardObject.get());
    EXPECT_FALSE(SelectShown()) << "the second finger's tap did nothing";

    engine::Input::InjectFingerCancel(0);
    testsupport::RunFrames(12);
    EXPECT_EQ(InputControl::Instance()->selectingCardSlot.get(), nullptr);
    engine::Vec3 card = CellAt(0, 0).cardObject->transform().position();
    EXPECT_NEAR(card.x, CellAt(0, 0).transform().position().x, 0.5f);
    EXPECT_EQ(Formation(), "footman . . . | . . . . | . . . .");

    DragCell(0, 0, 1, 1);  // the next finger drags as usual
    EXPECT_EQ(Formation(), ". . . . | . footman . . | . . . .");
}

TEST_F(FormationGridTest, APickedUpCardIsDrawnOverTheOtherCards) {
    StartWithUnits([](UserSaveData& save) {
        Place(save, 0, 0, "footman");
        Place(save, 1, 0, "bowman");
        Place(save, 2, 0, "acolyte");
    });
    engine::Transform& card = CellAt(0, 0).cardObject->transform();
    const int last = grid->cardTransform->childCount() - 1;
    ASSERT_LT(card.GetSiblingIndex(), last);
    engine::Input::InjectFingerDown(0, CellPoint(0, 0));
    testsupport::RunFrames(2);
    EXPECT_EQ(card.GetSiblingIndex(), last);
    engine::Input::InjectFingerMove(0, CellPoint(1, 0), 1);
    engine::Input::InjectFingerUp(0, CellPoint(1, 0), 2);
    testsupport::RunFrames(12);
    EXPECT_EQ(Formation(), "bowman footman acolyte . | . . . . | . . . .");
}

// A panel over a cell hides it from the press (nothing is picked up through it), but not from the drop: a card
// released over the panel still lands on the cell below.
TEST_F(FormationGridTest, UIOverACellHidesItFromThePressButNotFromTheDrop) {
    StartWithUnits([](UserSaveData& save) {
        Place(save, 0, 0, "footman");
        Place(save, 1, 1, "bowman");
    });
    engine::GameObject& cover = ui::Child(*UIMain::Instance()->Layer(UIMain::kLayerPopup), "Cover");
    ui::Panel(cover, "", engine::Color::white(), /*raycastTarget=*/true);
    ui::Place(cover, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    cover.transform().SetPosition(CellAt(1, 1).transform().position());
    testsupport::RunFrames(1);

    InputControl& input = *InputControl::Instance();
    const engine::Vec2 covered = CellPoint(1, 1);
    UILobbyGridSlot* cell = nullptr;
    UILobbyCardSlot* card = nullptr;
    EXPECT_FALSE(input.Raycast(covered, cell));
    EXPECT_EQ(cell, nullptr);
    EXPECT_FALSE(input.Raycast(covered, card));
    ASSERT_TRUE(input.RaycastAll(covered, cell));
    EXPECT_EQ(cell, &CellAt(1, 1));
    EXPECT_TRUE(input.Raycast(CellPoint(0, 0), card)) << "an uncovered cell's card is found";

    DragCell(1, 1, 2, 2);
    EXPECT_EQ(Formation(), "footman . . . | . bowman . . | . . . .") << "the covered card stays";
    DragCell(0, 0, 1, 1);
    EXPECT_EQ(Formation(), "bowman . . . | . footman . . | . . . .") << "dropped over the panel: a swap";
    EXPECT_EQ(SavedFormation(), Formation());
}

// A card's buff marks: one per stat of a buff, and one per (name part before '_', stat) over all the buffs; a
// negative value points down, zero or more up. The card shows as many as it has places for.
TEST_F(FormationGridTest, ACardShowsOneBuffMarkPerStatAndNamePartUpOrDown) {
    StartWithUnits([](UserSaveData& save) { Place(save, 0, 0, "footman"); });
    auto buff = [](std::string name, std::vector<BuffArgsStats> stats) {
        auto b = std::make_shared<BuffData>();
        b->buffName = std::move(name);
        b->buffArgsStatsList = std::move(stats);
        return b;
    };
    using S = PropertyStats;
    const std::vector<std::shared_ptr<BuffData>> buffs = {
        buff("aura_fire", {{S::Health, 3}, {S::Health, 5}, {S::Attack, -2}}),  // health once for this buff
        buff("aura_ice", {{S::Health, 1}, {S::Speed, 0}}),                    // health already shown for "aura"
        nullptr,
        buff("rage", {{S::Health, -1}}),  // another name part: its own mark
        buff("shield", {{S::Size, 4}}),
    };
    const std::vector<std::string> expected = {"buff_up_health", "buff_down_attack", "buff_up_speed",
                                               "buff_down_health", "buff_up_size"};
    EXPECT_EQ(UILobbyCardSlot::BuffIconNames(buffs), expected);

    UILobbyCardSlot& card = *CellAt(0, 0).cardObject;
    card.SetBuff(buffs);
    testsupport::RunFrames(3);
    ASSERT_EQ(card.buffContainer->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& mark = card.buffContainer->GetChild(i)->gameObject();
        ASSERT_TRUE(mark.activeSelf()) << i;
        EXPECT_EQ(mark.GetComponent<engine::Image>()->sprite()->name(), "icon_" + expected[static_cast<size_t>(i)]);
    }
    card.SetBuff({buffs[3]});
    std::vector<bool> shown;
    for (int i = 0; i < 4; ++i) shown.push_back(card.buffContainer->GetChild(i)->gameObject().activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false}));
}

TEST_F(FormationGridTest, AHoveringCardLightsTheCellsItsBuffsWouldReachAndAPlacementFlashesThemForASecond) {
    StartWithUnits([](UserSaveData& save) {
        Place(save, 0, 0, "bowman");   // volley: every cell
        Place(save, 1, 0, "footman");  // shield wall: the cells left and right
        Lock(save, 3, 2);
    });
    auto lit = [this] {
        std::string out;
        for (const auto& cell : grid->gridSlots) out += cell->vfxMove->activeSelf() ? '#' : '.';
        return out;
    };
    grid->MoveOnVfx(CellAt(0, 0).cardObject.get(), 2, 1);
    EXPECT_EQ(lit(), "###########.") << "all cells but the locked one";
    EXPECT_TRUE(CellAt(2, 1).vfxSelect->activeSelf());
    grid->MoveOnVfx(CellAt(1, 0).cardObject.get(), 3, 1);
    EXPECT_EQ(lit(), "......#.....") << "left of x = 3 only: its right is off the grid";
    EXPECT_FALSE(CellAt(2, 1).vfxSelect->activeSelf());
    grid->CloseAllVfx();
    EXPECT_EQ(lit(), "............");

    // Two placements within the second: the flash lasts a second after the second one.
    UILobbyGridSlot& left = CellAt(0, 0);
    grid->OnPlaceVfx(1, 0);
    testsupport::RunFrames(36);  // 0.6 s
    grid->OnPlaceVfx(1, 0);
    testsupport::RunFrames(48);  // 1.4 s after the first
    EXPECT_TRUE(left.vfxPlace->activeSelf());
    testsupport::RunFrames(18);  // 1.1 s after the second
    EXPECT_FALSE(left.vfxPlace->activeSelf());
}

// ---------------------------------------------------------------- the card detail and the selector

std::shared_ptr<BuffData> StatBuff(const char* name, PropertyStats stat, int value) {
    auto buff = std::make_shared<BuffData>();
    buff->buffName = name;
    buff->buffEffectType = BuffEffectType::ArrayAdd;
    buff->buffArgsStatsList = {{stat, value}};
    return buff;
}

TEST_F(FormationGridTest, TheDetailAppliesTheCellsBonusesToTheStageValues) {
    StartWithUnits([](UserSaveData& save) {
        Own(save, "bowman", 7, 3);  // the level does not enter the detail
        Place(save, 1, 1, "bowman");
    });
    const UnitArgs& row = *GameData::AllUnit().at("bowman");
    const float stageAttack = GrowthFormula::GetAtkByStage(3, row.attack);
    UILobbyCardSlot& card = *CellAt(1, 1).cardObject;

    GameData::buffArgsData[1][1].clear();
    std::shared_ptr<LobbyCardInfoArgs> info = grid->CardInfo(card.cardArgs);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->buffDict.empty());
    ASSERT_EQ(info->attributeList.size(), 6u);
    EXPECT_EQ(info->attributeList[0].first, stageAttack) << "exactly the stage's attack";
    for (const auto& [value, boosted] : info->attributeList) EXPECT_FALSE(boosted);

    auto skill = std::make_shared<BuffData>();
    skill->buffName = "skill_blast";
    skill->buffEffectType = BuffEffectType::UnitSkill;
    GameData::buffArgsData[1][1] = {StatBuff("a", PropertyStats::Attack, 10), skill,
                                    StatBuff("b", PropertyStats::Attack, 15)};
    info = grid->CardInfo(card.cardArgs);
    ASSERT_EQ(info->buffDict.size(), 2u);
    EXPECT_EQ(info->buffDict.begin()->first, "attack");
    EXPECT_EQ(info->buffDict.begin()->second, 25);
    EXPECT_EQ(info->buffDict.at("skill_blast"), 0) << "a skill is listed with no value";
    EXPECT_FLOAT_EQ(info->attributeList[0].first, stageAttack * 1.25f);
    EXPECT_TRUE(info->attributeList[0].second);
    EXPECT_FALSE(info->attributeList[1].second) << "health has no bonus here";
    EXPECT_EQ(info->attributeList[5], (std::pair<float, bool>{static_cast<float>(row.baseNum), false}));

    // What the panel shows of it: one attack row of +25%, the skill by its name.
    grid->uILobbyInfo->OnInit(*info, {}, {});
    engine::Transform& buffs = *grid->uILobbyInfo->buff_container;
    EXPECT_EQ(buffs.GetChild(0)->Find("Text")->gameObject().GetComponentInChildren<engine::Text>()->text(), "+25%");
    EXPECT_EQ(buffs.GetChild(1)->Find("Text")->gameObject().GetComponentInChildren<engine::Text>()->text(), "Blast");
    EXPECT_FALSE(buffs.GetChild(2)->gameObject().activeSelf());
}

TEST_F(FormationGridTest, ADraggedCardShowsTheBuffsOfTheCellItNowStandsOn) {
    StartWithUnits([](UserSaveData& save) {
        Own(save, "spearman");  // its war cry: +15 % attack on its own cell
        Place(save, 0, 0, "spearman");
        Place(save, 1, 0, "footman");  // its shield wall: +10 % health left and right
    });
    DragCell(0, 0, 2, 0);
    ASSERT_EQ(CardOn(2, 0), "spearman");
    std::shared_ptr<LobbyCardInfoArgs> info = grid->CardInfo(CellAt(2, 0).cardObject->cardArgs);
    EXPECT_EQ(info->buffDict.at("attack"), 15);
    EXPECT_EQ(info->buffDict.at("health"), 10);
}

TEST_F(FormationGridTest, TheSelectorListsOwnedUnitsBestFirstWithATickForThoseOnTheGrid) {
    StartWith([](UserSaveData& save) {
        Own(save, "goblin_raider", 3, 1);  // common, level 3
        Own(save, "merfolk_guard", 3, 2);  // common, level 3, stage 2
        Own(save, "paladin", 1, 1);        // rare
        Own(save, "stone_giant", 1, 1);    // legendary
        Own(save, "retired_unit", 9, 4);   // no unit row: not listed
        Place(save, 2, 2, "bowman");
    });
    std::vector<std::string> order;
    for (const UnitSelectEntry& entry : UILobbySelect::Entries()) order.push_back(entry.UnitData->unitName);
    EXPECT_THAT(order, ::testing::ElementsAre("stone_giant", "paladin", "merfolk_guard", "goblin_raider", "footman",
                                              "bowman", "acolyte"));
    TapCell(0, 0);
    ASSERT_TRUE(SelectShown());
    testsupport::RunFrames(2);
    for (engine::Transform* item : grid->uILobbySelect->conster->children()) {
        auto* slot = item->gameObject().GetComponent<UILobbyInfoSlot>();
        EXPECT_EQ(slot->tickTransform->gameObject().activeSelf(), slot->unitData->unitName == "bowman")
            << slot->unitData->unitName;
    }
}

}  // namespace
