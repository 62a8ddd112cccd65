// The settings of a computer opponent: difficulty, tendency, rank, a pacing timer and a snapshot of the battle
// situation (never filled), with its emoji reactions. The battle run creates one when it starts up and keeps
// it; nothing calls its operations yet.
//   ai.OnInit(AIDifficulty::Hard, AItendency::Aggressive, 3);
//   ai.OnReady();            // the timer at 3 s and a new personality for the emoji
//   ai.OnReadyUpdate();      // each frame while waiting: the timer falls (logged once it has run out)
#pragma once

#include "battle/ai/battle_ai_emoji.h"
#include "battle/context/battle_types.h"

enum class AItendency { Aggressive = 0, Passive = 1 };

struct BattleSituation {
    int enemyTowerCount = 0;
    int playerTowerCount = 0;
    int enemyTotalDamage = 0;
    int playerTotalDamage = 0;
    float enemyAverageTowerLevel = 0;
    float playerAverageTowerLevel = 0;
    int enemyMinerCount = 0;
    int playerMinerCount = 0;
    int enemyBaseLevel = 0;
    int playerBaseLevel = 0;
    float enemyBaseHealth = 0;
    float playerBaseHealth = 0;
    int round = 0;
    WeatherType weatherType = WeatherType::Sunny;
};

class BattleAI {
public:
    /// Seconds between actions by difficulty.
    static constexpr float EASY_ACTION_INTERVAL = 3.0f;
    static constexpr float MEDIUM_ACTION_INTERVAL = 2.0f;
    static constexpr float HARD_ACTION_INTERVAL = 1.0f;
    static constexpr float TUT_ACTION_INTERVAL = 4.0f;
    static constexpr float BOSS_ACTION_INTERVAL = 0.3f;

    float lastActionTime = 1;
    AIDifficulty difficulty = AIDifficulty::Easy;
    AItendency tendency = AItendency::Passive;
    BattleSituation battleSituation;
    BattleAIEmoji aiEmoji;
    int rank = 0;

    void OnInit(AIDifficulty aiDifficulty, AItendency aiTendency, int aiRank);
    void OnReady();
    void OnReadyUpdate();
};
