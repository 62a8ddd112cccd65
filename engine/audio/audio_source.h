// AudioSource: plays clips on its object, through a mixer group. One main clip (Play, Stop, Pause, loop)
// plus any number of overlapping one-shots. Disabling or destroying the source stops it.
//   auto& music = go.AddComponent<engine::AudioSource>();
//   music.clip = engine::AudioClip::Load("music");
//   music.loop = true;
//   music.outputAudioMixerGroup = mixer->FindGroup("BGM");
//   music.Play();
//   sfx.PlayOneShot(engine::AudioClip::Load("click"));
#pragma once

#include <memory>

#include "engine/core/component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Component {
public:
    AudioSource() { wantsFrameCalls_ = false; }
    ~AudioSource() override;

    /// The main clip, played by Play().
    std::shared_ptr<AudioClip> clip;
    /// Whether the main clip starts over when it ends (read while it plays).
    bool loop = false;
    /// 0 to 1; scales everything the source plays.
    float volume = 1;
    /// The group whose volume applies; none plays at the source's own volume.
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    /// Plays the main clip from its beginning (nothing without a clip or while the source is disabled).
    void Play();
    /// Stops the main clip and the one-shots.
    void Stop();
    /// Holds everything the source plays where it is; UnPause resumes.
    void Pause();
    void UnPause();
    /// Plays `oneShotClip` once over whatever already plays, at `volumeScale` times the source volume.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale = 1);
    /// True while the main clip or a one-shot plays (false while paused).
    bool isPlaying() const;
    /// Seconds into the main clip.
    float time() const;

protected:
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
