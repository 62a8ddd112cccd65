// The computer opponent: its emoji cooldown and delay, the personalities, the trigger tables at their bounds,
// and its pacing timer.
#include "battle/ai/battle_ai.h"

#include <gtest/gtest.h>

#include <set>

#include "battle/context/battle_ui_events.h"
#include "core/events/event_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"

namespace {

// Drives a BattleAIEmoji or a BattleAI by hand under the engine's frame loop and checks what comes
// out. The component here listens for the emoji event and stores each emoji with its game time;
// the fixture creates it beside the EventManager, subscribes it, seeds the random generator and
// runs one frame before a test body starts. Tests then request moods, advance frames and compare
// the record or the opponent's own fields. The trigger tables need no engine: their rolls are
// passed in directly.
class Emojis : public engine::Component {
public:
    std::vector<std::pair<double, int>> heard;  // (game time, emoji)
    void Listen() {
        EventManager::StartListening<BattleEmojiArgs>(BattleUIEvents::EVENT_BATTLE_EMOJI_UI, this, &Emojis::On);
    }
    void On(BattleEmojiArgs* args) {
        // A failed ASSERT_TRUE returns from On at once, so a null args is not dereferenced on the
        // next line.
        ASSERT_TRUE(args && args->isEnemy);
        heard.emplace_back(engine::Time::timeAsDouble(), args->emoji);
    }
};

class EmojiTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject& gm = engine::GameObject::Create("GM");
        gm.AddComponent<EventManager>();
        emojis = &gm.AddComponent<Emojis>();
        emojis->Listen();
        // A fixed seed gives the same rolls on each run, which keeps the statistical bounds below
        // from failing by chance.
        engine::Random::InitState(3);
        testsupport::RunFrames(1);
    }
    // Counts 60 frames to the second. The cast truncates, so 0.5 is added to round to the nearest
    // frame: 2.1 s gives 126 frames even if the float product lands just under 126.
    void RunSeconds(float s) { testsupport::RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    Emojis* emojis = nullptr;
};

TEST_F(EmojiTest, ASecondMoodWithinTheCooldownIsDroppedTheFirstShowsTwoSecondsLater) {
    BattleAIEmoji emoji;
    double start = engine::Time::timeAsDouble();
    emoji.EnemyToLove();
    RunSeconds(5);
    emoji.EnemyToAngry();  // 5 s later: within the 10 s
    RunSeconds(6);
    ASSERT_EQ(emojis->heard.size(), 1u);
    EXPECT_EQ(emojis->heard[0].second, BattleAIEmoji::Love);
    // One frame of slack, since a delay can end only at a frame boundary.
    EXPECT_NEAR(emojis->heard[0].first - start, 2.0, 1.0 / 60 + 1e-6);
    emoji.EnemyToAngry();  // 11 s after the first: allowed again
    RunSeconds(2.1f);
    ASSERT_EQ(emojis->heard.size(), 2u);
    EXPECT_EQ(emojis->heard[1].second, BattleAIEmoji::Angry);
}

TEST_F(EmojiTest, AColdOpponentNeverShowsADelayedMoodButStillTheImmediateNearVictoryOne) {
    BattleAIEmoji emoji;
    emoji.aiPersonality = AIPersonality::Cold;
    emoji.EnemyToHappy();
    for (int i = 0; i < 300; ++i) emoji.ShowNearVictoryEmoji();
    // No frame has run since the calls, so this count holds only emojis sent from inside
    // ShowNearVictoryEmoji itself; growth after the three seconds below would be a delayed one.
    size_t immediate = emojis->heard.size();
    EXPECT_GT(immediate, 0u) << "about one roll in twenty is shown at once";
    const std::set<int> allowed = {BattleAIEmoji::CryLaugh, BattleAIEmoji::OhNo, BattleAIEmoji::Angry,
                                   BattleAIEmoji::EyeRoll};
    for (auto [time, id] : emojis->heard) EXPECT_TRUE(allowed.contains(id)) << id;
    EXPECT_EQ(emoji.lastEmojiTime, -10) << "the immediate emoji takes no cooldown";
    RunSeconds(3);
    EXPECT_EQ(emojis->heard.size(), immediate) << "nothing delayed follows";
}

