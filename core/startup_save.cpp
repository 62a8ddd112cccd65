#include "core/startup_save.h"

#include "engine/platform/prefs.h"

namespace {
// TODO(save): read and write GameData's userProgress.isFirstGame once the save is loaded there.
bool g_isFirstGame = true;
}  // namespace

bool StartupSave::IsFirstGame() { return g_isFirstGame; }
void StartupSave::SetIsFirstGame(bool value) { g_isFirstGame = value; }
int StartupSave::GameSpeed() { return engine::Prefs::GetInt(kGameSpeedKey, 0); }
void StartupSave::SetGameSpeed(int value) { engine::Prefs::SetInt(kGameSpeedKey, value); }
void StartupSave::Reset() { g_isFirstGame = true; }
