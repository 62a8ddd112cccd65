// The battle screen's first page: the coin counter and the coins that fly to it when a room's coins are
// collected, and the weather banner of monster and boss rooms.
#include <gtest/gtest.h>

#include "battle/coins/battle_scene_system.h"
#include "battle/weather/ui_weather.h"
#include "battle_ui/hud/ui_text_handier.h"
#include "battle_ui/main/ui_battle_main.h"
#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "core/pools/pool_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "meta/fx/ui_vfx.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/log_recorder.h"
#include "ui/shell/ui_main.h"
#include "ui/widgets/sliced_bar.h"
#include "ui/widgets/dynamic_control.h"

namespace {

// Puts the battle's presentation on top of the battle fixture and works with the main page found
// in it. Coins in flight are counted from the outside, as the active objects in the coin pool.
class BattleMainTest : public battletest::BattleTest {
protected:
    void SetUp() override {
        // The battle has to stand before its presentation is added. A failed ASSERT in SetUp also
        // keeps the test's body from running, so the tests may use the page without checking it.
        BattleTest::SetUp();
        ASSERT_TRUE(battlearena::AddPresentation());
        testsupport::RunFrames(1);
        page = engine::FindObjectByName("UIBattleMain")->GetComponent<UIBattleMain>();
        ASSERT_NE(page, nullptr);
    }
    int CoinsInFlight() const {
        // Without a pool the count is 0. Coins that have arrived stay in the pool as inactive
        // children, which is why only active ones are counted.
        Pool* pool = PoolManager::Instance()->FindPool(UIVFX::kCoinPool);
        int n = 0;
        if (pool)
            for (engine::Transform* c : pool->transform().children())
                if (c->gameObject().activeSelf()) ++n;
        return n;
    }
    UIBattleMain* page = nullptr;
};

TEST_F(BattleMainTest, TheSelectionTimeShowsAsANumberAndABarFullAtThirtySeconds) {
    ASSERT_NE(page->textSelectTime, nullptr);
    engine::Text* text = page->textSelectTime->text.get();
    SlicedBar* bar = page->textSelectTime->bar.get();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(bar, nullptr);
    // The bar's fill is its right anchor: 0 is empty, 1 is full width.
    auto fill = [&] { return bar->rectBar->anchorMax.x; };
    // The reset puts the selection time back to 30, and the page follows without being told.
    BattleContext::BattleReset();
    EXPECT_EQ(text->text(), "30");
    EXPECT_FLOAT_EQ(fill(), 1);
    // The fill is the time over 30, cut off at 1: 6 gives 0.2, and 45 gives a full bar although
    // the number still reads 45.
    for (auto [time, expected] : {std::pair{15, 0.5f}, std::pair{6, 0.2f}, std::pair{45, 1.0f}, std::pair{0, 0.0f}}) {
        BattleContext::SetSelectTime(time);
        EXPECT_EQ(text->text(), std::to_string(time));
        EXPECT_FLOAT_EQ(fill(), expected) << time;
    }
    // A new page registers the selection time first, then the coins; a destroyed one follows neither.
    testsupport::LogRecorder log;
    // Made as a child of the first page, with the log recorder already listening, so that its
    // registrations are caught.
    engine::GameObject* second =
        engine::Instantiate(UIMain::ModeSubPageAddress(UIMain::kBattleMode, Game::kSceneName), &page->transform());
    ASSERT_NE(second, nullptr);
    testsupport::RunFrames(1);
    // Keeps only the messages that begin with the prefix; this is 23 characters long, so
    // substr(23) leaves the bare name.
    std::vector<std::string> registered;
    for (const auto& e : log.entries())
        if (e.message.rfind("battle text registers: ", 0) == 0) registered.push_back(e.message.substr(23));
    EXPECT_EQ(registered, (std::vector<std::string>{"Battle_Time", "Battle_Coin"}));
    engine::Object::Destroy(second);
    engine::Object::Destroy(&page->gameObject());
    testsupport::RunFrames(1);
    // Empty lists show that both pages have taken themselves off. These lists are static and would
    // outlive the pages.
    EXPECT_TRUE(BattleContext::OnSelectTimeChanged.empty());
    EXPECT_TRUE(BattleContext::OnBattleCoinChanged.empty());
}

TEST_F(BattleMainTest, CollectedCoinsFlyFromWhereTheyDroppedToTheCounter) {
    BattleSceneSystem& coins = *battle().battleSceneSystem;
    // The coins' target is looked up by name, in screen positions, so the checks below ask for the
    // upper right of the screen and no exact spot.
    engine::Vec2 counter = DynamicControl::Instance()->GetDynamicTargetPosition(DynamicTargetNames::BATTLE_COIN);
    EXPECT_GT(counter.x, 540) << "the counter sits at the top right";
    EXPECT_GT(counter.y, 1600);
    // A room without kills: nothing is collected and nothing flies.
    coins.CollectAllCoin();
    EXPECT_EQ(CoinsInFlight(), 0);
    EXPECT_EQ(page->textCoin->text(), "0");

    // Each pass drops one coin and raises the room's amount by one. The two are separate: the
    // objects fly, and the amount goes into the counter.
    for (engine::Vec3 at : {engine::Vec3{-1, 2, 0}, engine::Vec3{0, 3, 0}, engine::Vec3{1, 2, 0}}) {
        coins.DropCoin(at);
        BattleContext::roundCoin += 1;
    }
    EXPECT_EQ(CoinsInFlight(), 0) << "coins wait on the field until they are collected";
    coins.CollectAllCoin();
    EXPECT_EQ(CoinsInFlight(), 3);
    // The counter already shows the full sum while the coins are still on their way.
    EXPECT_EQ(page->textCoin->text(), "3");
    coins.CollectAllCoin();  // collected once
    EXPECT_EQ(CoinsInFlight(), 3);
    // Arrival is seen by the pool having no active coin left, within 70 frames or about 1.17 s.
    ASSERT_TRUE(testsupport::RunUntil([&] { return CoinsInFlight() == 0; }, 70, "the coins at the counter"));

    // After the run has ended no coin is dropped any more.
    battle().fsm.ChangeState(BattleState::End);
    // In the End state the drop is refused, so the collection after it finds nothing to send.
    coins.DropCoin({0, 0, 0});
    coins.CollectAllCoin();
    EXPECT_EQ(CoinsInFlight(), 0);
}

TEST_F(BattleMainTest, TheWeatherBannerShowsAtTheStartOfMonsterAndBossRoomsOnly) {
    engine::Transform& banner = *page->uiWeather->main;
    // Any room type could hide a banner that has no weather to name, so a weather other than sunny
    // is set first.
    BattleContext::weatherType = WeatherType::Wind;
    struct Case {
        BattleRoomType room;
        bool shown;
    };
    for (Case c : {Case{BattleRoomType::Campfire, false}, Case{BattleRoomType::Elite, false},
                   Case{BattleRoomType::Monster, true}, Case{BattleRoomType::Boss, true}}) {
        // Closed before each case, or the banner shown for the Monster room would still be there
        // for the Boss room.
        page->uiWeather->OnClose();
        // The room has to be stored before the event goes out, because the banner decides by the
        // stored room when it hears the event.
        BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType, BattleRoomData(c.room, DoorType::Top));
        EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_READY_UI, BattleUIArgs());
        EXPECT_EQ(banner.gameObject().activeSelf(), c.shown) << EnumName(c.room);
    }
    BattleContext::weatherType = WeatherType::Sunny;
    EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_READY_UI, BattleUIArgs());
    // The Boss round left the banner open and nothing closed it since, so the event itself must
    // hide it.
    EXPECT_FALSE(banner.gameObject().activeSelf()) << "a sunny room names no weather";
}

}  // namespace
