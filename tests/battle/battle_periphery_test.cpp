// The battle's periphery: the placement grids (cells, free-cell queries and their clamps, ties), the weather
// (unlocked weathers, the duplicate appends, the effect of each room, the banner) and the run's calls into both.
#include <gtest/gtest.h>

#include "battle/grid/grid_system.h"
#include "battle/map/map_control.h"
#include "battle/weather/ui_weather.h"
#include "battle/weather/weather_manager.h"
#include "core/assets/game_assets_manager.h"
#include "core/data/award_info.h"
#include "core/data/game_data.h"
#include "core/locale/localization.h"
#include "core/save/user_award.h"
#include "core/save/user_save_data.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/battle/battle_fixture.h"

namespace {

using battletest::BattleTest;

// Tests the parts around the fight: two placement grids of 4 columns by 3 rows, the weather with
// its unlocked list and its effect, the weather banner, and the run that sets grids and weather up
// and resets them. Grid and weather tests work on the fixture's battle scene, while the banner is
// built alone on a bare engine. Many changes are animated or deferred, so the tests step a fixed
// number of frames, 60 to the second, before they look. Tests call the managers directly except
// for the last, which goes through a whole room load.
class GridTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        grids = GridSystem::Instance();
        ASSERT_NE(grids, nullptr);
        // The cells are not there right after the fixture's set-up. GetNullGrid is true once a
        // side has a free cell, so waiting for both sides tells that both grids are filled.
        ASSERT_TRUE(testsupport::RunUntil([&] { return grids->GetNullGrid(false) && grids->GetNullGrid(true); }, 10,
                                          "the cells"));
    }
    void TakeAll(bool enemy) {
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 3; ++y) grids->SetGridAvailable(x, y, false, enemy);
    }
    // The views are stored by column first, then by row.
    GridObject& Cell(int x, int y, bool enemy) {
        return *(enemy ? grids->enemyGridViewObject : grids->myGridViewObject)[x][y];
    }
    GridSystem* grids = nullptr;
};

TEST_F(GridTest, CellsAreLaidOutAroundTheRootsAndMoveWithThem) {
    for (bool enemy : {false, true})
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 3; ++y) {
                GridObject& cell = Cell(x, y, enemy);
                EXPECT_FALSE(cell.gameObject().activeSelf()) << "cells are made inactive";
                EXPECT_EQ(cell.gridArgs.x, x);
                EXPECT_EQ(cell.gridArgs.y, y);
                EXPECT_EQ(cell.transform().localScale(), (engine::Vec3{1.6f, 1.5f, 1}));
                engine::Vec2 p = grids->GetGridPosition(x, y, enemy);
                // The columns lie at -2.4, -0.8, 0.8 and 2.4 and the rows at -1.5, 0 and 1.5, so
                // both are centred on the root.
                EXPECT_NEAR(p.x, -2.4f + 1.6f * static_cast<float>(x), 1e-5f);
                EXPECT_NEAR(p.y, -1.5f + 1.5f * static_cast<float>(y), 1e-5f);
            }
    // Positions follow the moved roots. The own rows run from -7.5 to -4.5, around y -6, and the
    // enemy rows from 2.5 to 5.5, around y 4; x stays as it was.
    grids->NuoGrid(BattleConfig::MyBasePos, BattleConfig::EnemyBasePos);
    EXPECT_NEAR(grids->GetGridPosition(3, 0, false).y, -7.5f, 1e-5f);
    EXPECT_NEAR(grids->GetGridPosition(3, 2, false).y, -4.5f, 1e-5f);
    EXPECT_NEAR(grids->GetGridPosition(0, 0, true).y, 2.5f, 1e-5f);
    EXPECT_NEAR(grids->GetGridPosition(0, 2, true).y, 5.5f, 1e-5f);
    EXPECT_NEAR(grids->GetGridPosition(0, 2, true).x, -2.4f, 1e-5f);
}

