// The computer opponent's emoji reactions: a trigger (the game starts, a troop is upgraded, a tower falls...)
// rolls a mood, and a mood becomes the battle emoji event two seconds of game time later, at most once in
// 10 s of game time and only as the opponent's personality allows (a cold one never reacts, an indifferent
// one half the time). Nothing calls the triggers and nothing hears the event yet.
//   emoji.Reset();                       // a new personality
//   emoji.ShowGameStartEmoji();          // x < 10: happy, < 20: love ... else none
// The cooldown is taken when the delay starts, so a second mood within 10 s is dropped even before the first
// has shown.
#pragma once

#include "engine/task/task.h"

enum class AIPersonality { Normal = 0, Cold = 1, Indifferent = 2 };

class BattleAIEmoji {
public:
    static constexpr float EMOJI_COOLDOWN = 10.0f;
    static constexpr int kDelayMs = 2000;
    /// The emoji ids of the moods.
    enum Emoji : int { Happy = 0, CryLaugh = 1, Love = 2, Playful = 3, OhNo = 4, Angry = 5, Hurt = 6, EyeRoll = 7 };

    /// Game time (s) of the last emoji started; far enough back that the first is never held back.
    float lastEmojiTime = -10;
    AIPersonality aiPersonality = AIPersonality::Normal;

    /// A uniform draw of the personality.
    void Reset();

    void EnemyToHappy() { Mood(Happy); }
    void EnemyToCryLaugh() { Mood(CryLaugh); }
    void EnemyToLove() { Mood(Love); }
    void EnemyToPlayful() { Mood(Playful); }
    void EnemyToOhNo() { Mood(OhNo); }
    void EnemyToAngry() { Mood(Angry); }
    void EnemyToHurt() { Mood(Hurt); }
    void EnemyToEyeRoll() { Mood(EyeRoll); }

    /// Raises the emoji 2 s later unless the cooldown or the personality holds it back.
    engine::Task<> ShowEmojiWithDelay(int emojiId);

    // The triggers: each rolls x = 100 * a uniform draw in [0, 1]; the first bound x is below wins.
    void ShowGameStartEmoji();
    void ShowFifthRoundEmoji();
    void ShowUpgradeTroopEmoji();
    void ShowEnemyUpgradeTroopEmoji();
    void ShowMergeThreeStarTowerEmoji();
    void ShowEnemyMergeThreeStarTowerEmoji();
    void ShowThreeStarTowerDestroyedEmoji();
    void ShowEnemyThreeStarTowerDestroyedEmoji();
    /// Also, for the top rolls, a hurt mood or an emoji shown at once (past cooldown and personality).
    void ShowNearVictoryEmoji();

    /// The mood of a trigger's roll `x` (0 to 100), or -1 for none; `second` is the near-victory trigger's
    /// second draw (in [0, 1]), and kImmediate marks its emoji shown at once.
    static constexpr int kNone = -1;
    static constexpr int kImmediate = -2;
    enum class Trigger {
        GameStart,
        FifthRound,
        UpgradeTroop,
        EnemyUpgradeTroop,
        MergeThreeStarTower,
        EnemyMergeThreeStarTower,
        ThreeStarTowerDestroyed,
        EnemyThreeStarTowerDestroyed,
        NearVictory
    };
    static int MoodOf(Trigger trigger, float x, float second = 0);

    /// Raises the emoji event of the enemy side now.
    static void Raise(int emojiId);

private:
    void Mood(int emojiId) { ShowEmojiWithDelay(emojiId).Forget(); }
    void Roll(Trigger trigger);
};
