// The one entry through which features ask for the player's save to be written, and the handler that
// saves on announced player actions (login, level start, level reward claimed, chapter unlock) once Init
// has subscribed it. The write is atomic (a temporary file renamed over the old one), so a save survives
// the game being killed at any moment.
//   if (auto* saver = GameSaver::Instance()) saver->OnSave();   // right after a change that must reach the disk
#pragma once

#include <functional>

#include "core/base/singleton.h"
#include "core/save/player_action.h"

class GameSaver : public Singleton<GameSaver> {
public:
    GameSaver() { wantsFrameCalls_ = false; }

    /// Writes a log line, then stamps and writes the whole save. False when nothing could be written.
    bool OnSave();
    /// Subscribes OnActionSave to the action event (the start-up does not call it).
    void Init();
    /// Saves for the actions Login, LevelStart, LevelRewardClaimed and UnlockChapter; logs every action.
    void OnActionSave(PlayerActionArgs* e);
    /// Do nothing: there is no server save (the action is not called).
    void SaveToServer(std::function<void()> action);
    void OnSaveToServer(std::function<void()> action);

    /// True for the actions that save.
    static bool SavesOn(ActionType action);

protected:
    void OnDestroy() override;

private:
    bool listening_ = false;
};
