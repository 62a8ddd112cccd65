// Audio: the per-clip limits on game time (0.1 s apart, at most 5 playing), the mixer mute at -80 dB from
// the stored settings, music and ambience, and the buttons' sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/setting_keys.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "meta/audio/audio_helper.h"
#include "tests/meta/meta_fixture.h"
#include "tests/support/log_recorder.h"
#include "tests/support/ui_driver.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/button_feedback_handler.h"

namespace {

// Plays clips through the audio service of the meta fixture and judges them by the service's own
// books: the time a clip last started and the number of its instances still playing. Both limits
// run on game time, so the tests move frames, at 60 a second, to let sounds end. Mixer levels are
// read back in decibels, and a second service is created where stored settings must be read anew.
// The last tests reach the service from outside, through a button and through the item sounds.
class AudioControlTest : public metatest::MetaTest {
protected:
    float Level(const char* parameter) const {
        // A level no test expects, so a parameter the mixer does not fill in shows up as a
        // failure.
        float db = 1000;
        audio->audioMixer->GetFloat(parameter, db);
        return db;
    }
    /// Asks for `clip` and tells whether it started.
    bool Play(const char* clip) {
        // Looked up with find so that the question itself does not add a start time. A clip that
        // never played counts as -1.
        auto last = audio->lastPlayTime.find(clip);
        double before = last == audio->lastPlayTime.end() ? -1 : last->second;
        // Indexing adds a zero entry for a new clip, so an entry alone does not prove that the
        // clip has played.
        int count = audio->sfxInstanceCount[clip];
        audio->PlaySFX(clip);
        // A start must show in both books: one more instance and a new start time.
        return audio->sfxInstanceCount[clip] == count + 1 && audio->lastPlayTime[clip] != before;
    }
    template <class T>
    static void Await(engine::Task<T> task) {
        // Runs frames until the load is done. The ASSERT leaves this helper only, so the calling
        // test goes on after a timeout.
        ASSERT_TRUE(testsupport::RunUntil([&] { return task.IsCompleted(); }, 30, "audio load"));
    }
};

TEST_F(AudioControlTest, RequestsCloserThanATenthOfASecondPlayOnce) {
    std::vector<bool> started;
    // The requests come at 0, 1 and 2 frames, the last about 0.033 s after the first.
    for (int i = 0; i < 3; ++i) {
        started.push_back(Play("button"));
        testsupport::RunFrames(1);
    }
    EXPECT_EQ(started, (std::vector<bool>{true, false, false}));
    // The fourth request comes 13 frames, about 0.22 s, after the one that played.
    testsupport::RunFrames(10);
    EXPECT_TRUE(Play("button"));
}

TEST_F(AudioControlTest, AtMostFiveInstancesOfAClipPlayAtOnce) {
    // The reward sound lasts 0.6 s; asked for every 7 frames (0.117 s).
    std::vector<bool> started;
    // A sound of 0.6 s lasts 36 frames. The sixth request comes at frame 35 with five still
    // playing and is refused; the seventh comes at frame 42, when the first has ended, and plays.
    for (int i = 0; i < 7; ++i) {
        started.push_back(Play("reward"));
        testsupport::RunFrames(7);
    }
    EXPECT_EQ(started, (std::vector<bool>{true, true, true, true, true, false, true}));
    testsupport::RunFrames(60);
    EXPECT_FALSE(audio->sfxInstanceCount.contains("reward")) << "every instance has ended";
}

TEST_F(AudioControlTest, APausedGameSkipsRepeatsAndKeepsItsCounts) {
    // With the scale at 0 frames still run but game time does not move, so neither the spacing nor
    // the end of a sound can come closer.
    engine::Time::SetTimeScale(0);
    EXPECT_TRUE(Play("coin"));
    testsupport::RunFrames(30);
    EXPECT_FALSE(Play("coin")) << "game time stands still";
    testsupport::RunFrames(60);
    EXPECT_EQ(audio->sfxInstanceCount["coin"], 1) << "counts do not fall while paused";
    engine::Time::SetTimeScale(1);
    // Once time runs again the sound ends, and its entry is removed rather than left at zero.
    testsupport::RunFrames(30);
    EXPECT_FALSE(audio->sfxInstanceCount.contains("coin"));
}

TEST_F(AudioControlTest, AClipOutsideTheAudioTableIsLoggedAndNotPlayed) {
    testsupport::LogRecorder log;
    EXPECT_FALSE(Play("thunder"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "thunder"));
    EXPECT_EQ(audio->sfxInstanceCount["thunder"], 0);
}

TEST_F(AudioControlTest, ASoundAskedForBeforeTheSoundsHaveLoadedIsSilentWithoutAnError) {
    // The start-up: the assets manager exists, its preload has not run yet.
    engine::Object::DestroyImmediate(assets);
    // The old manager was destroyed immediately, so it is gone before its replacement is added.
    assets = &services->AddComponent<GameAssetsManager>();
    testsupport::LogRecorder log;
    EXPECT_FALSE(Play("button"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Init starts a preload that takes frames, hence the wait. The same two clips are then tried
    // again to show that the silence belonged to the loading.
    assets->Init();
    ASSERT_TRUE(testsupport::RunUntil([this] { return assets->isPreloaded(); }, 600, "assets preloaded"));
    EXPECT_TRUE(Play("button"));
    EXPECT_FALSE(Play("thunder"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "thunder")) << "once loaded, a name outside the table is an error";
}

TEST_F(AudioControlTest, StoredSettingsMuteThroughTheMixerBeforeAnythingPlays) {
    EXPECT_FLOAT_EQ(Level(AudioControl::kSfxParameter), 0);
    EXPECT_FLOAT_EQ(Level(AudioControl::kMusicParameter), 0);
    // Ambience that is switched on sits at -14 dB, below the other two.
    EXPECT_FLOAT_EQ(Level(AudioControl::kAmbientParameter), -14);
    engine::Prefs::SetInt(SettingKeys::SOUND, -1);
    engine::Prefs::SetInt(SettingKeys::MUSIC, 0);  // anything but 1 is off
    // The first service has already taken its settings, so a second one is made to read the
    // changed ones in Init.
    AudioControl* second = engine::Instantiate(AudioControl::kTemplateAddress)->GetComponent<AudioControl>();
    second->Init();
    float sfx = 0, music = 0, ambient = 0;
    second->audioMixer->GetFloat(AudioControl::kSfxParameter, sfx);
    second->audioMixer->GetFloat(AudioControl::kMusicParameter, music);
    second->audioMixer->GetFloat(AudioControl::kAmbientParameter, ambient);
    EXPECT_FLOAT_EQ(sfx, -80);
    EXPECT_FLOAT_EQ(music, -80);
    EXPECT_FLOAT_EQ(ambient, -80);
    EXPECT_FALSE(second->isSound);
    EXPECT_FALSE(second->isMusic);
    // By the usual formula -80 dB would still be a factor of 0.0001. The group has to report
    // exactly 0.
    EXPECT_EQ(second->audioGroupSFX->EffectiveVolume(), 0.0f) << "silent, still playing";
}

TEST_F(AudioControlTest, MusicRestartsOnUnmuteAndTheSameAmbienceStaysStopped) {
    Await(audio->PlayBGM("music_lobby"));
    testsupport::RunFrames(30);
    EXPECT_TRUE(audio->m_bgm->isPlaying());
    // Half a second has passed, so a position above 0.3 s proves that the music moved on before
    // the restart.
    EXPECT_GT(audio->m_bgm->time(), 0.3f);
    audio->MuteMusic();
    EXPECT_TRUE(audio->m_bgm->isPlaying()) << "muted, not stopped";
    audio->UnMuteMusic();
    EXPECT_LT(audio->m_bgm->time(), 0.02f) << "from the beginning";
    audio->StopBGM();
    EXPECT_FALSE(audio->m_bgm->isPlaying());
    EXPECT_EQ(audio->m_bgm->clip, nullptr);

    Await(audio->PlayAmbient("ambience"));
    EXPECT_TRUE(audio->m_ambient->isPlaying());
    // An empty name stops the ambience but leaves its clip in place. That is why the next request
    // for the same clip counts as no change, whereas StopBGM clears the clip.
    Await(audio->PlayAmbient(""));
    EXPECT_FALSE(audio->m_ambient->isPlaying());
    Await(audio->PlayAmbient("ambience"));
    EXPECT_FALSE(audio->m_ambient->isPlaying()) << "the same clip again does nothing";
    EXPECT_NE(audio->m_ambient->clip, nullptr);
}

TEST_F(AudioControlTest, AButtonPlaysItsSoundWhenReleased) {
    // The button has to lie under the point tapped below, and its sound type is set before the
    // tap.
    engine::GameObject& go = ui::Child(*main->groupActive, "Button");
    ui::MakeButton(go);
    go.AddComponent<ButtonFeedbackHandler>().SfxType = UISfxType::Close;
    testsupport::TapAt({540, 960});
    EXPECT_EQ(audio->sfxInstanceCount[ButtonFeedbackHandler::kSfxClose], 1);
}

// An item's drop and collect sounds come from its row, or the default ones when its row names none; an item
// the table lacks plays nothing.
TEST_F(AudioControlTest, ItemSoundsComeFromTheItemsRowOrTheDefaults) {
    // With both names cleared, the trophy's row stands for an item that names no sounds.
    GameData::AllItem().at(ItemNames::TROPHY)->sfxDrop.clear();
    GameData::AllItem().at(ItemNames::TROPHY)->sfxCollect.clear();
    struct Case {
        const char* item;
        void (*play)(std::string_view);
        const char* clip;  // null: nothing plays
    } cases[] = {
        {ItemNames::GEM, &AudioHelper::OnPlayItemDropSFX, "gem"},
        {ItemNames::COIN, &AudioHelper::OnPlayItemCollectSFX, "coin"},
        {ItemNames::TROPHY, &AudioHelper::OnPlayItemDropSFX, AudioHelper::kDefaultDropSfx},
        {ItemNames::TROPHY, &AudioHelper::OnPlayItemCollectSFX, AudioHelper::kDefaultCollectSfx},
        {"item_nothing", &AudioHelper::OnPlayItemDropSFX, nullptr},
        {"item_nothing", &AudioHelper::OnPlayItemCollectSFX, nullptr},
    };
    for (const Case& c : cases) {
        // A second and a half, so the counts seen below belong to this case alone.
        testsupport::RunFrames(90);  // every earlier sound has ended
        testsupport::LogRecorder log;
        c.play(c.item);
        // The whole list is compared, so a second sound playing beside the right one would fail
        // too. Entries at zero are left out.
        std::vector<std::string> playing;
        for (const auto& [clip, count] : audio->sfxInstanceCount)
            if (count > 0) playing.push_back(clip);
        if (c.clip) {
            EXPECT_EQ(playing, std::vector<std::string>{c.clip}) << c.item;
        } else {
            EXPECT_TRUE(playing.empty()) << c.item;
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.item));
        }
    }
}

}  // namespace
