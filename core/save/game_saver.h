// The one entry through which features ask for the player's save to be written.
//   if (auto* saver = GameSaver::Instance()) saver->OnSave();   // right after a change that must reach the disk
#pragma once

#include "core/base/singleton.h"

class GameSaver : public Singleton<GameSaver> {
public:
    /// Writes a log line, then stamps and writes the whole save. False when nothing could be written.
    bool OnSave();
};
