#include "competition/match/match_system.h"

#include "core/flow/developer_keys.h"
#include "engine/core/log.h"

void MatchSystem::Init() {}

void MatchSystem::ProceedToNextRound() {}

void MatchSystem::TriggerNextRound() {
    MatchSystem* match = Instance();
    if (!match) {
        engine::Log::Warning("no tournament is running: the next round key does nothing");
        return;
    }
    match->ProceedToNextRound();
    engine::Log::Info("the tournament went on to its next round");
}

void MatchSystem::RegisterDeveloperKey() { DeveloperKeys::Register(engine::Key::S, &MatchSystem::TriggerNextRound); }
