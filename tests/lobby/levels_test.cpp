// Levels: the authored ones with their enemy levels set by number, the generated ones beyond them from a
// generator seeded with the number, no level below 1, Play fighting the level of the last refresh, and the
// pause buttons' entry points.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/game_data.h"
#include "core/data/level_data.h"
#include "core/data/unit_args.h"
#include "core/flow/game.h"
#include "core/flow/startup_save.h"
#include "core/save/user_progress.h"
#include "core/save/user_save_data.h"
#include "engine/core/game_object.h"
#include "engine/task/task.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "lobby/levels/chapter_system.h"
#include "lobby/levels/level_system.h"
#include "tests/support/log_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

using ::testing::ElementsAre;

// Checks level lookup, enemy generation, chapter progress and the pause entry points against the
// game's loaded data, with a fresh engine and data load around each test. A chapter number up to
// the authored count gives its own record; a higher one refills a single shared record, so a test
// must copy what it wants to compare before it asks for another number. Enemy draws can also be
// made from a small hand-built unit table, which keeps their expected names independent of the
// shipped units. The later tests add systems to game objects and watch the saved progress, the
// time scale and the log.
class LevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        dir.emplace();
        // RunSync finishes the loading task before it returns, so a test body can read the tables
        // at once.
        engine::RunSync(GameData::Init());
    }
    // Undoes the setup in reverse: data first, then the engine, and the directory last, so it
    // still exists while the other two are reset.
    void TearDown() override {
        GameData::Reset();
        engine::ResetEngine();
        dir.reset();
    }
    static const AllLevelData& Levels() { return GameData::AllLevelData(); }
    // Counted from the loaded data, so the boundary cases move along when levels are added.
    static int Authored() { return static_cast<int>(Levels().dictLevelData.at(LevelType::Chapter).size()); }
    // Optional so that SetUp can create it after the engine reset and TearDown can delete it at a
    // fixed point, not with the fixture object.
    std::optional<testsupport::TempDir> dir;
};

TEST_F(LevelsTest, LookupTableFromTheFirstAuthoredLevelToFarBeyondTheLast) {
    const int n = Authored();
    ASSERT_GE(n, 15) << "the shipped levels cover the first hour";
    struct Case {
        int number;
        bool generated;
        int enemyLevel;
        int bossLevel;
    };
    // Enemies stand one level below the number but never under 1, the boss two above it. Level 1
    // gives 1 and 3, level 5 gives 4 and 7. The number counts as 999 at most here: 1500 gives 998
    // and 1001. The cases n and n + 1 sit on either side of the change from authored to generated.
    for (const Case& c : {Case{1, false, 1, 3}, Case{5, false, 4, 7}, Case{n, false, n - 1, n + 2},
                          Case{n + 1, true, n, n + 3}, Case{1500, true, 998, 1001}}) {
        SCOPED_TRACE(c.number);
        std::shared_ptr<LevelData> level = Levels().GetLevelData(LevelType::Chapter, c.number);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->levelID, c.number);
        EXPECT_THAT(level->unitLevels, ElementsAre(c.enemyLevel, c.enemyLevel, c.enemyLevel));
        EXPECT_EQ(level->bossLevel, c.bossLevel);
        if (c.generated) {
            // Compares the pointers, not the contents: the lookup must hand out the very same
            // object.
            EXPECT_EQ(level, Levels().endLess) << "every generated level is the one shared record";
            EXPECT_EQ(level->mapName, AllLevelData::kEndlessMapName);
            ASSERT_FALSE(level->unitNames.empty());
            for (const std::string& name : level->unitNames)
                EXPECT_EQ(GameData::AllUnit().at(name)->unitType, UnitType::Enemy) << name;
            EXPECT_EQ(GameData::AllUnit().at(level->bossName)->unitType, UnitType::Boss);
        } else {
            // Numbers start at 1 and the list at 0, so level 5 is entry 4.
            EXPECT_EQ(level, Levels().listLevelData[static_cast<size_t>(c.number - 1)]);
        }
    }
}

