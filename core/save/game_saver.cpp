/*
 * Passes save requests on to GameData, either directly through OnSave or from the action event.
 * Init subscribes the handler and records that in listening_, which makes repeated calls harmless
 * and tells OnDestroy whether there is a subscription to remove.
 */
#include "core/save/game_saver.h"

#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"

bool GameSaver::OnSave() {
    engine::Log::Info("saving the game");
    return GameData::OnSave();
}

void GameSaver::Init() {
    if (listening_) return;
    listening_ = true;
    EventManager::StartListening<PlayerActionArgs>(ActionEvents::EVENT_ON_ACTION, this, &GameSaver::OnActionSave);
}

void GameSaver::OnDestroy() {
    if (listening_)
        EventManager::StopListening<PlayerActionArgs>(ActionEvents::EVENT_ON_ACTION, this, &GameSaver::OnActionSave);
}

bool GameSaver::SavesOn(ActionType action) {
    return action == ActionType::Login || action == ActionType::LevelStart ||
           action == ActionType::LevelRewardClaimed || action == ActionType::UnlockChapter;
}

void GameSaver::OnActionSave(PlayerActionArgs* e) {
    if (!e) return;
    // Saving comes before the log line, which is written for actions that do not save as well.
    if (SavesOn(e->action)) GameData::OnSave();
    engine::Log::Info("player action: {}", EnumName(e->action));
}

void GameSaver::SaveToServer(std::function<void()>) {}

void GameSaver::OnSaveToServer(std::function<void()>) {}
