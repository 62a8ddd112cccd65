#include "core/flow/game_flags.h"

void GameFlags::Init() {
    isOnDrag = false;
    tempPosX = 0;
    tempPosY = 0;
    canTriggerTut = false;
}
