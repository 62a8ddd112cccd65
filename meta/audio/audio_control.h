// The game's sound: one looping music track, one looping ambient track and one-shot sound effects, each on
// its own source feeding its own group of the audio mixer. Muting sets a group's exposed volume to -80 dB,
// so sources keep playing silently. Sound effects are limited per clip: a start less than 0.1 s of game time
// after the clip's last start is skipped, and so is a start while 5 instances of the clip still play (each
// instance counts for the clip's length in game time, so a paused game keeps its counts).
//   AudioControl::Instance()->PlayBGM("music_battle").Forget();
//   AudioControl::Instance()->PlaySFX("coin");
//   AudioHelper::PlaySFX("button");   // the same, and a warning when there is no audio controller
// Only clips of the audio table (preloaded by the game assets manager) play as effects; until the preload
// has finished an effect not loaded yet plays nothing, without an error. The window build plays through the
// sound device; headless runs play silently with the same timing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/base/singleton.h"
#include "engine/core/object.h"
#include "engine/task/task.h"

namespace engine {
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
class GameObject;
}  // namespace engine

class AudioControl : public Singleton<AudioControl> {
public:
    /// Address of the controller's object template.
    static constexpr const char* kTemplateAddress = "AudioControl";
    /// The mixer's exposed volume parameters.
    static constexpr const char* kMusicParameter = "MusicVolume";
    static constexpr const char* kAmbientParameter = "AmbientVolume";
    static constexpr const char* kSfxParameter = "SFXVolume";
    /// The level of a muted group.
    static constexpr float kMutedDb = -80.0f;
    /// Seconds of game time between two starts of one clip.
    static constexpr float minInterval = 0.1f;
    /// Instances of one clip that may play at once.
    static constexpr int maxInstances = 5;

    AudioControl() { wantsFrameCalls_ = false; }

    engine::Ref<engine::AudioSource> m_bgm;
    engine::Ref<engine::AudioSource> m_ambient;
    engine::Ref<engine::AudioSource> m_sfx;

    std::shared_ptr<engine::AudioMixer> audioMixer;
    std::shared_ptr<engine::AudioMixerGroup> audioGroupBGM;
    std::shared_ptr<engine::AudioMixerGroup> audioGroupAmbient;
    std::shared_ptr<engine::AudioMixerGroup> audioGroupSFX;

    /// Unmuted levels in dB of the music, ambient and effect parameters.
    float bgmVolume = 0;
    float ambientVolume = -14;
    float sfvVolume = 0;

    bool isMusic = false;
    bool isSound = false;

    /// Clip name -> instances playing; clip name -> game time of its last start.
    std::unordered_map<std::string, int> sfxInstanceCount;
    std::unordered_map<std::string, double> lastPlayTime;

    /// Adds the three sources, then applies the stored music and sound settings (on unless switched off).
    void Init();
    /// Music and ambience at their levels; the music starts again from its beginning.
    void UnMuteMusic();
    /// Music and ambience at -80 dB.
    void MuteMusic();
    /// Effects at their level.
    void UnMuteSound();
    /// Effects at -80 dB.
    void MuteSound();
    /// Loads the clip and plays it as the music from its beginning (also when it was playing already).
    engine::Task<> PlayBGM(std::string audioName);
    /// Stops the music and removes its clip.
    void StopBGM();
    /// Plays the music's clip again from its beginning.
    void RestartBGM();
    /// Plays the ambient clip `audioName` (nothing when it is the current one); an empty name stops the
    /// ambience, keeping its clip.
    engine::Task<> PlayAmbient(std::string audioName);
    /// Plays one sound effect, within the per-clip limits (see the top of the file).
    void PlaySFX(std::string_view clipName);

private:
    void SetLevel(const char* parameter, float db);
    engine::Task<> TrackInstance(std::string clipName, float seconds);
};

/// The controller's template: the component with its mixer and the three groups.
void BuildAudioControl(engine::GameObject& root);
