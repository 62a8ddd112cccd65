/*
 * Checks each request and passes it to the voice functions of the audio system, which find this
 * source's voices by its address. The source holds settings only; playback state lives in the
 * voices.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine {

// Voices keep a raw pointer to the source and read its volume through it every frame, so none may
// outlive it.
AudioSource::~AudioSource() { detail::StopVoices(this); }

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("{}: cannot play a disabled audio source", name());
        return;
    }
    if (!clip) return;
    detail::StartVoice(this, clip, 1, false);
}

void AudioSource::Stop() { detail::StopVoices(this); }
// Marks only the voices that exist now; one started later plays at once.
void AudioSource::Pause() { detail::PauseVoices(this, true); }
void AudioSource::UnPause() { detail::PauseVoices(this, false); }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("{}: cannot play a disabled audio source", name());
        return;
    }
    if (!oneShotClip) {
        Log::Warning("{}: PlayOneShot without a clip", name());
        return;
    }
    detail::StartVoice(this, std::move(oneShotClip), volumeScale, true);
}

bool AudioSource::isPlaying() const { return detail::HasPlayingVoice(this); }
float AudioSource::time() const { return detail::MainVoiceTime(this); }

void AudioSource::OnDisable() { detail::StopVoices(this); }
void AudioSource::OnDestroy() { detail::StopVoices(this); }

}  // namespace engine