TEST_F(LevelsTest, GeneratedLevelsAreTheSameForTheSameNumberAndTheRecordHoldsTheLastAsked) {
    // Numbers 40 and 41 must lie beyond the authored levels, or each would have a record of its
    // own and no refill would show.
    std::shared_ptr<LevelData> first = Levels().GetLevelData(LevelType::Chapter, 40);
    // Copies, because the next lookup overwrites the record that first points to.
    const std::vector<std::string> names = first->unitNames;
    const std::string boss = first->bossName;
    std::shared_ptr<LevelData> other = Levels().GetLevelData(LevelType::Chapter, 41);
    EXPECT_EQ(first->levelID, 41) << "a caller keeping the record sees it refilled";
    std::shared_ptr<LevelData> again = Levels().GetLevelData(LevelType::Chapter, 40);
    EXPECT_EQ(again->unitNames, names);
    EXPECT_EQ(again->bossName, boss);

    // The generator is our own: these draws are the same on every machine and every run.
    AllLevelData::ChapterEnemies enemies = AllLevelData::GetChapterEnemies(40);
    ASSERT_EQ(enemies.enemies.size(), 3u);
    std::vector<std::string> generated;
    for (const auto& row : enemies.enemies) generated.push_back(row->unitName);
    // Order counts too: the direct draw and the level lookup must agree name by name.
    EXPECT_EQ(generated, names);

    bool anyDifferent = false;
    // One differing first enemy is enough, since separate numbers may well draw the same unit. The
    // loop stops at the first difference, so a later match can't overwrite the result.
    for (int number = 20; number < 40 && !anyDifferent; ++number)
        anyDifferent = AllLevelData::GetChapterEnemies(number).enemies.front()->unitName != names.front();
    EXPECT_TRUE(anyDifferent) << "numbers draw their own enemies";
}

TEST_F(LevelsTest, GeneratedEnemiesDependOnlyOnTheNumberAndTheTable) {
    DataTable<UnitArgs> units;
    for (const char* name : {"e1", "e2", "e3", "e4", "e5", "e6", "b1", "b2"}) {
        auto u = std::make_shared<UnitArgs>();
        u->unitName = name;
        // The first letter sets the type, giving six enemies and two bosses.
        u->unitType = name[0] == 'e' ? UnitType::Enemy : UnitType::Boss;
        units.insert({name, u});
    }
    // Fixed answers: a change of the generator or of its use would change the levels players meet.
    auto names = [&units](int number) {
        std::vector<std::string> out;
        AllLevelData::ChapterEnemies enemies = AllLevelData::GetChapterEnemies(number, units);
        for (const auto& row : enemies.enemies) out.push_back(row->unitName);
        // A dash stands for a null boss, so the list has an entry for it either way.
        out.push_back(enemies.boss ? enemies.boss->unitName : "-");
        return out;
    };
    EXPECT_THAT(names(1000), ElementsAre("e1", "e4", "e5", "b1"));
    EXPECT_THAT(names(17), ElementsAre("e6", "e2", "e4", "b2"));
}

TEST_F(LevelsTest, AShortUnitTableGivesFewerEnemiesStillWithThreeLevelsAndNoBossWithoutBossRows) {
    DataTable<UnitArgs> units;
    auto row = [&units](const char* name, UnitType type) {
        auto u = std::make_shared<UnitArgs>();
        u->unitName = name;
        u->unitType = type;
        units.insert({name, u});
    };
    row("a", UnitType::Enemy);
    // Neither enemy nor boss, so it must appear in no part of the level.
    row("hero", UnitType::My);
    row("b", UnitType::Enemy);
    std::shared_ptr<LevelData> level = Levels().GetLevelData(LevelType::Chapter, 300, units);
    EXPECT_THAT(level->unitNames, ::testing::UnorderedElementsAre("a", "b"));
    // 300 - 1 = 299, three times although only two names were found: the two lists can differ in
    // length, so take the number of enemies from the names.
    EXPECT_THAT(level->unitLevels, ElementsAre(299, 299, 299));
    EXPECT_EQ(level->bossName, "");
}

