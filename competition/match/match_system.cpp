#include "competition/match/match_system.h"

void MatchSystem::Init() {}

void MatchSystem::ProceedToNextRound() {}
