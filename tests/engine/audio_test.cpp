/*
 * Tests sound from decibel arithmetic up to SDL_mixer channels: group gains, clip lookup, lengths
 * read from WAV and Ogg headers, and sources playing on each back end. Most playback tests use the
 * silent back end, where a voice moves on by the time of each stepped frame, so steps times step
 * length gives the expected position. The audio system is reached through static calls and shared
 * between tests, which is why the fixture resets the engine and opens and closes the back end
 * around each one. Tests of the other back ends open them over the silent one.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;

// Gives each playback test a freshly reset engine with the silent back end, so no sound device is
// needed.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before Open because it can itself change the back end: a recording one
        // falls back to silent.
        engine::ResetEngine();
        engine::AudioSystem::Open(engine::AudioBackend::Silent);
    }
    void TearDown() override {
        engine::ResetEngine();
        engine::AudioSystem::Close();
    }
    // Each call makes a new object, so two sources from here never share one. The reference is not
    // ownership; it ends when the object is destroyed or the engine is reset.
    AudioSource& NewSource(const char* name = "Speaker") {
        return engine::GameObject::Create(name).AddComponent<AudioSource>();
    }
};

// ---------------------------------------------------------------- decibels and the mixer

TEST(AudioMixerTest, DecibelsToLinearGain) {
    // The gain is 10^(dB/20): -6.0206 / 20 = -0.30103, which gives 0.5. At -80 dB and below the
    // result is exactly 0, where the formula would still give 0.0001; -79.9 dB is still computed.
    struct Case {
        float db;
        float linear;
    } cases[] = {
        {0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {20, 10}, {-40, 0.01f}, {-79.9f, 1.0116e-4f}, {-80, 0}, {-120, 0},
    };
    for (auto c : cases) {
        // The tolerance is a thousandth of the expected gain, so small gains are checked as
        // strictly as large ones. The added 1e-9 keeps it above zero for the silent rows.
        EXPECT_NEAR(AudioMixer::DbToLinear(c.db), c.linear, c.linear * 1e-3f + 1e-9f) << c.db << " dB";
        // Silent rows have no way back: -80 and -120 both become 0, and 0 converts to -80 only.
        if (c.linear > 0) {
            EXPECT_NEAR(AudioMixer::LinearToDb(c.linear), c.db, 1e-3f);
        }
    }
    // NaN becomes silence instead of spreading into the gains.
    EXPECT_EQ(AudioMixer::DbToLinear(std::nanf("")), 0);
    EXPECT_EQ(AudioMixer::LinearToDb(0), -80);
    // A negative gain has no logarithm, so it is treated like zero.
    EXPECT_EQ(AudioMixer::LinearToDb(-1), -80);
}

TEST(AudioMixerTest, ExposedParametersSetAndReadGroupVolumes) {
    auto mixer = AudioMixer::Create("Main");
    auto music = mixer->AddGroup("BGM");
    auto sfx = mixer->AddGroup("SFX");
    // A parameter is tied to a group by the group's name, so the group has to be added first.
    ASSERT_TRUE(mixer->ExposeVolume("BgmVolume", "BGM"));
    ASSERT_TRUE(mixer->ExposeVolume("SfxVolume", "SFX"));
    EXPECT_FALSE(mixer->ExposeVolume("Nope", "NoSuchGroup"));
    EXPECT_EQ(mixer->AddGroup("SFX"), sfx) << "a second group of the same name is the first";

    EXPECT_TRUE(mixer->SetFloat("BgmVolume", -14));
    float db = 1;
    EXPECT_TRUE(mixer->GetFloat("BgmVolume", db));
    EXPECT_FLOAT_EQ(db, -14);
    // 10^(-14/20) = 10^-0.7 = 0.19953.
    EXPECT_NEAR(music->EffectiveVolume(), 0.19953f, 1e-4f);

    // Out of range values are clamped to the mixer's range; unknown names change nothing.
    mixer->SetFloat("SfxVolume", -500);
    mixer->GetFloat("SfxVolume", db);
    EXPECT_FLOAT_EQ(db, -80);
    EXPECT_EQ(sfx->EffectiveVolume(), 0) << "-80 dB mutes";
    mixer->SetFloat("SfxVolume", 45);
    mixer->GetFloat("SfxVolume", db);
    EXPECT_FLOAT_EQ(db, 20);
    EXPECT_FALSE(mixer->SetFloat("Missing", 0));
    // A marker value, to show that a failed read leaves the output parameter untouched.
    db = 7;
    EXPECT_FALSE(mixer->GetFloat("Missing", db));
    EXPECT_EQ(db, 7);
}

TEST(AudioMixerTest, GroupGainIncludesEveryParent) {
    auto mixer = AudioMixer::Create();
    auto music = mixer->AddGroup("Music");
    // Ambient sits under music, and music, added without a parent, still takes the master's gain.
    // At 0 dB of its own, ambient comes to 0.5 * 0.5 = 0.25.
    auto ambient = mixer->AddGroup("Ambient", music);
    mixer->master()->SetVolumeDb(-6.0206f);
    music->SetVolumeDb(-6.0206f);
    EXPECT_NEAR(ambient->EffectiveVolume(), 0.25f, 1e-4f);
    // Gains multiply down the tree, so a muted master silences each group below it whatever its
    // own volume.
    mixer->master()->SetVolumeDb(-80);
    EXPECT_EQ(ambient->EffectiveVolume(), 0);
}

// ---------------------------------------------------------------- clips

TEST_F(AudioTest, LoadsGeneratedSoundsByAddress) {
    auto coin = AudioClip::Load("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name(), "coin");
    EXPECT_EQ(coin->frequency(), 22050);
    EXPECT_EQ(coin->channels(), 1);
    EXPECT_NEAR(coin->length(), 0.30f, 1e-3f);

    // A path with folder and extension loads as well as a bare name does, and the clip's name
    // drops both.
    auto music = AudioClip::Load("audio/music.wav");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->name(), "music");
    EXPECT_NEAR(music->length(), 8.0f, 1e-3f);
    auto ambience = AudioClip::Load("ambience");
    ASSERT_NE(ambience, nullptr);
    // Only an upper bound matters: the 20-second loop test further down needs to outlast this
    // clip.
    EXPECT_LE(ambience->length(), 8.0f);
}

// Refusal means a null clip, for a missing sound as for a path that leaves the folder. The third
// address starts inside a real folder before climbing out, and a backslash is not accepted as a
// separator.
TEST_F(AudioTest, RefusesAddressesOutsideTheAssetsFolder) {
    for (const char* address :
         {"", "missing_sound", "../CMakeLists.txt", "audio/../../CMakeLists.txt", "/etc/passwd", "audio\\coin.wav"})
        EXPECT_EQ(AudioClip::Load(address), nullptr) << address;
}

// Lowest byte first: 44100 is 0xAC44 and gives 44 AC 00 00. The braces build the string from
// single characters, so zero bytes are kept and do not end it.
std::string Le32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string Le16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }

// Builds a WAV file whose header claims dataBytes of sound while actualBytes really follow.
// Different values give a file that was cut short.
std::string Wav(int rate, int channels, int bits, uint32_t dataBytes, size_t actualBytes) {
    // Format 1 is plain PCM. The bytes per second follow from the arguments: 22050 * 1 * 16 / 8 =
    // 44100.
    std::string fmt = Le16(1) + Le16(uint16_t(channels)) + Le32(uint32_t(rate)) +
                      Le32(uint32_t(rate * channels * bits / 8)) + Le16(uint16_t(channels * bits / 8)) +
                      Le16(uint16_t(bits));
    // The LIST chunk in front of the data has an odd length of 3, and RIFF pads chunks to even
    // length. A reader that skips 3 bytes instead of 4 never finds "data". The overall RIFF size
    // is left at 0, so the reader must not depend on it.
    std::string s =
        "RIFF" + Le32(0) + "WAVE" + "fmt " + Le32(16) + fmt + "LIST" + Le32(3) + "abc" + std::string(1, '\0');
    return s + "data" + Le32(dataBytes) + std::string(actualBytes, '\0');
}

// Builds one Ogg page holding one packet. The granule position of a stream's last page tells its
// length in samples, which lets a length be read without decoding.
std::string OggPage(uint64_t granule, const std::string& packet) {
    std::string page = "OggS";
    // Appended as a character; the string literal "\0" would add nothing.
    page += '\0';  // version
    page += '\2';  // header type
    // The 64-bit position is written lowest byte first.
    for (int i = 0; i < 8; ++i) page += char(granule >> (8 * i));
    page += Le32(1) + Le32(0) + Le32(0);  // serial, sequence, checksum (not checked)
    page += char(1);
    // The packet's size goes into a single lacing byte, so a packet must stay below 255 bytes; 255
    // would mean that it continues.
    page += char(packet.size());
    return page + packet;
}

TEST(SoundInfoTest, ReadsLengthFromHeaders) {
    // The length 7 is spelled out to take in the leading type byte and the name. Then come version
    // 0, two channels and the rate.
    std::string vorbisId = std::string("\x01vorbis", 7) + Le32(0) + char(2) + Le32(44100) + std::string(13, '\0');
    // Version 1, one channel and a pre-skip of 312 samples. Opus positions count at 48 kHz and
    // include the pre-skip, so the row ending at 48312 is 48312 - 312 = 48000 samples long.
    std::string opusHead = std::string("OpusHead", 8) + char(1) + char(1) + Le16(312) + Le32(48000) + Le16(0) + char(0);
    // Samples are counted per channel. 44100 bytes of mono 16-bit make 22050, and 22050 bytes of
    // stereo 8-bit make 11025. The truncated file claims 44100 bytes but holds 1000, so it counts
    // as 500. The cut file ends at byte 30, ten bytes into its 16-byte format block, and is
    // refused.
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        int rate, channels;
        long long samples;
    } cases[] = {
        {"mono 16-bit", Wav(22050, 1, 16, 44100, 44100), true, 22050, 1, 22050},
        {"stereo 8-bit", Wav(11025, 2, 8, 22050, 22050), true, 11025, 2, 11025},
        {"truncated data", Wav(22050, 1, 16, 44100, 1000), true, 22050, 1, 500},
        {"vorbis", OggPage(0, vorbisId) + OggPage(88200, "x"), true, 44100, 2, 88200},
        {"opus with pre-skip", OggPage(0, opusHead) + OggPage(48312, "x"), true, 48000, 1, 48000},
        {"empty", "", false, 0, 0, 0},
        {"not a sound", "hello world, this is text", false, 0, 0, 0},
        {"RIFF without fmt", "RIFF" + Le32(4) + "WAVE" + "data" + Le32(0), false, 0, 0, 0},
        {"cut inside the header", Wav(22050, 1, 16, 10, 10).substr(0, 30), false, 0, 0, 0},
        {"unknown Ogg codec", OggPage(0, "\x80theora-ish-header") + OggPage(10, "x"), false, 0, 0, 0},
    };
    for (auto& c : cases) {
        engine::detail::SoundInfo info;
        std::string error;
        EXPECT_EQ(engine::detail::ReadSoundInfo(c.bytes, info, error), c.ok) << c.what << ": " << error;
        // For refused input the zeros in the row are fillers and are not compared.
        if (!c.ok) continue;
        EXPECT_EQ(info.frequency, c.rate) << c.what;
        EXPECT_EQ(info.channels, c.channels) << c.what;
        EXPECT_EQ(info.samples, c.samples) << c.what;
    }
}

// ---------------------------------------------------------------- sources in the silent back end

TEST_F(AudioTest, IsPlayingFollowsClipLengthInFrameTime) {
    auto& src = NewSource();
    src.clip = AudioClip::CreateSilent("half", 0.5f);
    EXPECT_FALSE(src.isPlaying());
    src.Play();
    EXPECT_TRUE(src.isPlaying()) << "playing as soon as Play returns";
    // Four steps reach 0.4 of 0.5 seconds; the fifth reaches the end and removes the voice.
    engine::StepFrames(4, 0.1f);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_NEAR(src.time(), 0.4f, 1e-4f);
    engine::Step(0.1f);
    EXPECT_FALSE(src.isPlaying()) << "ended once its length has played";
    EXPECT_EQ(engine::AudioSystem::voiceCount(), 0);
}

TEST_F(AudioTest, TheRecordingBackEndListsEveryVoiceStartedUntilTheReset) {
    // Open returns the back end really in use, and without the recording one the list below would
    // stay empty.
    ASSERT_EQ(engine::AudioSystem::Open(engine::AudioBackend::Recording), engine::AudioBackend::Recording);
    auto mixer = AudioMixer::Create("Mixer");
    auto& music = NewSource("Music");
    music.outputAudioMixerGroup = mixer->AddGroup("BGM");
    music.clip = AudioClip::CreateSilent("tune", 1.0f);
    auto& effects = NewSource("Effects");
    music.Play();
    effects.PlayOneShot(AudioClip::CreateSilent("bang", 0.2f));
    effects.PlayOneShot(AudioClip::CreateSilent("bang", 0.2f));
    // The list is a history: voices that have ended stay in it, while voiceCount counts only those
    // still playing.
    const auto& voices = engine::AudioSystem::recorded();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_EQ(voices[0].clip, "tune");
    EXPECT_EQ(voices[0].group, "BGM");
    EXPECT_FALSE(voices[0].oneShot);
    EXPECT_EQ(voices[1].clip, "bang");
    EXPECT_TRUE(voices[2].oneShot);
    // A source without a mixer group is recorded with an empty group name.
    EXPECT_TRUE(voices[2].group.empty());
    // Half a second ends both 0.2-second bangs and leaves the one-second tune.
    engine::Step(0.5f);
    EXPECT_EQ(engine::AudioSystem::voiceCount(), 1) << "the same model of voices as the silent back end";
    // The reset empties the history and also switches back to the silent back end.
    engine::ResetEngine();
    EXPECT_TRUE(engine::AudioSystem::recorded().empty());
    EXPECT_EQ(engine::AudioSystem::backend(), engine::AudioBackend::Silent);
}

TEST_F(AudioTest, PlaybackIgnoresTimeScaleLikeRealSound) {
    auto& src = NewSource();
    src.clip = AudioClip::CreateSilent("half", 0.5f);
    // At scale 0 game time stands still, yet the six steps still carry 0.6 seconds of real frame
    // time past the 0.5-second clip.
    engine::Time::SetTimeScale(0);
    src.Play();
    engine::StepFrames(6, 0.1f);
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePositionAndUnPauseResumes) {
    auto& src = NewSource();
    src.clip = AudioClip::CreateSilent("half", 0.5f);
    src.Play();
    engine::StepFrames(2, 0.1f);
    src.Pause();
    EXPECT_FALSE(src.isPlaying());
    // Two seconds is four times the clip's length, so a pause that let time run on would be
    // noticed.
    engine::StepFrames(20, 0.1f);
    EXPECT_NEAR(src.time(), 0.2f, 1e-4f);
    src.UnPause();
    EXPECT_TRUE(src.isPlaying());
    // From the held 0.2 this reaches 0.4, still inside the clip; one more step ends it at 0.5.
    engine::StepFrames(2, 0.1f);
    EXPECT_TRUE(src.isPlaying());
    engine::Step(0.1f);
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, LoopKeepsPlayingAndPlayRestarts) {
    auto& src = NewSource();
    src.clip = AudioClip::CreateSilent("loop", 0.5f);
    src.loop = true;
    src.Play();
    engine::StepFrames(12, 0.1f);
    EXPECT_TRUE(src.isPlaying());
    // 1.2 seconds is two full passes of 0.5 and 0.2 into the third.
    EXPECT_NEAR(src.time(), 0.2f, 1e-3f);
    src.Play();
    EXPECT_EQ(src.time(), 0) << "Play starts from the beginning";
    src.loop = false;  // read while playing: this pass is the last
    engine::StepFrames(5, 0.1f);
    EXPECT_FALSE(src.isPlaying());
    src.Play();
    src.Stop();
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndEndOnTheirOwn) {
    auto& src = NewSource();
    auto shortClip = AudioClip::CreateSilent("short", 0.2f);
    auto longClip = AudioClip::CreateSilent("long", 0.6f);
    // One-shots bring their own clip, so the source's clip stays unset, and each call adds a voice
    // instead of replacing the last.
    src.PlayOneShot(shortClip);
    src.PlayOneShot(shortClip);
    src.PlayOneShot(longClip, 0.5f);
    EXPECT_EQ(engine::AudioSystem::voiceCount(), 3);
    EXPECT_TRUE(src.isPlaying());
    engine::StepFrames(2, 0.1f);
    // At 0.2 seconds both short voices are over and the 0.6-second one remains, which alone keeps
    // isPlaying true.
    EXPECT_EQ(engine::AudioSystem::voiceCount(), 1);
    EXPECT_TRUE(src.isPlaying());
    engine::StepFrames(5, 0.1f);
    EXPECT_FALSE(src.isPlaying());
    src.PlayOneShot(nullptr);  // logged, nothing plays
    EXPECT_EQ(engine::AudioSystem::voiceCount(), 0);
}

TEST_F(AudioTest, MusicAndAmbienceLoopTogetherWithEffectsOnTop) {
    auto mixer = AudioMixer::Create();
    auto& go = engine::GameObject::Create("Audio");
    auto& music = go.AddComponent<AudioSource>();
    auto& ambient = go.AddComponent<AudioSource>();
    auto& sfx = go.AddComponent<AudioSource>();
    music.outputAudioMixerGroup = mixer->AddGroup("BGM");
    ambient.outputAudioMixerGroup = mixer->AddGroup("Ambient");
    music.clip = AudioClip::Load("music");
    ambient.clip = AudioClip::Load("ambience");
    // Checked before playing, since Load returns null when a sound file is missing.
    ASSERT_TRUE(music.clip && ambient.clip);
    music.loop = ambient.loop = true;
    music.Play();
    ambient.Play();
    sfx.PlayOneShot(AudioClip::Load("coin"));
    // 1200 frames make 20 seconds. Neither loop is longer than 8 seconds, so both wrap at least
    // twice, while the coin ends after 0.3 seconds and leaves two voices.
    engine::StepFrames(60 * 20, 1.0f / 60);  // longer than both loops
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(ambient.isPlaying());
    EXPECT_FALSE(sfx.isPlaying());
    EXPECT_EQ(engine::AudioSystem::voiceCount(), 2);
}

TEST_F(AudioTest, DisabledOrDestroyedSourcesFallSilent) {
    auto& src = NewSource();
    src.clip = AudioClip::CreateSilent("c", 5);
    src.Play();
    src.SetEnabled(false);
    EXPECT_FALSE(src.isPlaying());
    // The refused call adds no voice, and Play is called again once the source is enabled.
    src.Play();  // refused while disabled
    EXPECT_EQ(engine::AudioSystem::voiceCount(), 0);
    src.SetEnabled(true);
    src.Play();
    EXPECT_EQ(engine::AudioSystem::voiceCount(), 1);
    engine::Object::Destroy(src.gameObject());
    // Destroy is carried out by a frame, so the voice is checked only after a step.
    engine::Step(0.1f);
    EXPECT_EQ(engine::AudioSystem::voiceCount(), 0);
}

// ---------------------------------------------------------------- SDL_mixer back end

/// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so it must outlive this object; the tests pass string
    // literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string, because setenv may overwrite the memory that
        // getenv points to.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    // A variable that was not set before is removed again, since an empty value is not the same as
    // none.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was not set at all.
    std::optional<std::string> old_;
};

TEST_F(AudioTest, SdlBackEndPlaysBothLoopsOnTheDummyDevice) {
    // Set before Open, because SDL reads the driver name when its audio starts. The dummy driver
    // needs no sound hardware.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(engine::AudioSystem::Open(engine::AudioBackend::Sdl), engine::AudioBackend::Sdl);
    auto mixer = AudioMixer::Create();
    mixer->AddGroup("BGM");
    mixer->ExposeVolume("BgmVolume", "BGM");
    auto& go = engine::GameObject::Create("Audio");
    auto& music = go.AddComponent<AudioSource>();
    auto& ambient = go.AddComponent<AudioSource>();
    music.outputAudioMixerGroup = mixer->FindGroup("BGM");
    music.clip = AudioClip::Load("music");
    ambient.clip = AudioClip::Load("ambience");
    music.loop = ambient.loop = true;
    music.Play();
    ambient.Play();
    // Channel -1 stands for all channels, so this counts the ones playing.
    EXPECT_EQ(Mix_Playing(-1), 2);
    // A volume of -1 asks without changing anything. Channel 0 is the music, which was played
    // first.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    mixer->SetFloat("BgmVolume", -80);
    // A mixer change reaches the SDL channel with the next step, not inside SetFloat.
    engine::Step(1.0f / 60);
    EXPECT_EQ(Mix_Volume(0, -1), 0) << "muted through the mixer, still playing";
    EXPECT_EQ(Mix_Playing(-1), 2);
    music.Stop();
    EXPECT_EQ(Mix_Playing(-1), 1);
    engine::AudioSystem::Close();
    EXPECT_EQ(engine::AudioSystem::backend(), engine::AudioBackend::Silent);
    // Closing the device does not stop the source: its voice goes on in the silent back end.
    EXPECT_TRUE(ambient.isPlaying()) << "the model carries on silently";
}

TEST_F(AudioTest, FallsBackToSilentWhenNoDeviceOpens) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    // A device that cannot open is not an error for the caller: Open reports the silent back end,
    // and sources play there as usual.
    EXPECT_EQ(engine::AudioSystem::Open(engine::AudioBackend::Sdl), engine::AudioBackend::Silent);
    auto& src = NewSource();
    src.clip = AudioClip::Load("click");
    src.Play();
    EXPECT_TRUE(src.isPlaying());
}

}  // namespace
