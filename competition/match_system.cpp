/*
 * Gives the match system an Init that does no work.
 */
#include "competition/match_system.h"

void MatchSystem::Init() {}