TEST_F(GridTest, AFreedEnemyCellStaysHiddenAFreedOwnCellShows) {
    GridObject& enemyCell = Cell(0, 0, true);
    // Cells start inactive, so the cell is switched on by hand; otherwise its being hidden later
    // would prove nothing.
    enemyCell.gameObject().SetActive(true);
    grids->SetGridAvailable(0, 0, true, true);
    testsupport::RunFrames(40);
    EXPECT_TRUE(grids->IsGridAvailable(0, 0, true));
    EXPECT_FALSE(enemyCell.gameObject().activeSelf()) << "hidden although free";
    EXPECT_EQ(enemyCell.transform().localScale(), (engine::Vec3{0, 0, 0}));

    // The own side differs in one point: freeing a cell grows it to its full scale, while taking
    // it shrinks it to zero. The 40 frames give each change time to finish.
    GridObject& own = Cell(1, 1, false);
    grids->SetGridAvailable(1, 1, false, false);
    testsupport::RunFrames(40);
    EXPECT_FALSE(own.gridArgs.available) << "the view's record is linked again";
    own.Show();  // a taken cell does not show
    testsupport::RunFrames(40);
    EXPECT_EQ(own.transform().localScale(), (engine::Vec3{0, 0, 0}));
    grids->SetGridAvailable(1, 1, true, false);
    testsupport::RunFrames(40);
    EXPECT_EQ(own.transform().localScale(), (engine::Vec3{1.6f, 1.5f, 1}));
    // Out of the grid: ignored, or false.
    grids->SetGridAvailable(4, 0, false, false);
    grids->SetGridAvailable(0, -1, false, false);
    EXPECT_FALSE(grids->IsGridAvailable(4, 0, false));
    EXPECT_FALSE(grids->IsGridAvailable(0, 3, true));
}

TEST_F(GridTest, EmptyPositionsClampTheirColumnsButNotTheirRow) {
    TakeAll(false);
    // Cell (3, 1) is the only free one. Columns -5 to 10 are cut to 0 to 3 and reach it, 0 to 2
    // stop short of it, and 3 to 3 show that the end column is included. A start beyond the end is
    // an empty range and gives false.
    grids->SetGridAvailable(3, 1, true, false);
    struct Case {
        int start, end, row;
        bool expected;
    };
    for (Case c : {Case{-5, 10, 1, true}, Case{0, 2, 1, false}, Case{3, 1, 1, false}, Case{3, 3, 1, true},
                   Case{-5, 10, 0, false}, Case{-5, 10, -1, false}, Case{-5, 10, 3, false}})
        EXPECT_EQ(grids->HasEmptyPosition(c.start, c.end, c.row, false), c.expected)
            << c.start << ".." << c.end << " row " << c.row;
}

TEST_F(GridTest, AFullGridHasNoFreeCellAndResetFreesEveryCell) {
    EXPECT_TRUE(grids->GetNullGrid(true));
    TakeAll(true);
    // A full grid answers with the pair (-1, -1), which callers must check for before using it as
    // an index.
    EXPECT_EQ(grids->GetRandomAvailableGridIndex(true), (std::pair<int, int>{-1, -1}));
    EXPECT_FALSE(grids->GetNullGrid(true));
    grids->SetGridAvailable(2, 1, true, true);
    // With a single free cell the random pick has no choice, so repeated calls must agree.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(grids->GetRandomAvailableGridIndex(true), (std::pair<int, int>{2, 1}));
    grids->ResetAllGrids();
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y) {
            EXPECT_TRUE(grids->IsGridAvailable(x, y, true));
            // The reset has to reach both the grid's own record and the one held by the cell's
            // view, or the two would disagree.
            EXPECT_TRUE(Cell(x, y, true).gridArgs.available);
        }
}

