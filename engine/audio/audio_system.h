// The audio back end and the voices it plays. Three back ends: SDL_mixer (a real device), a silent one
// for headless runs and whenever the device cannot open, and a recording one, silent too, that keeps a
// list of every voice started (for tests and tools to check what a game played). All keep the same model
// of every voice, advanced by the frame loop's unscaled time, so `AudioSource::isPlaying` and clip ends
// come out the same with or without sound. Every voice, music and ambience included, plays on its own mixer
// channel, so several loops can play at once.
//   engine::AudioSystem::Open(engine::AudioBackend::Sdl);   // with a window; falls back to Silent
//   ...
//   engine::AudioSystem::Close();
//   engine::AudioSystem::Open(engine::AudioBackend::Recording);
//   for (const auto& v : engine::AudioSystem::recorded()) ...   // clip, mixer group, one-shot or main
// The engine's reset empties the recording and turns a recording back end silent again.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

enum class AudioBackend { Silent, Sdl, Recording };

/// One voice started while the recording back end was in use.
struct RecordedVoice {
    std::string clip;
    /// The name of the source's mixer group; empty without one.
    std::string group;
    /// A one-shot (an effect) rather than the source's main clip (music, ambience).
    bool oneShot = false;
};

class AudioSystem {
public:
    /// Mixer channels of the SDL back end; more voices than this play on in the model only.
    static constexpr int kChannels = 32;

    /// Opens the wanted back end; returns the one in use (Silent when the device cannot open).
    static AudioBackend Open(AudioBackend wanted);
    /// Stops every voice and closes the device (the silent back end stays usable).
    static void Close();
    /// The back end in use.
    static AudioBackend backend();
    /// Voices in the model, paused ones included.
    static int voiceCount();
    /// The voices started since the recording back end was opened, in order (empty for the others).
    static const std::vector<RecordedVoice>& recorded();
};

namespace detail {
/// Starts a voice of `source`; the main voice replaces the source's previous main voice.
void StartVoice(AudioSource* source, std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot);
/// Stops every voice of `source`.
void StopVoices(const AudioSource* source);
void PauseVoices(const AudioSource* source, bool paused);
/// True while any voice of `source` is playing and not paused.
bool HasPlayingVoice(const AudioSource* source);
/// Playback position of the main voice (0 when none).
float MainVoiceTime(const AudioSource* source);
/// Decoded chunks held by clips, freed when the device closes.
void TrackChunk(AudioClip* clip);
void UntrackChunk(AudioClip* clip);
}  // namespace detail

}  // namespace engine
