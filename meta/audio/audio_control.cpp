/*
 * Starts clips on three audio sources and mutes them through mixer volumes, not by stopping them.
 * BuildAudioControl has to set the mixer and groups before Init, which hands the groups to the
 * sources and then applies the stored settings. Music and ambience wait for their clip to load;
 * effects use clips already in the table and start within the call. PlaySFX and TrackInstance
 * share sfxInstanceCount: one adds an instance, the other removes it after the clip's length.
 */
#include "meta/audio/audio_control.h"

#include "core/assets/asset_provider.h"
#include "core/assets/game_assets_manager.h"
#include "core/settings/setting_keys.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/platform/prefs.h"
#include "engine/time/time.h"

namespace {
// Sources take a pointer to a non-const clip while the loaders hand out const ones. The cast
// shares ownership of the same clip and copies no audio.
std::shared_ptr<engine::AudioClip> Playable(std::shared_ptr<const engine::AudioClip> clip) {
    return std::const_pointer_cast<engine::AudioClip>(std::move(clip));
}
}  // namespace

void AudioControl::Init() {
    auto& bgm = gameObject().AddComponent<engine::AudioSource>();
    bgm.loop = true;
    bgm.outputAudioMixerGroup = audioGroupBGM;
    m_bgm = &bgm;
    auto& ambient = gameObject().AddComponent<engine::AudioSource>();
    ambient.loop = true;
    ambient.outputAudioMixerGroup = audioGroupAmbient;
    m_ambient = &ambient;
    auto& sfx = gameObject().AddComponent<engine::AudioSource>();
    sfx.outputAudioMixerGroup = audioGroupSFX;
    m_sfx = &sfx;

    // A setting never stored counts as 1, so sound starts on; a stored value other than 1 mutes.
    // This comes after the sources are made, and no music starts here because the new source has
    // no clip yet.
    engine::Prefs::GetInt(SettingKeys::MUSIC, 1) == 1 ? UnMuteMusic() : MuteMusic();
    engine::Prefs::GetInt(SettingKeys::SOUND, 1) == 1 ? UnMuteSound() : MuteSound();
}

void AudioControl::SetLevel(const char* parameter, float db) {
    if (!audioMixer || !audioMixer->SetFloat(parameter, db))
        engine::Log::Warning("the audio mixer has no parameter '{}'", parameter);
}

void AudioControl::UnMuteMusic() {
    isMusic = true;
    SetLevel(kMusicParameter, bgmVolume);
    SetLevel(kAmbientParameter, ambientVolume);
    if (m_bgm && m_bgm->clip) m_bgm->Play();
}

// The source is left running, so a track started while muted plays unheard until UnMuteMusic
// restarts it.
void AudioControl::MuteMusic() {
    isMusic = false;
    SetLevel(kMusicParameter, kMutedDb);
    SetLevel(kAmbientParameter, kMutedDb);
}

void AudioControl::UnMuteSound() {
    isSound = true;
    SetLevel(kSfxParameter, sfvVolume);
}

void AudioControl::MuteSound() {
    isSound = false;
    SetLevel(kSfxParameter, kMutedDb);
}

engine::Task<> AudioControl::PlayBGM(std::string audioName) {
    engine::Log::Info("music: {}", audioName);
    engine::Ref<AudioControl> self = this;
    std::shared_ptr<const engine::AudioClip> clip = co_await AssetProvider::GetAudioAsync(audioName);
    // The controller may be destroyed during the load, so self is tested first: reading m_bgm goes
    // through this. A failed load leaves the current music playing.
    if (!self || !clip || !m_bgm) co_return;
    m_bgm->clip = Playable(std::move(clip));
    m_bgm->Play();
}

void AudioControl::StopBGM() {
    if (!m_bgm) return;
    m_bgm->Stop();
    m_bgm->clip.reset();
}

void AudioControl::RestartBGM() {
    if (m_bgm && m_bgm->clip) m_bgm->Play();
}

