// Save triggers: the actions that save once the handler is subscribed, and a save written after an action
// that reads back equal.
#include "core/save/game_saver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/save/user_data_storage.h"
#include "engine/core/game_object.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

// Puts an EventManager, a GameSaver and a loaded save in place for a test. The saver is not
// subscribed here: each test calls saver->Init() itself, because the first one also checks what
// happens before that call.
class GameSaverTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir.emplace();
        engine::GameObject::Create("Bus").AddComponent<EventManager>();
        saver = &engine::GameObject::Create("GameSaver").AddComponent<GameSaver>();
        GameData::InitUserdata();
    }
    void TearDown() override {
        GameData::Reset();
        EngineTest::TearDown();
        dir.reset();
    }
    // The tests look at the disk as soon as this returns, so they rely on listeners running inside
    // TriggerEvent. The arguments are a local that ends with the call.
    static void Announce(ActionType action) {
        PlayerActionArgs args;
        args.action = action;
        EventManager::TriggerEvent(ActionEvents::EVENT_ON_ACTION, &args);
    }
    static bool SaveOnDisk() { return UserDataStorage::ReadUserData().has_value(); }

    // Optional so that the folder is made after the base set-up and removed after the base
    // tear-down.
    std::optional<testsupport::TempDir> dir;
    // Not owned: it belongs to its game object and dangles once the second test destroys that
    // object.
    GameSaver* saver = nullptr;
};

TEST_F(GameSaverTest, OnlyTheSavingActionsSaveAndOnlyOnceTheHandlerIsSubscribed) {
    // UnlockChapter is one of the saving actions, so a missing file here can only mean that nobody
    // listens yet.
    Announce(ActionType::UnlockChapter);
    EXPECT_FALSE(SaveOnDisk()) << "the start-up never subscribes the handler";
    saver->Init();
    saver->Init();  // subscribed once however often it is asked
    EXPECT_EQ(EventManager::ListenerCount(ActionEvents::EVENT_ON_ACTION), 1u);
    for (ActionType action : {ActionType::None, ActionType::LevelEnd, ActionType::Draw, ActionType::ChestOpened,
                              ActionType::CompleteAD, ActionType::BuyItem, ActionType::SelectChapter}) {
        Announce(action);
        EXPECT_FALSE(SaveOnDisk()) << EnumName(action);
    }
    for (ActionType action :
         {ActionType::Login, ActionType::LevelStart, ActionType::LevelRewardClaimed, ActionType::UnlockChapter})
        EXPECT_TRUE(GameSaver::SavesOn(action)) << EnumName(action);
    Announce(ActionType::UnlockChapter);
    EXPECT_TRUE(SaveOnDisk());
}

TEST_F(GameSaverTest, ASaveWrittenAfterAnActionReadsBackEqual) {
    saver->Init();
    GameData::userData->userItem->userItemDict->insert_or_assign("item_coin", 321);
    GameData::userData->userProgress->chapter = 3;
    Announce(ActionType::LevelRewardClaimed);
    std::optional<std::string> text = UserDataStorage::ReadUserData();
    ASSERT_TRUE(text);
    SaveParseResult read = UserDataStorage::FromJsonText(*text);
    ASSERT_NE(read.data, nullptr) << read.error;
    // Comparing the texts covers the whole save. The coin check below also catches a value that
    // both texts would have lost.
    EXPECT_EQ(UserDataStorage::ToJsonText(*read.data), UserDataStorage::ToJsonText(*GameData::userData));
    EXPECT_EQ(read.data->userItem->userItemDict->at("item_coin"), 321);

    // Nothing written over the save when the handler's object is gone.
    engine::Object::DestroyImmediate(saver->gameObject());
    // Memory now holds chapter 4 and the file 3, so reading 3 shows that this saving action
    // reached no handler.
    GameData::userData->userProgress->chapter = 4;
    Announce(ActionType::UnlockChapter);
    EXPECT_EQ(UserDataStorage::FromJsonText(*UserDataStorage::ReadUserData()).data->userProgress->chapter, 3);
}

}  // namespace
