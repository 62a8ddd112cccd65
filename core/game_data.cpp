/*
 * Suspends for one frame, then completes without touching any data.
 */
#include "core/game_data.h"

engine::Task<> GameData::Init() { co_await engine::NextFrame(); }
