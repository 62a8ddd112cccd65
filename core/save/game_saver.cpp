#include "core/save/game_saver.h"

#include "core/data/game_data.h"
#include "engine/core/log.h"

bool GameSaver::OnSave() {
    engine::Log::Info("saving the game");
    return GameData::OnSave();
}
