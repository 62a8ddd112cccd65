/*
 * Checks how buffs spread over a formation grid: each placed unit casts the buffs in its list on
 * cells chosen by the buff's target kind, and three units of one race add that race's bond. Tests
 * place units by row and column, resolve the grid, and compare the buff names of a cell in order.
 * The fixture passes its own small tables as arguments, while the last test loads the game's
 * tables and checks them against the names listed in code.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/data/buff_data.h"
#include "core/data/game_data.h"
#include "core/data/unit_args.h"
#include "core/rules/growth_formula.h"
#include "engine/task/task.h"
#include "tests/support/log_recorder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Small unit and buff tables: three humans, two elves, a goblin, and buffs of every target kind.
class FormationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Unit("knight", Race::Human, "");
        Unit("archer", Race::Human, "");
        Unit("priest", Race::Human, "");
        Unit("elf", Race::Elf, "");
        Unit("elf2", Race::Elf, "");
        Unit("goblin", Race::Goblin, "");
        // Ids are separated by &. missing_buff has no row in the buff table, which lets a test
        // show that an unknown id is passed over.
        Unit("captain", Race::Goblin, "guard&missing_buff&rally");
        Unit("scout", Race::Goblin, "forward");
        Unit("healer", Race::Goblin, "heal_self_and_right");
        Unit("banner", Race::Goblin, "nowhere");
        Buff("guard", BuffTarget::Self, {});
        Buff("rally", BuffTarget::All, {});
        // Offsets are row and column steps from the caster: {1, 0} is one row down and {0, 1} is
        // one column to the right.
        Buff("forward", BuffTarget::Select, {{1, 0}});
        Buff("heal_self_and_right", BuffTarget::Select, {{0, 0}, {0, 1}});
        Buff("nowhere", BuffTarget::Select, {});
        // The three bonds differ in target kind, because the kind decides whether a bond reaches
        // any cell at all.
        Buff("bond_human", BuffTarget::Self, {});
        Buff("bond_elf", BuffTarget::All, {});
        Buff("bond_goblin", BuffTarget::Select, {{0, 0}});
    }

    void Unit(const std::string& name, Race race, const std::string& buffList) {
        auto u = std::make_shared<UnitArgs>();
        u->unitName = name;
        u->race = race;
        u->buffList = buffList;
        units_.insert({name, u});
    }
    void Buff(const std::string& name, BuffTarget target, std::vector<Vector2Int> offsets) {
        auto b = std::make_shared<BuffData>();
        b->buffName = name;
        b->buffTarget = target;
        b->buffTargetList = std::move(offsets);
        buffs_.insert({name, b});
    }
    // Resolves the grid as it stands now, so a test that places more units has to call this again.
    GrowthFormula::FormationBuffs Buffs() const {
        return GrowthFormula::GetBuffArgsData(grid_, nullptr, units_, buffs_);
    }
    // Keeps the order of the cell, since the tests compare order as well as content. A cell
    // without buffs gives an empty list.
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<BuffData>>& cell) {
        std::vector<std::string> out;
        for (const auto& b : cell) out.push_back(b->buffName);
        return out;
    }
    // There is no range check: r must be below kFormationRows and c below kFormationColumns.
    void Place(int r, int c, const char* unit) { grid_[r][c] = std::string(unit); }

    DataTable<UnitArgs> units_;
    DataTable<BuffData> buffs_;
    // The braces value-initialise the grid, so a test starts with no unit placed.
    GrowthFormula::FormationArray grid_{};
};

TEST_F(FormationTest, ThreeOfARaceFormABondAndTwoDoNot) {
    Place(0, 0, "knight");
    Place(2, 1, "archer");
    Place(3, 2, "priest");
    Place(1, 1, "elf");
    Place(3, 0, "elf2");
    auto buffs = Buffs();
    // The bond lands on the cell of each human, and the three need not stand next to each other.
    EXPECT_THAT(Names(buffs[0][0]), ElementsAre("bond_human"));
    EXPECT_THAT(Names(buffs[2][1]), ElementsAre("bond_human"));
    EXPECT_THAT(Names(buffs[3][2]), ElementsAre("bond_human"));
    EXPECT_THAT(Names(buffs[1][1]), IsEmpty());  // two elves: no elf bond
    EXPECT_THAT(Names(buffs[3][0]), IsEmpty());
    EXPECT_THAT(Names(buffs[0][1]), IsEmpty());

    auto count = GrowthFormula::GetRaceBuffDict(grid_, units_);
    // Only races on the grid get an entry, and they get it even below three: Elf is listed with 2,
    // Goblin not at all.
    ASSERT_EQ(count.size(), 2u);
    EXPECT_EQ(count.begin()->first, Race::Human);  // first appearance, row by row
    EXPECT_EQ(count.at(Race::Human), 3);
    EXPECT_EQ(count.at(Race::Elf), 2);
}

TEST_F(FormationTest, TheSameUnitInTwoCellsCountsTwice) {
    Place(0, 0, "elf");
    Place(0, 1, "elf");
    Place(1, 2, "elf2");
    // Cells are counted, not different units: elf twice and elf2 once make 3, enough for a bond.
    EXPECT_EQ(GrowthFormula::GetRaceBuffDict(grid_, units_).at(Race::Elf), 3);
    // The elf bond targets All, yet a bond reaches only occupied cells.
    auto buffs = Buffs();
    EXPECT_THAT(Names(buffs[0][0]), ElementsAre("bond_elf"));
    EXPECT_THAT(Names(buffs[1][2]), ElementsAre("bond_elf"));
    EXPECT_THAT(Names(buffs[2][2]), IsEmpty());
}

TEST_F(FormationTest, AnAllBuffReachesEmptyCellsToo) {
    Place(1, 1, "captain");
    auto buffs = Buffs();
    // The missing id stands between the other two in the list, so skipping it must not end the
    // reading of the list.
    EXPECT_THAT(Names(buffs[1][1]), ElementsAre("guard", "rally"));  // the unknown id is skipped
    for (int r = 0; r < kFormationRows; ++r)
        for (int c = 0; c < kFormationColumns; ++c)
            if (r != 1 || c != 1) {
                EXPECT_THAT(Names(buffs[r][c]), ElementsAre("rally")) << r << "," << c;
            }
}

TEST_F(FormationTest, ASelectOffsetOutsideTheGridReachesNothing) {
    Place(3, 1, "scout");  // (1, 0) from the last row
    Place(1, 0, "scout");
    auto buffs = Buffs();
    EXPECT_THAT(Names(buffs[2][0]), ElementsAre("forward"));
    int reached = 0;
    for (const auto& row : buffs)
        for (const auto& cell : row) reached += static_cast<int>(cell.size());
    // The scout in row 3 aims at row 4, which does not exist, and must neither wrap round nor be
    // moved back in. The one in row 1 reaches (2, 0), so one buff lands in the whole grid.
    EXPECT_EQ(reached, 1);
}

TEST_F(FormationTest, SelectReachesTheCasterOnlyThroughAZeroOffset) {
    Place(0, 2, "healer");  // (0, 0) and (0, 1): the right one is off the grid
    Place(2, 0, "healer");
    Place(0, 0, "banner");  // a Select buff with no offsets reaches nothing
    auto buffs = Buffs();
    EXPECT_THAT(Names(buffs[0][2]), ElementsAre("heal_self_and_right"));
    EXPECT_THAT(Names(buffs[2][0]), ElementsAre("heal_self_and_right"));
    // An empty cell that gets the buff from the healer on its left, through the offset {0, 1}.
    EXPECT_THAT(Names(buffs[2][1]), ElementsAre("heal_self_and_right"));
    // The two healers and the banner are three goblins, so their bond forms as well. Being a
    // Select bond it adds nothing to any cell, in spite of its {0, 0} offset.
    EXPECT_THAT(Names(buffs[0][0]), IsEmpty());
}

TEST_F(FormationTest, CellsListCastBuffsInRowMajorOrderThenBonds) {
    Place(0, 0, "scout");    // forward -> (1, 0)
    Place(0, 1, "captain");  // rally -> all
    Place(1, 0, "goblin");
    // The scout at (0, 0) casts before the captain at (0, 1), so (1, 0) lists forward ahead of
    // rally.
    auto buffs = Buffs();
    // Three goblins, but the goblin bond is a Select bond, which reaches nothing.
    EXPECT_THAT(Names(buffs[1][0]), ElementsAre("forward", "rally"));
    EXPECT_THAT(Names(buffs[0][1]), ElementsAre("guard", "rally"));

    // The first three units stay on the grid. The added humans form a bond, which is listed after
    // the rally that the captain casts on their cells.
    Place(2, 2, "knight");
    Place(3, 2, "archer");
    Place(3, 1, "priest");
    buffs = Buffs();
    EXPECT_THAT(Names(buffs[3][2]), ElementsAre("rally", "bond_human"));
}

TEST_F(FormationTest, UnknownUnitsAndBondsAreLoggedAndSkipped) {
    testsupport::LogRecorder log;
    // Three humans are placed below, so the bond does form, but its row is no longer in the table.
    buffs_.erase("bond_human");
    Place(0, 0, "ghost_unit");
    Place(0, 1, "knight");
    Place(0, 2, "archer");
    Place(1, 0, "priest");
    grid_[1][1] = std::string();  // empty text is an empty cell
    auto buffs = Buffs();
    // The known units have empty buff lists and the bond is missing, so no cell may hold anything,
    // not even a null entry.
    for (const auto& row : buffs)
        for (const auto& cell : row) EXPECT_THAT(cell, IsEmpty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ghost_unit"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bond_human"));
    auto count = GrowthFormula::GetRaceBuffDict(grid_, units_);
    // Neither the unknown unit nor the empty text counts for a race, and the humans are counted
    // even though their bond has no row.
    EXPECT_EQ(count.size(), 1u);
    EXPECT_EQ(count.at(Race::Human), 3);
}

TEST(FormationNames, BondIdsAndDisplayNames) {
    EXPECT_EQ(GrowthFormula::GetRaceBondId(Race::Elf), "bond_elf");
    // The id is bond_ followed by the enum name in lower case, with inner underscores kept.
    EXPECT_EQ(GrowthFormula::GetRaceBondId(Race::Ironsortie_evil), "bond_ironsortie_evil");
    EXPECT_EQ(GrowthFormula::GetBuffDisplayName("form_war_cry"), "War Cry");
    EXPECT_EQ(GrowthFormula::GetBuffDisplayName("form_tide"), "Tide");
    // Bond ids have no display name here, so they get the same fallback text as an empty id.
    EXPECT_EQ(GrowthFormula::GetBuffDisplayName("bond_elf"), kCommonFallbackText);
    EXPECT_EQ(GrowthFormula::GetBuffDisplayName(""), kCommonFallbackText);
}

}  // namespace

namespace {

// The shipped tables: every race of a card unit has its bond (one unit may fill three cells), and the
// formation buffs with display names exist.
TEST(FormationData, EveryCardRaceHasABondAndEveryNamedBuffExists) {
    engine::RunSync(GameData::LoadUnitCSV());
    engine::RunSync(GameData::LoadBuffCSV());
    // With an empty table the unit loop would pass without checking anything.
    ASSERT_FALSE(GameData::AllUnit().empty());
    for (const auto& [name, unit] : GameData::AllUnit()) {
        // Other unit types are not held to the rule that their race needs a bond.
        if (unit->unitType != UnitType::My) continue;
        EXPECT_TRUE(GameData::AllBuff().contains(GrowthFormula::GetRaceBondId(unit->race))) << name;
    }
    for (const auto& [id, buff] : GameData::AllBuff()) {
        // rfind with position 0 can match only at the start, so this tests for the prefix.
        if (id.rfind("form_", 0) != 0) continue;
        // A new form_ row in the table therefore needs a display name in code, or this check
        // fails.
        EXPECT_NE(GrowthFormula::GetBuffDisplayName(id), kCommonFallbackText) << id;
    }
    // Apart from the towers, each name in the unlock order must be a row of the unit table.
    for (const auto& name : GrowthFormula::UnlockNames()) {
        if (name.rfind("tower_", 0) == 0) continue;
        EXPECT_TRUE(GameData::AllUnit().contains(name)) << name;
    }
    // A full formation of real units resolves without a logged error.
    testsupport::LogRecorder log;
    // Recording starts after the loads, so only errors from resolving the grid are counted.
    GrowthFormula::FormationArray grid;
    for (auto& row : grid)
        for (auto& cell : row) cell = std::string("footman");
    // No tables are passed, unlike in the fixture's Buffs().
    auto buffs = GrowthFormula::GetBuffArgsData(grid, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Guards against a quiet failure: without this, a call that resolved nothing and logged
    // nothing would pass.
    EXPECT_FALSE(buffs[0][0].empty());
}

}  // namespace
