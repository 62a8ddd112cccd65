/*
 * Restarts the weekly enemy kill count; the running total enemyKill is untouched.
 */
#include "core/save/user_stats.h"

void UserStats::ResetWeekly() { enemyKillWeekly = 0; }
