/*
 * Keeps a list of voices that decides what is playing, with SDL_mixer merely making it audible.
 * StartVoice adds a voice and, while the SDL back end is open, tries to claim a channel for it;
 * Advance then moves positions once per frame, drops ended voices and refreshes volumes. All of it
 * shares the one AudioState behind St(), which has no lock, so calls must not overlap across
 * threads. A voice must pass through ReleaseChannel before it is erased, or its channel stays
 * marked busy.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace engine {

namespace {

// The shared clip pointer keeps a playing clip alive even if the source's `clip` is reassigned.
// The source pointer owns nothing and relies on the source stopping its voices before it goes.
struct Voice {
    const AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> clip;
    double position = 0;
    float volumeScale = 1;
    bool oneShot = false;
    bool paused = false;
    int channel = -1;  // SDL mixer channel, -1 in the silent back end or when all are taken
};

struct AudioState {
    AudioBackend backend = AudioBackend::Silent;
    bool initedSdlAudio = false;
    bool hooked = false;
    std::vector<Voice> voices;
    std::array<bool, AudioSystem::kChannels> channelBusy{};
    std::unordered_set<AudioClip*> chunks;
    std::vector<RecordedVoice> recorded;
};
AudioState& St() {
    // Never destroyed: sources may be torn down by the world after static destruction has begun.
    static AudioState& s = *new AudioState;
    return s;
}

// Asked when a pass ends, so clearing `loop` midway lets the current pass finish. One-shots ignore
// the flag.
bool LoopsNow(const Voice& v) { return !v.oneShot && v.source->loop; }

// A group may amplify, so its gain is applied before the last clamp: volume 0.05 through a +20 dB
// group (gain 10) gives 0.5, which is 64 of SDL_mixer's 128 steps. Results above 1 are cut to full
// volume.
float VoiceGain(const Voice& v) {
    float gain = std::clamp(v.source->volume, 0.0f, 1.0f) * std::max(0.0f, v.volumeScale);
    if (v.source->outputAudioMixerGroup) gain *= v.source->outputAudioMixerGroup->EffectiveVolume();
    return std::clamp(gain, 0.0f, 1.0f);
}

void ApplyChannelVolume(const Voice& v) {
    if (v.channel < 0) return;
    Mix_Volume(v.channel, static_cast<int>(std::lround(VoiceGain(v) * MIX_MAX_VOLUME)));
}

void ReleaseChannel(Voice& v) {
    if (v.channel < 0) return;
    Mix_HaltChannel(v.channel);
    St().channelBusy[static_cast<size_t>(v.channel)] = false;
    v.channel = -1;
}

// Tried once, when the voice starts. A voice that gets no channel here stays silent to its end,
// even if a channel frees up later, but still advances in the model.
void StartChannel(Voice& v) {
    auto& s = St();
    if (s.backend != AudioBackend::Sdl) return;
    Mix_Chunk* chunk = v.clip->chunk();
    if (!chunk) return;
    auto free = std::find(s.channelBusy.begin(), s.channelBusy.end(), false);
    if (free == s.channelBusy.end()) return;  // more voices than channels: this one stays silent
    int ch = static_cast<int>(free - s.channelBusy.begin());
    v.channel = ch;
    // Set before playback begins, as the channel still has the volume of its previous voice.
    ApplyChannelVolume(v);
    // The mixer loops the main clip forever; the model decides when a voice ends and halts it then.
    if (Mix_PlayChannel(ch, chunk, v.oneShot ? 0 : -1) < 0) {
        Log::Error("cannot play {}: {}", v.clip->name(), Mix_GetError());
        v.channel = -1;
        return;
    }
    *free = true;
}

/// Once per frame: the time since the last frame has played.
void Advance() {
    auto& s = St();
    double dt = Time::unscaledDeltaTime();
    for (auto& v : s.voices) {
        if (v.paused) continue;
        double length = v.clip->length();
        v.position += dt;
        // The small tolerance absorbs rounding: ten steps of 0.1 add up to just under 1.0, yet
        // must end a one-second clip.
        if (v.position + 1e-9 < length) continue;
        // A zero-length clip ends even when looping, because fmod by zero gives NaN, which would
        // never count as ended.
        if (LoopsNow(v) && length > 0) {
            // Keeps the overshoot so loops stay in time: 2.95 s plus a 0.1 s frame in a 3 s clip
            // continues at 0.05 s. It also copes with a frame longer than the clip.
            v.position = std::fmod(v.position, length);
        } else {
            v.position = -1;  // ended
        }
    }
    for (auto& v : s.voices)
        if (v.position < 0) ReleaseChannel(v);
    s.voices.erase(std::remove_if(s.voices.begin(), s.voices.end(), [](const Voice& v) { return v.position < 0; }),
                   s.voices.end());
    // Repeated every frame, so changes to a source's volume or any group above it are heard
    // without a notification.
    for (auto& v : s.voices) ApplyChannelVolume(v);
}

void StopAll() {
    for (auto& v : St().voices) ReleaseChannel(v);
    St().voices.clear();
}

// Called from both Open and StartVoice, so voices advance even if Open was never called; the flag
// prevents a second hook from advancing time twice.
void EnsureHooked() {
    auto& s = St();
    if (s.hooked) return;
    s.hooked = true;
    FrameLoop::AddHook(FramePhase::Input, [] { Advance(); });
    FrameLoop::AddResetHook([] {
        StopAll();
        auto& st = St();
        st.recorded.clear();
        if (st.backend == AudioBackend::Recording) st.backend = AudioBackend::Silent;
    });
}

}  // namespace

AudioBackend AudioSystem::Open(AudioBackend wanted) {
    auto& s = St();
    EnsureHooked();
    // Asking for the back end already in use changes nothing; in particular, a running recording
    // keeps its list.
    if (wanted == s.backend) return s.backend;
    // Leaves the back end Silent, which is what the failure paths below then return.
    Close();
    if (wanted == AudioBackend::Silent) return s.backend;
    if (wanted == AudioBackend::Recording) {
        s.recorded.clear();
        s.backend = AudioBackend::Recording;
        return s.backend;
    }
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning("no audio device ({}); playing silently", SDL_GetError());
            return s.backend;
        }
        // Remembered so that Close shuts down the audio subsystem only if it was started here.
        s.initedSdlAudio = true;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning("cannot open the audio device ({}); playing silently", Mix_GetError());
        Mix_Quit();
        if (s.initedSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.initedSdlAudio = false;
        return s.backend;
    }
    Mix_AllocateChannels(kChannels);
    s.channelBusy.fill(false);
    s.backend = AudioBackend::Sdl;
    Log::Info("audio device open ({})", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    // Voices already playing in the model continue where they are, silently; new ones are heard.
    return s.backend;
}

void AudioSystem::Close() {
    auto& s = St();
    // The recorded list remains readable until the next recording is opened or the engine resets.
    if (s.backend == AudioBackend::Recording) s.backend = AudioBackend::Silent;
    if (s.backend != AudioBackend::Sdl) return;
    // Channels are halted before their chunks are freed, and chunks are freed before
    // Mix_CloseAudio. The voices themselves stay in the model and go on advancing without sound.
    for (auto& v : s.voices) ReleaseChannel(v);
    // Iterates over a copy, since an UntrackChunk call during the loop would erase from the set
    // being walked.
    auto chunks = s.chunks;
    for (AudioClip* c : chunks) c->ReleaseChunk();
    s.chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    if (s.initedSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.initedSdlAudio = false;
    s.backend = AudioBackend::Silent;
}

AudioBackend AudioSystem::backend() { return St().backend; }
int AudioSystem::voiceCount() { return static_cast<int>(St().voices.size()); }
const std::vector<RecordedVoice>& AudioSystem::recorded() { return St().recorded; }

namespace detail {

void StartVoice(AudioSource* source, std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot) {
    EnsureHooked();
    auto& s = St();
    // Frees the old main voice's channel before the new one looks for its own, so a restart can
    // reuse it even when all are taken. One-shots play on.
    if (!oneShot) {
        for (auto& v : s.voices)
            if (v.source == source && !v.oneShot) ReleaseChannel(v);
        s.voices.erase(std::remove_if(s.voices.begin(), s.voices.end(),
                                      [source](const Voice& v) { return v.source == source && !v.oneShot; }),
                       s.voices.end());
    }
    Voice v;
    v.source = source;
    v.clip = std::move(clip);
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    StartChannel(v);
    if (s.backend == AudioBackend::Recording)
        s.recorded.push_back({v.clip ? v.clip->name() : std::string(),
                              source && source->outputAudioMixerGroup ? source->outputAudioMixerGroup->name()
                                                                     : std::string(),
                              oneShot});
    s.voices.push_back(std::move(v));
}

// Compares the source pointer without reading through it, so it can run from the source's
// destructor. Repeated calls find nothing and do nothing.
void StopVoices(const AudioSource* source) {
    auto& s = St();
    for (auto& v : s.voices)
        if (v.source == source) ReleaseChannel(v);
    s.voices.erase(
        std::remove_if(s.voices.begin(), s.voices.end(), [source](const Voice& v) { return v.source == source; }),
        s.voices.end());
}

void PauseVoices(const AudioSource* source, bool paused) {
    for (auto& v : St().voices) {
        // A paused voice keeps its channel, and one without a channel still has its position held.
        if (v.source != source || v.paused == paused) continue;
        v.paused = paused;
        if (v.channel < 0) continue;
        if (paused)
            Mix_Pause(v.channel);
        else
            Mix_Resume(v.channel);
    }
}

bool HasPlayingVoice(const AudioSource* source) {
    for (auto& v : St().voices)
        if (v.source == source && !v.paused) return true;
    return false;
}

// StartVoice keeps at most one main voice per source, so the first match is the only one.
float MainVoiceTime(const AudioSource* source) {
    for (auto& v : St().voices)
        if (v.source == source && !v.oneShot) return static_cast<float>(v.position);
    return 0;
}

// The set holds raw pointers: a clip must be untracked before it is destroyed, or Close would call
// into a dead object.
void TrackChunk(AudioClip* clip) { St().chunks.insert(clip); }
void UntrackChunk(AudioClip* clip) { St().chunks.erase(clip); }

}  // namespace detail

}  // namespace engine
