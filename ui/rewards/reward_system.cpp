/*
 * Calling Init here has no effect, whatever the moment or number of calls.
 */
#include "ui/rewards/reward_system.h"

void RewardSystem::Init() {}