TEST_F(EmojiTest, AnIndifferentOpponentReactsAboutHalfTheTime) {
    int shown = 0;
    for (int i = 0; i < 200; ++i) {
        // A new object for each try, so the cooldown of the one before cannot drop the mood.
        BattleAIEmoji emoji;
        emoji.aiPersonality = AIPersonality::Indifferent;
        emoji.EnemyToPlayful();
        if (emoji.lastEmojiTime != -10) ++shown;
    }
    // Around a mean of 100 the standard deviation is about 7, so both bounds lie more than four
    // deviations away.
    EXPECT_GT(shown, 70);
    EXPECT_LT(shown, 130);
}

TEST(EmojiTables, TheFirstBoundARollIsBelowGivesTheMood) {
    using T = BattleAIEmoji::Trigger;
    using E = BattleAIEmoji;
    struct Case {
        T trigger;
        float x, second;
        int mood;
    };
    // The rows sit on both sides of the bounds: 29.99 is still below 30 and gives Playful, while
    // 30 itself falls to the next entry, CryLaugh. A roll that is below no bound, such as 50 for
    // GameStart, gives kNone.
    const Case cases[] = {
        {T::GameStart, 0, 0, E::Happy},
        {T::GameStart, 29.99f, 0, E::Playful},
        {T::GameStart, 30, 0, E::CryLaugh},
        {T::GameStart, 49.99f, 0, E::OhNo},
        {T::GameStart, 50, 0, E::kNone},
        {T::FifthRound, 85, 0, E::kNone},
        {T::FifthRound, 84.9f, 0, E::Love},
        {T::UpgradeTroop, 10, 0, E::Playful},
        {T::EnemyUpgradeTroop, 9, 0, E::EyeRoll},
        {T::EnemyUpgradeTroop, 20, 0, E::kNone},
        {T::MergeThreeStarTower, 100, 0, E::CryLaugh},
        {T::EnemyMergeThreeStarTower, 10, 0, E::Hurt},
        {T::ThreeStarTowerDestroyed, 89, 0, E::EyeRoll},
        {T::EnemyThreeStarTowerDestroyed, 39, 0, E::Love},
        {T::NearVictory, 50, 0, E::kNone},
        {T::NearVictory, 70, 0, E::Playful},
        {T::NearVictory, 90, 0.49f, E::Hurt},
        {T::NearVictory, 100, 0.5f, E::kImmediate},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleAIEmoji::MoodOf(c.trigger, c.x, c.second), c.mood)
            << static_cast<int>(c.trigger) << " at " << c.x;
}

TEST_F(EmojiTest, TheOpponentsTimerStartsAtThreeOnReadyAndFallsEachFrame) {
    BattleAI ai;
    EXPECT_EQ(ai.difficulty, AIDifficulty::Easy);
    EXPECT_EQ(ai.tendency, AItendency::Passive);
    EXPECT_EQ(ai.lastActionTime, 1);
    ai.OnInit(AIDifficulty::Boss, AItendency::Aggressive, 4);
    EXPECT_EQ(ai.rank, 4);
    ai.OnReady();
    EXPECT_EQ(ai.lastActionTime, 3);
    testsupport::LogRecorder log;
    // 200 frames are 3.33 s, enough to carry a timer of 3 past zero. The opponent is a plain local
    // here, so the loop has to call OnReadyUpdate itself after each step.
    for (int i = 0; i < 200; ++i) {
        engine::Step(1.0f / 60);
        ai.OnReadyUpdate();
    }
    EXPECT_LT(ai.lastActionTime, 0) << "it keeps falling";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "wait is over"));
}

}  // namespace
