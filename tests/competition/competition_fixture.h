// Fixtures of the competition tests: a light one with a new save, the item table and the competition
// services on one object (no pages), and the game's own start-up for the pages.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competition/leaderboard/leaderboard_system.h"
#include "competition/profile/profile_system.h"
#include "competition/rank/rank_system.h"
#include "core/acting/acting_system.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/events/event_manager.h"
#include "core/save/game_saver.h"
#include "core/save/user_save_data.h"
#include "engine/core/game_object.h"
#include "engine/task/task.h"
#include "meta/items/item_system.h"
#include "meta/popups/popup_manager.h"
#include "meta/rewards/reward_system.h"
#include "meta/tips/tip_events.h"
#include "meta/tips/tip_manager.h"
#include "tests/startup/game_scene_fixture.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace competitiontest {

// Builds a small world for each test: static game data is filled first, then the services are
// added to one object, and the profile and rank services are initialised last. Tests change the
// save through the static helpers, call the services through the kept pointers and collect what
// they raise with recorders. Tear-down clears the static data, then the engine, then the temporary
// directory.
class ServicesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_.emplace();
        // Runs the load to its end, so the item table is complete before the save and the services
        // are set up.
        engine::RunSync(GameData::LoadItemCSV());
        GameData::userData = std::make_shared<UserSaveData>();
        GameData::userData->Init();
        engine::GameObject& services = engine::GameObject::Create("Services");
        services.AddComponent<EventManager>();
        services.AddComponent<GameSaver>();
        services.AddComponent<TipManager>();
        services.AddComponent<PopupManager>();
        services.AddComponent<ActingSystem>();
        items = &services.AddComponent<ItemSystem>();
        services.AddComponent<RewardSystem>();
        profile = &services.AddComponent<ProfileSystem>();
        ranks = &services.AddComponent<RankSystem>();
        board = &services.AddComponent<LeaderboardSystem>();
        // Called once the save and all the services above exist.
        profile->Init();
        ranks->Init();
    }
    void TearDown() override {
        // The game data is static and would otherwise carry this test's save into the next one.
        GameData::Reset();
        EngineTest::TearDown();
        dir_.reset();
    }
    static UserTrophyData& Trophy() { return *GameData::userData->userTrophy; }
    static void SetTrophies(int n) {
        // Writes the total straight into the save, replacing any earlier count, without going
        // through ItemSystem.
        GameData::userData->userItem->userItemDict->insert_or_assign(ItemNames::TROPHY, n);
    }
    /// Records every trigger of `key` (the payload pointers are only valid inside `onEvent`).
    template <class T>
    gametest::Recorder<T>& Record(const std::string& key, std::function<void(T*)> onEvent = {}) {
        auto& r = engine::GameObject::Create("Recorder:" + key).AddComponent<gametest::Recorder<T>>();
        // Set before Listen, so no event can reach the recorder without its callback.
        r.onEvent = std::move(onEvent);
        r.Listen(key);
        return r;
    }
    /// The texts of the tips raised from now on.
    std::vector<std::string>& RecordTips() {
        // The text is copied inside the callback, and a null payload is recorded as an empty
        // string. Each call adds another recorder to the same list.
        Record<TipArgs>(TipEvents::EVENT_TIP_ON_UI, [this](TipArgs* a) { tips.push_back(a ? a->textTip : ""); });
        return tips;
    }
    static int Coins() {
        auto& dict = *GameData::userData->userItem->userItemDict;
        // Looks the entry up without creating it, so a save with no coin entry reads as 0 and
        // stays unchanged.
        auto it = dict.find(ItemNames::COIN);
        return it == dict.end() ? 0 : it->second;
    }

    // Optional so that SetUp can create the directory and TearDown can remove it at a chosen
    // moment.
    std::optional<testsupport::TempDir> dir_;
    std::vector<std::string> tips;
    // These pointers do not own the services, which belong to the object made in SetUp.
    ItemSystem* items = nullptr;
    ProfileSystem* profile = nullptr;
    RankSystem* ranks = nullptr;
    LeaderboardSystem* board = nullptr;
};

}  // namespace competitiontest
