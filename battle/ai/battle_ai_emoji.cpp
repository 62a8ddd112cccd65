/*
 * Turns a battle trigger into an emoji event. Roll draws a number, MoodOf maps it to a mood
 * through the trigger's bounds, and Mood starts the delayed coroutine that ends in Raise. The
 * near-victory trigger can also go from Roll straight to Raise, which neither checks nor sets
 * lastEmojiTime.
 */
#include "battle/ai/battle_ai_emoji.h"

#include <exception>

#include "battle/context/battle_ui_events.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/time/time.h"

namespace {
/// The moods of a trigger: the first bound a roll is below gives its mood; past the last, `rest`.
struct Bound {
    float below;
    int mood;
};
// Bounds must be in rising order, since the first match wins. A bound is exclusive: with bounds 10
// and 20, x = 10 takes the second mood.
template <size_t N>
int Pick(const Bound (&bounds)[N], float x, int rest) {
    for (const Bound& b : bounds)
        if (x < b.below) return b.mood;
    return rest;
}
}  // namespace

// The upper end of the integer range is excluded, so the draw is 0, 1 or 2, the three
// personalities.
void BattleAIEmoji::Reset() { aiPersonality = static_cast<AIPersonality>(engine::Random::Range(0, 3)); }

int BattleAIEmoji::MoodOf(Trigger trigger, float x, float second) {
    using E = BattleAIEmoji;
    switch (trigger) {
        case Trigger::GameStart:
            return Pick({Bound{10, E::Happy}, {20, E::Love}, {30, E::Playful}, {40, E::CryLaugh}, {50, E::OhNo}}, x,
                        kNone);
        case Trigger::FifthRound:
            return Pick({Bound{30, E::Happy}, {50, E::Playful}, {70, E::CryLaugh}, {85, E::Love}}, x, kNone);
        case Trigger::UpgradeTroop:
            return Pick({Bound{10, E::Happy}, {20, E::Playful}}, x, kNone);
        case Trigger::EnemyUpgradeTroop:
            return Pick({Bound{10, E::EyeRoll}, {20, E::Angry}}, x, kNone);
        case Trigger::MergeThreeStarTower:
            return Pick({Bound{35, E::Love}, {65, E::Happy}, {85, E::Playful}}, x, E::CryLaugh);
        case Trigger::EnemyMergeThreeStarTower:
            return Pick({Bound{10, E::OhNo}, {20, E::Hurt}, {30, E::Angry}}, x, kNone);
        case Trigger::ThreeStarTowerDestroyed:
            return Pick({Bound{30, E::OhNo}, {55, E::Angry}, {80, E::Hurt}, {90, E::EyeRoll}}, x, kNone);
        case Trigger::EnemyThreeStarTowerDestroyed:
            return Pick({Bound{10, E::Happy}, {20, E::CryLaugh}, {30, E::Playful}, {40, E::Love}}, x, kNone);
        // The kNone entry makes a silent band in the middle: 50 up to 70 shows nothing, 70 up to
        // 90 is playful. From 90 on, `second` splits the rolls evenly between hurt and kImmediate.
        case Trigger::NearVictory:
            return Pick({Bound{30, E::Love}, {50, E::Happy}, {70, kNone}, {90, E::Playful}}, x,
                        second < 0.5f ? E::Hurt : kImmediate);
    }
    return kNone;
}

void BattleAIEmoji::Raise(int emojiId) {
    BattleEmojiArgs args;
    args.isEnemy = true;
    args.emoji = emojiId;
    // The delayed path runs in a forgotten task with no caller to catch for it, so a handler's
    // exception is logged here.
    try {
        EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_EMOJI_UI, &args);
    } catch (const std::exception& ex) {
        engine::Log::Error("a handler of the battle emoji failed: {}", ex.what());
    }
}

engine::Task<> BattleAIEmoji::ShowEmojiWithDelay(int emojiId) {
    float now = engine::Time::time();
    // The gates come before lastEmojiTime is set, so an emoji refused by the personality does not
    // use up the cooldown. The random draw is made for an indifferent opponent only.
    if (now - lastEmojiTime < EMOJI_COOLDOWN) co_return;
    if (aiPersonality == AIPersonality::Cold) co_return;
    if (aiPersonality == AIPersonality::Indifferent && engine::Random::value() > 0.5f) co_return;
    lastEmojiTime = now;
    // Nothing of this object is touched after the wait, so the opponent may be gone by then.
    co_await engine::DelayMs(kDelayMs);
    Raise(emojiId);
}

void BattleAIEmoji::Roll(Trigger trigger) {
    float x = 100 * engine::Random::value();
    // The second draw is made only when the near-victory trigger gets past its last bound.
    float second = trigger == Trigger::NearVictory && x >= 90 ? engine::Random::value() : 0;
    int mood = MoodOf(trigger, x, second);
    if (mood == kImmediate) {
        static constexpr int kImmediateMoods[] = {CryLaugh, OhNo, Angry, EyeRoll};
        // Sent without ShowEmojiWithDelay, so it neither waits nor starts a cooldown.
        Raise(kImmediateMoods[engine::Random::Range(0, 4)]);
    } else if (mood != kNone) {
        Mood(mood);
    }
}

void BattleAIEmoji::ShowGameStartEmoji() { Roll(Trigger::GameStart); }
void BattleAIEmoji::ShowFifthRoundEmoji() { Roll(Trigger::FifthRound); }
void BattleAIEmoji::ShowUpgradeTroopEmoji() { Roll(Trigger::UpgradeTroop); }
void BattleAIEmoji::ShowEnemyUpgradeTroopEmoji() { Roll(Trigger::EnemyUpgradeTroop); }
void BattleAIEmoji::ShowMergeThreeStarTowerEmoji() { Roll(Trigger::MergeThreeStarTower); }
void BattleAIEmoji::ShowEnemyMergeThreeStarTowerEmoji() { Roll(Trigger::EnemyMergeThreeStarTower); }
void BattleAIEmoji::ShowThreeStarTowerDestroyedEmoji() { Roll(Trigger::ThreeStarTowerDestroyed); }
void BattleAIEmoji::ShowEnemyThreeStarTowerDestroyedEmoji() { Roll(Trigger::EnemyThreeStarTowerDestroyed); }
void BattleAIEmoji::ShowNearVictoryEmoji() { Roll(Trigger::NearVictory); }