TEST_F(LevelsTest, NumbersBelowOneHaveNoLevelAndPlayThenStaysWhereItIs) {
    testsupport::LogRecorder log;
    EXPECT_EQ(Levels().GetLevelData(LevelType::Chapter, 0), nullptr);
    EXPECT_EQ(Levels().GetLevelData(LevelType::Chapter, -3), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "levels start at 1"), 2);

    auto& levels = engine::GameObject::Create("Systems").AddComponent<LevelSystem>();
    levels.RefreshLevelData(LevelType::Chapter, 0);
    EXPECT_EQ(levels.selectedLevelData, nullptr);
    // Drops the messages of the refresh, so the next check sees only what Play logs.
    log.Clear();
    levels.OnPlayLevel(LevelType::Chapter, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the battle does not start"));
    EXPECT_EQ(levels.currentLevelID, 0) << "the number is kept even so";
}

TEST_F(LevelsTest, ATypeWithoutLevelsGivesTheSharedRecordAsItIs) {
    testsupport::LogRecorder log;
    // Leaves 77 in the shared record as a mark that a refill would replace.
    std::shared_ptr<LevelData> generated = Levels().GetLevelData(LevelType::Chapter, 77);
    std::shared_ptr<LevelData> dungeon = Levels().GetLevelData(LevelType::Dungeon, 2);
    EXPECT_EQ(dungeon, generated);
    EXPECT_EQ(dungeon->levelID, 77) << "not refilled";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "there are no Dungeon levels"));
}

// With chapter 0 saved, 0 is neither locked nor clear and 1 is locked. Unlocking moves the saved
// chapter to 1, which makes 0 clear.
TEST_F(LevelsTest, ChapterRulesAroundTheSavedChapter) {
    GameData::InitUserdata();
    UserProgress& progress = *GameData::userData->userProgress;
    ASSERT_EQ(progress.chapter, 0);
    EXPECT_FALSE(ChapterSystem::IsChapterLocked(0));
    EXPECT_FALSE(ChapterSystem::IsChapterClear(0));
    EXPECT_TRUE(ChapterSystem::IsChapterLocked(1));
    auto& chapters = engine::GameObject::Create("Systems").AddComponent<ChapterSystem>();
    // Set above zero so that the reset to 0 by the unlock can be seen.
    progress.wave = 4;
    chapters.OnUnlockChapter();
    EXPECT_EQ(progress.chapter, 1);
    EXPECT_EQ(progress.wave, 0);
    EXPECT_TRUE(ChapterSystem::IsChapterClear(0));
}

// The pause buttons' entry points: pause stops time (an advertisement's resume does not undo it), resume and
// the pause window's close bring the speed back, quit goes home; without a game each says so and does nothing.
TEST_F(LevelsTest, ThePauseButtonsPauseResumeAndQuitThroughTheGame) {
    // Created before any Game exists, so the first three calls take the path that only warns, once
    // per call.
    auto& levels = engine::GameObject::Create("Levels").AddComponent<LevelSystem>();
    testsupport::LogRecorder log;
    levels.OnPause();
    levels.OnResume();
    levels.OnQuitGame();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Game does not exist"), 3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    Game& game = engine::GameObject::Create("GM").AddComponent<Game>();
    // One round for each way out of the pause: first the resume button, then closing the window.
    for (bool byClose : {false, true}) {
        levels.OnPause();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
        EXPECT_TRUE(game.isGamePaused);
        game.ResumeGameAD();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "still paused by the player";
        byClose ? levels.ClosePaues() : levels.OnResume();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << byClose;
        EXPECT_FALSE(game.isGamePaused);
    }
    levels.OnQuitGame();
    EXPECT_EQ(game.CurrentState(), GameStates::Home);

    // A quit from the pause, at any stored speed: Home at scale 1 and no longer paused, not a frozen lobby.
    for (int speed : {0, 1, 2}) {
        // Stored first, then applied once in battle, so the pause starts from each speed in turn
        // and the quit has to bring the scale to 1 from there.
        StartupSave::SetGameSpeed(speed);
        game.OnChangeState(GameStates::Battle);
        game.OnApplyGameSpeed();
        levels.OnPause();
        levels.OnQuitGame();
        EXPECT_EQ(game.CurrentState(), GameStates::Home);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "speed " << speed;
        EXPECT_FALSE(game.isGamePaused);
    }
}

}  // namespace
