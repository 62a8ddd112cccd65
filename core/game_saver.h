// The one entry through which features ask for the player's save to be written.
//   saver->OnSave();   // right after a change that must reach the disk
#pragma once

#include "engine/core/component.h"

class GameSaver : public engine::Component {
public:
    /// Writes a log line, then stamps and writes the whole save. False when nothing could be written.
    bool OnSave();
};