TEST_F(GridTest, TheNearestCellWinsTiesByColumnThenRow) {
    // Half-way between columns 1 and 2 of row 0 (they lie at -0.8 and 0.8): column 1.
    EXPECT_EQ(grids->GetNearestGridIndex({0, -1.5f, 0}, false), (std::pair<int, int>{1, 0}));
    // Half-way between rows 0 and 1 of column 2: row 0.
    EXPECT_EQ(grids->GetNearestGridIndex({0.8f, -0.75f, 0}, false), (std::pair<int, int>{2, 0}));
    // The answer is the centre of the nearest cell, here column 3 of row 2, and not the position
    // asked for.
    engine::Vec2 p = grids->GetNearestGridPosition({2.3f, 1.4f, 0}, false);
    EXPECT_NEAR(p.x, 2.4f, 1e-5f);
    EXPECT_NEAR(p.y, 1.5f, 1e-5f);
}

TEST_F(GridTest, ASelectedCellBobsAndSettlesBackWhenDeselected) {
    GridObject& cell = Cell(0, 0, false);
    float y0 = cell.transform().localPosition().y;
    cell.OnSelected();
    // A quarter of a second in, the cell is above its start; two seconds later it must still be
    // within 0.1 of it, so the movement does not add up over time.
    testsupport::RunFrames(15);
    EXPECT_GT(cell.transform().localPosition().y, y0);
    testsupport::RunFrames(120);
    EXPECT_LE(cell.transform().localPosition().y, y0 + 0.1f + 1e-5f);
    cell.OnDeselected();
    testsupport::RunFrames(20);
    // The cell settles at local y 0.
    EXPECT_NEAR(cell.transform().localPosition().y, 0, 1e-5f);
}

// ---------------------------------------------------------------- weather

class WeatherTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        weather = WeatherManager::Instance();
        ASSERT_NE(weather, nullptr);
    }
    // Replaces the whole list of claimed award indexes stored under the key; it does not add to an
    // earlier one.
    void Claim(int key, std::vector<int> indexes) {
        (*GameData::userData->userAward->awardDict)[key] = std::move(indexes);
    }
    // The effects are placed from preloaded assets, so a test that expects one calls this first
    // and waits for the end of the preload.
    void Preload() {
        auto& assets = engine::GameObject::Create("Services").AddComponent<GameAssetsManager>();
        assets.Init();
        ASSERT_TRUE(testsupport::RunUntil([&] { return assets.isPreloaded(); }, 600, "the preload"));
    }
    size_t Effects() const {
        size_t n = 0;
        // A destroyed effect remains a child until the frame ends. Leaving out those already
        // marked lets the tests count straight after a change.
        for (engine::Transform* c : weather->weather->transform().children())
            if (!c->gameObject().IsDestroyRequested()) ++n;
        return n;
    }
    WeatherManager* weather = nullptr;
};

// The two claims are awards of other kinds, so they must not unlock anything, and with one weather
// on the list each pick gives Sunny.
TEST_F(WeatherTest, WithoutWeatherAwardsOnlySunnyIsEverPicked) {
    EXPECT_EQ(weather->unlockedWeathers, std::vector<WeatherType>{WeatherType::Sunny});
    Claim(1, {0});  // a unit card
    Claim(3, {1});  // a chest
    for (int i = 0; i < 10; ++i) EXPECT_EQ(weather->RandomWeather(), WeatherType::Sunny);
    EXPECT_EQ(weather->unlockedWeathers, std::vector<WeatherType>{WeatherType::Sunny});
}

