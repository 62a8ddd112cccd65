/*
 * Answers chapter questions from the loaded save and advances its chapter, then announces the
 * change through the event manager.
 */
#include "lobby/levels/chapter_system.h"

#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/save/player_action.h"
#include "core/save/user_progress.h"
#include "core/save/user_save_data.h"
#include "engine/core/log.h"

namespace {
// Without a save the chapter is 0, so chapters from 1 up are locked.
int SavedChapter() {
    const auto& save = GameData::userData;
    return save && save->userProgress ? save->userProgress->chapter : 0;
}
}  // namespace

void ChapterSystem::OnUnlockChapter() {
    const auto& save = GameData::userData;
    if (!save || !save->userProgress) {
        engine::Log::Warning("no save is loaded: no chapter to unlock");
        return;
    }
    save->userProgress->OnNewChapter();
    // Lives on the stack: listeners may not keep the pointer.
    PlayerActionArgs args;
    args.action = ActionType::UnlockChapter;
    EventManager::TriggerEvent(ActionEvents::EVENT_ON_ACTION, &args);
    engine::Log::Info("chapter unlocked");
}

bool ChapterSystem::IsChapterLocked(int chapterID) { return SavedChapter() < chapterID; }

// With chapter 3 saved, 2 is clear, 4 is locked and 3 is neither.
bool ChapterSystem::IsChapterClear(int chapterID) { return chapterID < SavedChapter(); }
