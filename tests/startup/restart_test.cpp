/*
 * Restarts a running game and checks what is torn down, and in what order, before the new scene
 * arrives. One test restarts from a paused battle and follows event listeners, root objects, the
 * time scale and the game state; the other follows sprites. Both watch the old Game through an
 * engine::Ref, which turns false once the object is destroyed, and take that as the sign that the
 * scene was reloaded. RunStartUp has to come first, because Restart is called on the Game it
 * brings up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/flow/game.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "meta/popups/message_events.h"
#include "meta/popups/message_manager.h"
#include "startup/init_manager.h"
#include "tests/startup/game_scene_fixture.h"

namespace {

using gametest::GameSceneTest;
using gametest::Recorder;

class RestartTest : public GameSceneTest {};

TEST_F(RestartTest, RestartFromAPausedGameDropsEveryListenerAndRebuildsTheScene) {
    RunStartUp();
    Game* oldGame = Game::Instance();
    engine::Ref<Game> oldGameRef = oldGame;
    engine::Ref<InitManager> oldInit = InitManager::Instance();

    // One listener on the kept root, one on a root object of its own.
    engine::GameObject* kept = testsupport::FindPath(Game::kKeptRootName);
    ASSERT_NE(kept, nullptr);
    int keptHeard = 0;
    // The kept root outlives the restart, so this listener would not go away with its object; it
    // is silent afterwards only if the restart clears the listeners itself.
    auto& keptListener = kept->AddComponent<Recorder<LoadingProgressArgs>>();
    keptListener.onEvent = [&](LoadingProgressArgs*) { ++keptHeard; };
    keptListener.Listen("EVENT_RESTART_TEST");
    engine::Ref<Recorder<LoadingProgressArgs>> other = &Record<LoadingProgressArgs>("EVENT_RESTART_TEST");
    ASSERT_EQ(EventManager::ListenerCount("EVENT_RESTART_TEST"), 2u);

    // The player sees the loading message first, before anything is torn down.
    std::vector<std::string> messages;
    // Stays empty until a message is heard, so a message that never came cannot pass for one sent
    // in some default state.
    std::optional<GameStates> stateAtMessage;
    Record<MessageArgs>(MessageEvents::EVENT_MESSAGE_UI, [&](MessageArgs* args) {
        messages.push_back(args->target);
        stateAtMessage = Game::Instance()->CurrentState();
    });

    oldGame->OnChangeState(GameStates::Battle);
    oldGame->PauseGame();
    // The message is expected while the state is still Battle, and the state is Pause once Restart
    // returns. Together the two checks pin the order: message first, state change after it.
    oldGame->Restart();
    EXPECT_EQ(messages, std::vector<std::string>{MessageManager::kLoadingDialog});
    EXPECT_EQ(stateAtMessage, GameStates::Battle);

    EXPECT_TRUE(EventManager::AreAllListenersCleared());
    EXPECT_EQ(oldGame->CurrentState(), GameStates::Pause);
    // Triggered before any frame has run, while the kept root still exists, so the zero count
    // comes from the cleared listener and not from a destroyed object.
    EventManager::TriggerEvent("EVENT_RESTART_TEST", LoadingProgressArgs{});
    EXPECT_EQ(keptHeard, 0);

    testsupport::RunFrames(1);
    auto roots = engine::SceneManager::GetRootGameObjects();
    ASSERT_EQ(roots.size(), 1u) << "only the kept root waits for the new scene";
    EXPECT_EQ(roots[0]->name(), Game::kKeptRootName);
    EXPECT_FALSE(other);
    EXPECT_FALSE(oldInit);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the restart's waits must not hang on a paused game";

    // Waits for the old Game to go before asking for Home; otherwise Instance() could still be the
    // old one.
    ASSERT_TRUE(testsupport::RunUntil([&] { return !oldGameRef; }, 120, "scene reloaded"));
    ASSERT_NE(Game::Instance(), nullptr);
    ASSERT_TRUE(testsupport::RunUntil([] { return InState(GameStates::Home); }, 600, "Home after the restart"));
    EXPECT_EQ(EventManager::ListenerCount("EVENT_RESTART_TEST"), 0u);
    EXPECT_NE(testsupport::FindPath("Systems"), nullptr);
    EXPECT_FALSE(InitManager::Instance()->failed());
}

TEST_F(RestartTest, RestartUnloadsTheSpritesOnlyTheOldSceneHeldBeforeTheSceneComesBack) {
    RunStartUp();
    engine::Ref<Game> oldGame = Game::Instance();
    auto& holder = engine::GameObject::Create("RestartSpriteHolder");
    holder.AddComponent<engine::SpriteRenderer>().SetSprite(engine::Sprites::Load("restart_only_scene_holds_it"));
    // The weak_ptr watches the sprite without owning it, so the holder's renderer is the only
    // owner in this test. The SpritePtr below does own its sprite, which must therefore survive
    // the unload.
    std::weak_ptr<engine::Sprite> sceneSprite = engine::Sprites::Load("restart_only_scene_holds_it");
    engine::SpritePtr kept = engine::Sprites::Load("restart_still_held");

    bool unloadedBeforeReload = false;
    oldGame->Restart();
    ASSERT_TRUE(testsupport::RunUntil(
        [&] {
            // Sampled on each poll, because after the reload both the sprite and the old Game are
            // gone and their order could no longer be told.
            if (sceneSprite.expired() && oldGame) unloadedBeforeReload = true;
            return !oldGame;
        },
        120, "scene reloaded"));
    EXPECT_TRUE(unloadedBeforeReload);
    EXPECT_EQ(engine::Sprites::Load("restart_still_held"), kept);
}

}  // namespace