engine::Task<> AudioControl::PlayAmbient(std::string audioName) {
    if (!m_ambient) co_return;
    if (audioName.empty()) {
        m_ambient->Stop();
        co_return;
    }
    // Asking for the current clip again returns before loading, so the ambience carries on without
    // a jump, unlike PlayBGM, which starts over.
    if (m_ambient->clip && m_ambient->clip->name() == audioName) co_return;
    engine::Ref<AudioControl> self = this;
    std::shared_ptr<const engine::AudioClip> clip = co_await AssetProvider::GetAudioAsync(audioName);
    if (!self || !clip || !m_ambient) co_return;
    m_ambient->clip = Playable(std::move(clip));
    m_ambient->Play();
}

void AudioControl::PlaySFX(std::string_view clipName) {
    std::string name(clipName);
    double now = engine::Time::timeAsDouble();
    // A clip started at 2.00 s is refused at 2.05 s and accepted at 2.15 s. A refused start does
    // not update lastPlayTime, so rapid calls cannot keep pushing the next start back.
    if (auto last = lastPlayTime.find(name); last != lastPlayTime.end() && now - last->second < minInterval) return;
    // The reference stays valid down to the increment, since nothing erases the entry in between.
    // With a 1 s clip started every 0.15 s, the fifth start comes at 0.60 s and the sixth, at 0.75
    // s, is refused; the first instance leaves the count at 1 s.
    int& count = sfxInstanceCount[name];
    if (count >= maxInstances) return;
    GameAssetsManager* assets = GameAssetsManager::Instance();
    std::shared_ptr<const engine::AudioClip> clip;
    if (assets) {
        const auto& clips = assets->audioClipDict();
        auto it = clips.find(name);
        // A tap during the start-up, before the sounds have loaded, is simply silent.
        if (it == clips.end() && !assets->isPreloaded()) return;
        if (it != clips.end()) clip = it->second;
    }
    if (!clip) {
        engine::Log::Error("sound '{}' not played: {}", name,
                           assets ? "it is not a loaded clip of the audio table" : "no game assets manager");
        return;
    }
    if (!m_sfx) {
        engine::Log::Error("sound '{}' not played: the audio controller has no effect source", name);
        return;
    }
    m_sfx->PlayOneShot(Playable(clip));
    ++count;
    lastPlayTime[name] = now;
    // Counted only once the clip has really been started, so the early returns above need no
    // undoing. The name is moved last because the map lines still need it.
    engine::TaskOwnerScope scope(this);
    TrackInstance(std::move(name), clip->length()).Forget();
}

engine::Task<> AudioControl::TrackInstance(std::string clipName, float seconds) {
    try {
        co_await engine::Delay(seconds);
    } catch (const engine::OperationCanceled&) {
        co_return;
    }
    auto it = sfxInstanceCount.find(clipName);
    if (it == sfxInstanceCount.end()) co_return;
    // Dropping the entry at zero keeps the map to clips in use; PlaySFX creates it again at 0.
    if (--it->second <= 0) sfxInstanceCount.erase(it);
}

void BuildAudioControl(engine::GameObject& root) {
    auto& audio = root.AddComponent<AudioControl>();
    audio.audioMixer = engine::AudioMixer::Create("AudioMixer");
    audio.audioGroupBGM = audio.audioMixer->AddGroup("BGM");
    audio.audioGroupAmbient = audio.audioMixer->AddGroup("Ambient");
    audio.audioGroupSFX = audio.audioMixer->AddGroup("SFX");
    // Each parameter is tied to a group by the name used above, and SetLevel reaches the groups
    // through these parameters alone.
    audio.audioMixer->ExposeVolume(AudioControl::kMusicParameter, "BGM");
    audio.audioMixer->ExposeVolume(AudioControl::kAmbientParameter, "Ambient");
    audio.audioMixer->ExposeVolume(AudioControl::kSfxParameter, "SFX");
    audio.bgmVolume = 0;
    // 0 dB leaves a signal unchanged, while -14 dB brings the ambience to about a fifth of its
    // amplitude.
    audio.ambientVolume = -14;
    audio.sfvVolume = 0;
}