TEST_F(WeatherTest, EveryCheckAppendsTheClaimedWeathersAgain) {
    // The rain award is the second of rank 1, the wind award the second of rank 2; an unclaimed one adds nothing.
    Claim(1, {1});
    Claim(2, {1});
    Claim(3, {1});   // the snow award of rank 3 is index 0: not claimed
    Claim(42, {0});  // no such award key
    // Each pick first goes through the claims and appends what they unlock, without looking for
    // duplicates. Two picks therefore leave Sunny followed by Rain and Wind twice, five entries in
    // all; Init brings the list back to Sunny alone.
    weather->RandomWeather();
    weather->RandomWeather();
    EXPECT_EQ(weather->unlockedWeathers,
              (std::vector<WeatherType>{WeatherType::Sunny, WeatherType::Rain, WeatherType::Wind, WeatherType::Rain,
                                        WeatherType::Wind}));
    weather->Init();
    EXPECT_EQ(weather->unlockedWeathers, std::vector<WeatherType>{WeatherType::Sunny});
}

TEST_F(WeatherTest, EachRoomPlacesTheWeathersEffectAndSunnyClearsTheOldOne) {
    Preload();
    EXPECT_EQ(weather->weather->transform().parent(), &MapControl::Instance()->transform());
    BattleContext::weatherType = WeatherType::Rain;
    weather->StartBattle();
    ASSERT_EQ(Effects(), 1u);
    EXPECT_EQ(weather->weather->transform().children()[0]->gameObject().name(), "vfx_weather_rain");
    // No frame runs between the two calls, so the old effect is still a child here, but already
    // marked and not counted.
    weather->StartBattle();  // the next room: placed anew, not added
    EXPECT_EQ(Effects(), 1u);
    BattleContext::weatherType = WeatherType::Sunny;
    weather->StartBattle();
    EXPECT_EQ(Effects(), 0u);
    // One frame later the marked effects are really gone, so the plain list of children can be
    // checked too.
    testsupport::RunFrames(1);
    EXPECT_TRUE(weather->weather->transform().children().empty());
    BattleContext::weatherType = WeatherType::Snowy;
    weather->StartBattle();
    weather->CloseWeather();
    EXPECT_EQ(Effects(), 0u);
    // The fight's timer runs down and is reset at every fight.
    weather->OnBattle();
    weather->UpdataBattle();
    EXPECT_LT(weather->rainDamageTimer, 1.0f);
    weather->OnBattle();
    EXPECT_EQ(weather->rainDamageTimer, 1.0f);
}

// The texts are loaded before the banner is built, as the titles are compared with the English
// words. One frame then runs before a test calls Init.
class WeatherBannerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RunSync(Localization::Load("en"));
        engine::GameObject& root = engine::GameObject::CreateUI("Banner");
        BuildUIWeather(root);
        banner = root.GetComponent<UIWeather>();
        testsupport::RunFrames(1);
    }
    bool Shown() const { return banner->main->gameObject().activeInHierarchy(); }
    float Alpha() const { return banner->window->gameObject().GetComponent<engine::CanvasGroup>()->alpha(); }
    // Invokes the handler directly and so passes over interactable(). A test that cares whether
    // the button may be pressed has to ask for that itself.
    void Click() { banner->btnClose->onClick.Invoke(); }
    UIWeather* banner = nullptr;
};

TEST_F(WeatherBannerTest, SunnyShowsNothing) {
    banner->Init(WeatherType::Sunny);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(banner->btnClose->interactable());
}

TEST_F(WeatherBannerTest, TheCloseButtonWorksOnlyOnceTheBannerHasDroppedIn) {
    int closed = 0;
    banner->startAction = [&] { ++closed; };
    banner->Init(WeatherType::Rain);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(banner->titleWeather->text(), "Rain");
    // The banner starts kDrop above its resting place and fully transparent, then comes down and
    // fades in together.
    EXPECT_EQ(banner->window->localPosition().y, banner->posClose.y + UIWeather::kDrop);
    EXPECT_EQ(Alpha(), 0);
    // After 9 frames, 0.15 s, the banner is still dropping; with the 12 below it makes 21 frames,
    // or 0.35 s, by which time it rests and can be closed.
    testsupport::RunFrames(9);  // dropping
    EXPECT_FALSE(banner->btnClose->interactable());
    if (banner->btnClose->interactable()) Click();
    EXPECT_TRUE(Shown());
    testsupport::RunFrames(12);
    EXPECT_TRUE(banner->btnClose->interactable());
    EXPECT_FLOAT_EQ(banner->window->localPosition().y, banner->posClose.y);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Click();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closed, 1);
    // Closing puts the window back at its rest, where the next Init expects to start from.
    EXPECT_EQ(banner->window->localPosition(), banner->posClose);
    // 400 frames are more than 6 s, so a routine still running would have closed the banner a
    // second time and raised the count.
    testsupport::RunFrames(400);  // the 5 s routine was stopped with it
    EXPECT_EQ(closed, 1);
}

