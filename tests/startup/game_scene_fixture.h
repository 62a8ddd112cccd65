// Shared pieces of the start-up tests: a temp folder for saves and settings, the game scene, and a
// component that records one event key. The save folder starts with the save of a player past the tutorial
// (a first start would go into the tutorial battle instead of home); FreshSave() removes it.
#pragma once

#include "core/data/game_data.h"
#include "core/save/user_data_storage.h"
#include "core/save/user_save_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "startup/game_scene.h"
#include "core/events/loading_events.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/task/task.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace gametest {

/// Calls `onEvent` for every trigger of one key; subscribes when created (after the scene's bus exists).
template <class T>
class Recorder : public engine::Component {
public:
    std::function<void(T*)> onEvent;
    int count = 0;

    void Listen(std::string key) {
        key_ = std::move(key);
        EventManager::StartListening<T>(key_, this, &Recorder::Handle);
    }
    void Handle(T* args) {
        ++count;
        if (onEvent) onEvent(args);
    }

private:
    std::string key_;
};

/// A fresh engine, settings and saves in a temp folder, the game scene registered.
class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        dir_.emplace();
        engine::Prefs::Reload();
        game::RegisterGameScene();
        WritePastTheTutorialSave();
    }
    void TearDown() override {
        engine::ResetEngine();
        engine::Time::SetTimeScale(1);
        dir_.reset();
    }

    /// Writes a player's save file whose first-game flag is `firstGame`, for the start-up to load.
    static void WriteSaveWithFirstGame(bool firstGame) {
        GameData::InitUserdata();
        GameData::userData->userProgress->isFirstGame = firstGame;
        ASSERT_TRUE(UserDataStorage::WriteUserdata(*GameData::userData));
        GameData::Reset();
    }

    /// Writes the new save of a player who has played the tutorial battle.
    static void WritePastTheTutorialSave() {
        engine::RunSync(GameData::Init());  // the tables first: a new save owns the starters of the unit table
        GameData::userData->userProgress->isFirstGame = false;
        ASSERT_TRUE(UserDataStorage::WriteUserdata(*GameData::userData));
        GameData::Reset();
    }

    /// No save at all: the next start is a first start.
    static void FreshSave() { std::filesystem::remove(UserDataStorage::SaveFilePath()); }

    /// Builds the game scene now (its components wake up; Start runs with the first frame).
    void LoadScene() { ASSERT_TRUE(engine::SceneManager::LoadSceneNow(game::kGameSceneName)); }

    /// A recorder of `key` on its own root object.
    template <class T>
    Recorder<T>& Record(const std::string& key, std::function<void(T*)> onEvent = {}) {
        auto& r = engine::GameObject::Create("Recorder:" + key).AddComponent<Recorder<T>>();
        r.onEvent = std::move(onEvent);
        r.Listen(key);
        return r;
    }

    /// Loads the scene and runs until the loading page has been closed.
    void RunStartUp() {
        LoadScene();
        auto& closed = Record<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_CLOSE_UI);
        engine::Ref<Recorder<LoadingProgressArgs>> ref = &closed;
        ASSERT_TRUE(testsupport::RunUntil([&] { return ref && ref->count > 0; }, 600, "start-up done"));
    }

    static bool InState(GameStates s) { return Game::Instance() && Game::Instance()->CurrentState() == s; }

    std::optional<testsupport::TempDir> dir_;
};

}  // namespace gametest
