/*
 * Stores a computer opponent's settings and runs its waiting timer: OnReady sets the timer that
 * OnReadyUpdate counts down, and once it is at or below zero every further update logs again.
 */
#include "battle/ai/battle_ai.h"

#include "engine/core/log.h"
#include "engine/time/time.h"

void BattleAI::OnInit(AIDifficulty aiDifficulty, AItendency aiTendency, int aiRank) {
    difficulty = aiDifficulty;
    tendency = aiTendency;
    rank = aiRank;
    engine::Log::Info("computer opponent: {}", EnumName(difficulty));
}

void BattleAI::OnReady() {
    lastActionTime = 3;
    aiEmoji.Reset();
}

void BattleAI::OnReadyUpdate() {
    lastActionTime -= engine::Time::deltaTime();
    if (lastActionTime <= 0) engine::Log::Info("the computer opponent's wait is over ({:.2f} s)", lastActionTime);
}