TEST_F(WeatherBannerTest, ItRisesAwayAndClosesAfterFiveSeconds) {
    int closed = 0;
    banner->startAction = [&] { ++closed; };
    banner->Init(WeatherType::Thunder);
    // 295 frames stop just short of the five seconds. At 315 the banner is fading but still shown,
    // and at 335 it is closed.
    testsupport::RunFrames(60 * 5 - 5);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    testsupport::RunFrames(20);  // rising
    EXPECT_TRUE(Shown());
    EXPECT_LT(Alpha(), 1);
    testsupport::RunFrames(20);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(banner->window->localPosition(), banner->posClose);
}

TEST_F(WeatherBannerTest, ASecondBannerReplacesTheFirstAndKeepsItsOwnFiveSeconds) {
    int closed = 0;
    banner->startAction = [&] { ++closed; };
    banner->Init(WeatherType::Rain);
    testsupport::RunFrames(60 * 4);
    // The new banner takes over without the start action being called for the first, so the count
    // stays at 0 until the second one closes.
    banner->Init(WeatherType::Wind);
    EXPECT_EQ(banner->titleWeather->text(), "Wind");
    EXPECT_EQ(banner->window->localPosition().y, banner->posClose.y + UIWeather::kDrop) << "drops from its rest";
    // Now 6 s have passed since the first Init but only 2 s since the second. Were the first
    // routine still running, it would have closed the new banner by now.
    testsupport::RunFrames(60 * 2);  // past the first banner's five seconds
    EXPECT_TRUE(Shown());
    EXPECT_EQ(closed, 0);
    testsupport::RunFrames(60 * 4);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closed, 1);
}

// ---------------------------------------------------------------- the run's calls

TEST_F(BattleTest, ARunPlacesTheGridsAndTheWeatherOfEachRoomAndClearsThemAtTheEnd) {
    BattleContext::weatherType = WeatherType::Rain;  // the run's reset makes it sunny again
    // A leftover child under the weather root makes the later check for no children meaningful:
    // loading the room has to remove it.
    engine::GameObject::Create("StaleEffect", &WeatherManager::Instance()->weather->transform());
    battle().OnLoadingBattle();
    ASSERT_TRUE(testsupport::RunUntil([&] { return battle().GetState() == BattleState::Ready; }, 400, "room 1"));
    GridSystem* grids = GridSystem::Instance();
    EXPECT_EQ(grids->myGrid->position(), BattleConfig::MyBasePos);
    EXPECT_EQ(grids->enemyGrid->position(), BattleConfig::EnemyBasePos);
    for (auto& column : grids->myGridViewObject)
        for (auto& cell : column) EXPECT_FALSE(cell->gameObject().activeSelf()) << "shown, but nothing is seen";
    EXPECT_EQ(BattleContext::weatherType, WeatherType::Sunny);
    EXPECT_TRUE(WeatherManager::Instance()->weather->transform().children().empty()) << "the room's weather was set";
    // One cell is taken so that Close has something to undo; it is free again only if Close resets
    // the grids.
    grids->SetGridAvailable(0, 0, false, false);
    battle().Close();
    EXPECT_TRUE(grids->IsGridAvailable(0, 0, false));
}

}  // namespace
