// Haptics by type on a fake vibrator: the table from type to call, the default-vibration flag, None, the
// fallbacks below platform level 26, and the player's vibration setting in front of it all.
#include "core/haptics/vibrations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/haptics/haptics.h"
#include "core/haptics/vibrations_initialization.h"
#include "core/haptics/vibrator.h"
#include "core/settings/setting_keys.h"
#include "engine/core/game_object.h"
#include "engine/platform/prefs.h"
#include "engine/platform/vibration.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

using ::testing::ElementsAre;

/// Records each call as one line, e.g. "waveform 0,20,20,80 / 0,40,0,255".
class FakeVibrator : public Vibrator {
public:
    // The level is chosen by the test, so both sides of the level 26 boundary can be played on any
    // machine.
    explicit FakeVibrator(int level) : level_(level) {}
    std::vector<std::string> calls;
    // Counts the queries, which is how a test can tell that the level is remembered between
    // effects.
    int levelReads = 0;

    void VibrateDefault() override { calls.push_back("default"); }
    void Vibrate(int64_t ms) override { calls.push_back("vibrate " + std::to_string(ms)); }
    void VibrateOneShot(int64_t ms, int amplitude) override {
        calls.push_back("one-shot " + std::to_string(ms) + " @" + std::to_string(amplitude));
    }
    void VibrateWaveform(const std::vector<int64_t>& t, const std::vector<int>& a, int repeat) override {
        calls.push_back("waveform " + Join(t) + " / " + Join(a) + " r" + std::to_string(repeat));
    }
    void VibratePattern(const std::vector<int64_t>& t, int repeat) override {
        calls.push_back("pattern " + Join(t) + " r" + std::to_string(repeat));
    }
    void Cancel() override { calls.push_back("cancel"); }
    int ApiLevel() const override {
        // ApiLevel is const in the interface, so the counter is raised through a cast. That is
        // valid as long as the fake itself is not declared const, and none here is.
        ++const_cast<FakeVibrator*>(this)->levelReads;
        return level_;
    }

private:
    template <class T>
    static std::string Join(const std::vector<T>& v) {
        std::string s;
        // The comma goes before each element but the first, so {0, 20} becomes "0,20" and an empty
        // vector an empty text.
        for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
        return s;
    }
    int level_;
};

class VibrationsTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        // The fakes are locals of the test bodies and are already gone at this point, so the
        // installed pointer must be dropped before anything can play through it.
        Vibrator::Install(nullptr);
        EngineTest::TearDown();
    }
    testsupport::TempDir dir_;
};

TEST_F(VibrationsTest, EachTypePlaysItsEffect) {
    FakeVibrator fake(30);
    Vibrator::Install(&fake);
    // Times and amplitudes pair up by position. Success, 0,20,20,80 with 0,40,0,255, is no initial
    // wait, 20 ms at strength 40, a 20 ms pause, then 80 ms at 255. The r-1 at the end means that
    // the waveform is not repeated.
    struct Case {
        HapticTypes type;
        const char* call;
    } cases[] = {
        {HapticTypes::Selection, "one-shot 20 @40"},
        {HapticTypes::Success, "waveform 0,20,20,80 / 0,40,0,255 r-1"},
        {HapticTypes::Warning, "waveform 0,80,20,40 / 0,255,0,120 r-1"},
        {HapticTypes::Failure, "waveform 0,40,20,40,20,80,20,20 / 0,120,0,120,0,255,0,40 r-1"},
        {HapticTypes::LightImpact, "waveform 0,20 / 0,40 r-1"},
        {HapticTypes::MediumImpact, "waveform 0,40 / 0,120 r-1"},
        {HapticTypes::HeavyImpact, "waveform 0,80 / 0,255 r-1"},
    };
    for (const Case& c : cases) {
        fake.calls.clear();
        // False asks for the type's own effect; with true the type no longer matters and the
        // default vibration plays, as checked further down.
        Vibrations::Haptic(c.type, false);
        EXPECT_THAT(fake.calls, ElementsAre(c.call)) << static_cast<int>(c.type);
    }
    EXPECT_EQ(fake.levelReads, 1) << "the platform level is read once";

    fake.calls.clear();
    Vibrations::Haptic(HapticTypes::None, false);
    Vibrations::Haptic(static_cast<HapticTypes>(9), false);
    EXPECT_TRUE(fake.calls.empty()) << "None and unknown values play nothing";
    Vibrations::Haptic(HapticTypes::Success, true);
    Vibrations::Vibrate();
    Vibrations::ClearAllVibration();
    EXPECT_THAT(fake.calls, ElementsAre("default", "vibrate 40", "cancel"));
}

