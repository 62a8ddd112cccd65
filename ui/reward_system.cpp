/*
 * Init has an empty body, so calling it changes no state.
 */
#include "ui/reward_system.h"

void RewardSystem::Init() {}
