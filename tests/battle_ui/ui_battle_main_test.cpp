// The battle screen's first page: the coin counter and the coins that fly to it when a room's coins are
// collected, and the weather banner of monster and boss rooms.
#include <gtest/gtest.h>

#include "battle/coins/battle_scene_system.h"
#include "battle/weather/ui_weather.h"
#include "battle_ui/main/ui_battle_main.h"
#include "core/events/event_manager.h"
#include "core/pools/pool_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "meta/fx/ui_vfx.h"
#include "tests/battle/battle_fixture.h"
#include "ui/widgets/dynamic_control.h"

namespace {

class BattleMainTest : public battletest::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        ASSERT_TRUE(battlearena::AddPresentation());
        testsupport::RunFrames(1);
        page = engine::FindObjectByName("UIBattleMain")->GetComponent<UIBattleMain>();
        ASSERT_NE(page, nullptr);
    }
    int CoinsInFlight() const {
        Pool* pool = PoolManager::Instance()->FindPool(UIVFX::kCoinPool);
        int n = 0;
        if (pool)
            for (engine::Transform* c : pool->transform().children())
                if (c->gameObject().activeSelf()) ++n;
        return n;
    }
    UIBattleMain* page = nullptr;
};

TEST_F(BattleMainTest, CollectedCoinsFlyFromWhereTheyDroppedToTheCounter) {
    BattleSceneSystem& coins = *battle().battleSceneSystem;
    engine::Vec2 counter = DynamicControl::Instance()->GetDynamicTargetPosition(DynamicTargetNames::BATTLE_COIN);
    EXPECT_GT(counter.x, 540) << "the counter sits at the top right";
    EXPECT_GT(counter.y, 1600);
    // A room without kills: nothing is collected and nothing flies.
    coins.CollectAllCoin();
    EXPECT_EQ(CoinsInFlight(), 0);
    EXPECT_EQ(page->textCoin->text(), "0");

    for (engine::Vec3 at : {engine::Vec3{-1, 2, 0}, engine::Vec3{0, 3, 0}, engine::Vec3{1, 2, 0}}) {
        coins.DropCoin(at);
        BattleContext::roundCoin += 1;
    }
    EXPECT_EQ(CoinsInFlight(), 0) << "coins wait on the field until they are collected";
    coins.CollectAllCoin();
    EXPECT_EQ(CoinsInFlight(), 3);
    EXPECT_EQ(page->textCoin->text(), "3");
    coins.CollectAllCoin();  // collected once
    EXPECT_EQ(CoinsInFlight(), 3);
    ASSERT_TRUE(testsupport::RunUntil([&] { return CoinsInFlight() == 0; }, 70, "the coins at the counter"));

    // After the run has ended no coin is dropped any more.
    battle().fsm.ChangeState(BattleState::End);
    coins.DropCoin({0, 0, 0});
    coins.CollectAllCoin();
    EXPECT_EQ(CoinsInFlight(), 0);
}

TEST_F(BattleMainTest, TheWeatherBannerShowsAtTheStartOfMonsterAndBossRoomsOnly) {
    engine::Transform& banner = *page->uiWeather->main;
    BattleContext::weatherType = WeatherType::Wind;
    struct Case {
        BattleRoomType room;
        bool shown;
    };
    for (Case c : {Case{BattleRoomType::Campfire, false}, Case{BattleRoomType::Elite, false},
                   Case{BattleRoomType::Monster, true}, Case{BattleRoomType::Boss, true}}) {
        page->uiWeather->OnClose();
        BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType, BattleRoomData(c.room, DoorType::Top));
        EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_READY_UI, BattleUIArgs());
        EXPECT_EQ(banner.gameObject().activeSelf(), c.shown) << EnumName(c.room);
    }
    BattleContext::weatherType = WeatherType::Sunny;
    EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_READY_UI, BattleUIArgs());
    EXPECT_FALSE(banner.gameObject().activeSelf()) << "a sunny room names no weather";
}

}  // namespace