TEST_F(VibrationsTest, BelowLevel26EffectsFallBackToTheOlderCalls) {
    FakeVibrator fake(25);
    Vibrator::Install(&fake);
    Vibrations::Haptic(HapticTypes::Warning, false);
    Vibrations::Haptic(HapticTypes::Selection, false);
    // The older calls carry no strength. Warning keeps its timings 0,80,20,40 but loses
    // 0,255,0,120, and Selection keeps its 20 ms but loses the 40.
    EXPECT_THAT(fake.calls, ElementsAre("pattern 0,80,20,40 r-1", "vibrate 20"));
    // Level 26 itself already gets the newer calls. If the 25 read from the first fake were still
    // remembered, this would play "vibrate 20".
    FakeVibrator newer(26);
    Vibrator::Install(&newer);
    Vibrations::Haptic(HapticTypes::Selection, false);
    EXPECT_THAT(newer.calls, ElementsAre("one-shot 20 @40")) << "a new vibrator is asked for its level again";
}

TEST_F(VibrationsTest, TheVibrationSettingGatesTheGamesHaptics) {
    FakeVibrator fake(30);
    Vibrator::Install(&fake);
    struct Case {
        std::optional<int> stored;
        HapticTypes type;
        std::vector<std::string> calls;
    } cases[] = {
        {std::nullopt, HapticTypes::LightImpact, {"waveform 0,20 / 0,40 r-1"}},  // on unless switched off
        {1, HapticTypes::None, {"vibrate 40"}},                                  // None is the plain vibration
        {1, HapticTypes::Selection, {"one-shot 20 @40"}},
        {-1, HapticTypes::HeavyImpact, {}},
        {-1, HapticTypes::None, {}},
        {0, HapticTypes::Success, {}},
    };
    // A missing setting counts as on, 1 plays, and both 0 and -1 are silent.
    for (const Case& c : cases) {
        fake.calls.clear();
        // A case without a stored value deletes the key, since a value left in the preferences
        // would otherwise decide it.
        if (c.stored)
            engine::Prefs::SetInt(SettingKeys::HAPTIC, *c.stored);
        else
            engine::Prefs::DeleteKey(SettingKeys::HAPTIC);
        // This entry point treats None differently from Vibrations::Haptic: there None plays
        // nothing, here it is the plain 40 ms vibration, provided that the setting allows it.
        Haptics::Haptic(c.type);
        // The 99 in the failure text marks a case with no stored setting.
        EXPECT_EQ(fake.calls, c.calls) << (c.stored ? *c.stored : 99) << " " << static_cast<int>(c.type);
    }
}

TEST_F(VibrationsTest, TheDeviceVibratorRecordsOnTheEngineAndTheInitialisationCancels) {
    // The record belongs to the engine, not to this fixture, so it is emptied first to make the
    // count of four below exact.
    engine::Vibration::ClearRecorded();
    Vibrations::Haptic(HapticTypes::Selection, false);
    Vibrations::Haptic(HapticTypes::Failure, false);
    Vibrations::Haptic(HapticTypes::Failure, true);
    // Adding the component is enough to send the cancel, which becomes the fourth record; no frame
    // has to run.
    engine::GameObject::Create("Vibrations").AddComponent<VibrationsInitialization>();
    const auto& rec = engine::Vibration::recorded();
    ASSERT_EQ(rec.size(), 4u);
    EXPECT_EQ(rec[0].kind, engine::VibrationKind::OneShot);
    EXPECT_EQ(rec[0].amplitude, 40);
    EXPECT_EQ(rec[1].kind, engine::VibrationKind::Waveform);
    // The whole Failure pattern, pauses included: 0+40+20+40+20+80+20+20 = 240 ms.
    EXPECT_EQ(rec[1].durationMs, 240);
    EXPECT_EQ(rec[2].kind, engine::VibrationKind::Plain);
    // The same type was played with the flag set, so Failure's pattern gives way to one plain
    // vibration of the default length.
    EXPECT_EQ(rec[2].durationMs, Vibrator::kDefaultVibrationMs);
    EXPECT_EQ(rec[3].kind, engine::VibrationKind::Cancel);
}

}  // namespace
