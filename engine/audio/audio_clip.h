// Audio clips: a WAV or OGG file under the game's assets folder, addressed by name. The length is read
// from the file itself, so it is known in the silent back end too (tests, headless runs).
//   auto click = engine::AudioClip::Load("click");             // assets/audio/click.wav (or .ogg)
//   auto theme = engine::AudioClip::Load("audio/music.ogg");   // a path under assets/
//   float seconds = click->length();
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    /// Loads by address: a relative path under assets/ with its extension, or a bare name found as
    /// assets/audio/<name>.wav, then .ogg. Null (with a logged error) when missing, unsafe or unreadable.
    static std::shared_ptr<AudioClip> Load(std::string_view address);
    /// Loads a file by path; `name` defaults to the file name without its extension.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path, std::string name = {});
    /// A clip that plays nothing for `lengthSeconds` (tests, stand-ins for missing sounds).
    static std::shared_ptr<AudioClip> CreateSilent(std::string name, float lengthSeconds);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The file name without folder and extension (what the game's tables call the clip).
    const std::string& name() const { return name_; }
    /// Length in seconds.
    float length() const { return length_; }
    /// Sample rate of the file in Hz.
    int frequency() const { return frequency_; }
    /// 1 for mono, 2 for stereo.
    int channels() const { return channels_; }
    /// Sample frames in the clip.
    long long samples() const { return samples_; }
    /// The file it came from (empty for a silent clip).
    const std::string& path() const { return path_; }

    /// The decoded sound for SDL_mixer, loaded on first use while that back end is open (null otherwise).
    Mix_Chunk* chunk();
    /// Frees the decoded sound (the mixer is closing).
    void ReleaseChunk();

private:
    AudioClip() = default;
    std::string name_;
    std::string path_;
    float length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    long long samples_ = 0;
    Mix_Chunk* chunk_ = nullptr;
    bool chunkFailed_ = false;
};

namespace detail {
/// Facts read from a sound file's header.
struct SoundInfo {
    int frequency = 0;
    int channels = 0;
    long long samples = 0;
};
/// Reads the format and length of a RIFF/WAVE or Ogg (Vorbis, Opus) file held in memory.
bool ReadSoundInfo(std::string_view bytes, SoundInfo& info, std::string& error);
}  // namespace detail

}  // namespace engine
