/*
 * Reads and writes two saved values, choosing on each call between the loaded save and an
 * in-memory copy. A value set in the copy is not carried over when a save appears; from then on
 * the save's own value is read.
 */
#include "core/flow/startup_save.h"

#include "core/data/game_data.h"
#include "core/save/user_save_data.h"
#include "engine/time/frame_loop.h"

namespace {
bool g_isFirstGame = true;
int g_gameSpeed = 0;
[[maybe_unused]] const int kResetHook = engine::FrameLoop::AddResetHook([] { StartupSave::Reset(); });

// Null until both the user data and its progress section exist, which sends callers to the
// fallback.
UserProgress* Progress() {
    return GameData::userData && GameData::userData->userProgress ? GameData::userData->userProgress.get() : nullptr;
}
UserMisc* Misc() {
    return GameData::userData && GameData::userData->userMisc ? GameData::userData->userMisc.get() : nullptr;
}
}  // namespace

bool StartupSave::IsFirstGame() {
    if (auto* p = Progress()) return p->isFirstGame;
    return g_isFirstGame;
}

void StartupSave::SetIsFirstGame(bool value) {
    if (auto* p = Progress())
        p->isFirstGame = value;
    else
        g_isFirstGame = value;
}

int StartupSave::GameSpeed() {
    if (auto* m = Misc()) return static_cast<int>(m->gameSpeed);
    return g_gameSpeed;
}

void StartupSave::SetGameSpeed(int value) {
    if (auto* m = Misc())
        m->gameSpeed = static_cast<SpeedType>(value);
    else
        g_gameSpeed = value;
}

// Touches the fallback only; a loaded save keeps its values.
void StartupSave::Reset() {
    g_isFirstGame = true;
    g_gameSpeed = 0;
}
