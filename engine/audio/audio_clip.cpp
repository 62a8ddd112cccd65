/*
 * Loads audio clips in two stages: the header is parsed at once for channels, rate and length, and
 * the sound is decoded only when chunk() is first asked for it. Load resolves an address to a
 * file, LoadFile reads it and ReadSoundInfo picks the WAV or Ogg parser. A decoded chunk belongs
 * to its clip and is tracked from decoding until ReleaseChunk, which the destructor also calls.
 * Failures are logged and come back as null.
 */
#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/paths.h"

namespace engine {

namespace detail {

namespace {
// Builds the value byte by byte, so neither the host's byte order nor the pointer's alignment
// matters. The top byte is widened before the shift because a set high bit would not fit in an
// int. Bytes 44 AC 00 00 (hex) give 44100.
uint32_t Le32(const char* p) {
    auto u = reinterpret_cast<const unsigned char*>(p);
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<uint32_t>(u[3]) << 24);
}
uint16_t Le16(const char* p) {
    auto u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(u[0] | (u[1] << 8));
}
uint64_t Le64(const char* p) { return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32); }

// Walks the chunks from offset 12, after the RIFF header, until it meets the data chunk; a fmt or
// fact chunk after that is not read. The caller has already checked the RIFF mark.
bool ReadWav(std::string_view b, SoundInfo& info, std::string& error) {
    if (b.size() < 12 || b.substr(8, 4) != "WAVE") {
        error = "not a WAVE file";
        return false;
    }
    bool haveFmt = false;
    int blockAlign = 0;
    // -1 means the chunk was not seen, which keeps a missing data chunk (an error) apart from an
    // empty one (a clip of 0 samples).
    long long factSamples = -1;
    long long dataBytes = -1;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        std::string_view id = b.substr(pos, 4);
        uint64_t size = Le32(b.data() + pos + 4);
        size_t body = pos + 8;
        uint64_t available = b.size() - body;
        if (id == "fmt ") {
            if (size < 16 || available < 16) {
                error = "short fmt chunk";
                return false;
            }
            info.channels = Le16(b.data() + body + 2);
            info.frequency = static_cast<int>(Le32(b.data() + body + 4));
            blockAlign = Le16(b.data() + body + 12);
            haveFmt = true;
        } else if (id == "fact" && available >= 4) {
            factSamples = Le32(b.data() + body);
        } else if (id == "data") {
            // A truncated file plays what it holds.
            dataBytes = static_cast<long long>(std::min<uint64_t>(size, available));
            break;
        }
        // Chunks are padded to an even length, so a body of 5 bytes advances by 6. A size past the
        // end of the file moves pos beyond it and ends the loop.
        pos = body + size + (size & 1);
    }
    if (!haveFmt || info.channels <= 0 || info.frequency <= 0 || blockAlign <= 0) {
        error = "missing or invalid fmt chunk";
        return false;
    }
    if (dataBytes < 0) {
        error = "no data chunk";
        return false;
    }
    // Without a fact count, one block is taken as one sample for every channel: 176400 bytes in
    // blocks of 4 are 44100 samples, one second at 44100 Hz. Compressed formats pack many samples
    // into a block, which is why the fact count comes first.
    info.samples = factSamples >= 0 ? factSamples : dataBytes / blockAlign;
    return true;
}

bool ReadOgg(std::string_view b, SoundInfo& info, std::string& error) {
    // The first page carries the codec's identification header; the last page's granule position
    // is the number of samples (at 48 kHz for Opus, whose pre-skip is not sound).
    constexpr size_t kHeader = 27;
    if (b.size() < kHeader) {
        error = "short Ogg file";
        return false;
    }
    // Byte 26 holds the number of entries in the segment table; the table has one byte per entry
    // and the packet starts right after it.
    size_t segments = static_cast<unsigned char>(b[26]);
    size_t payload = kHeader + segments;
    if (payload > b.size()) {
        error = "short Ogg page";
        return false;
    }
    std::string_view packet = b.substr(payload);
    long long preSkip = 0;
    int granuleRate = 0;
    // The minimum sizes cover the fields read below: the Vorbis rate ends at byte 16.
    if (packet.size() >= 16 && packet.substr(0, 7) == "\x01vorbis") {
        info.channels = static_cast<unsigned char>(packet[11]);
        info.frequency = static_cast<int>(Le32(packet.data() + 12));
        granuleRate = info.frequency;
    } else if (packet.size() >= 19 && packet.substr(0, 8) == "OpusHead") {
        info.channels = static_cast<unsigned char>(packet[9]);
        preSkip = Le16(packet.data() + 10);
        info.frequency = 48000;
        granuleRate = 48000;
    } else {
        error = "unsupported Ogg codec";
        return false;
    }
    if (info.channels <= 0 || granuleRate <= 0) {
        error = "invalid Ogg identification header";
        return false;
    }
    size_t last = b.rfind("OggS");
    // A match too close to the end has no room for a page header, as in a file cut off mid-page,
    // so the search steps back to the previous one.
    while (last != std::string_view::npos && last + kHeader > b.size())
        last = last ? b.rfind("OggS", last - 1) : std::string_view::npos;
    if (last == std::string_view::npos) {
        error = "no Ogg page";
        return false;
    }
    uint64_t granule = Le64(b.data() + last + 6);
    if (granule == ~0ull) granule = 0;
    // For Opus, a granule of 48312 with a pre-skip of 312 leaves 48000 samples, one second. For
    // Vorbis the pre-skip stays 0. A negative result is stored as 0.
    long long frames = static_cast<long long>(granule) - preSkip;
    info.samples = frames > 0 ? frames : 0;
    return true;
}
}  // namespace

// The first four bytes decide the format, not the file extension. The info is reset first, but a
// parser that fails midway may leave it partly filled, so use it only when this returns true.
bool ReadSoundInfo(std::string_view bytes, SoundInfo& info, std::string& error) {
    info = {};
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "RIFF") return ReadWav(bytes, info, error);
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return ReadOgg(bytes, info, error);
    error = "neither WAV nor Ogg";
    return false;
}

}  // namespace detail

namespace {
/// Addresses come from data tables: keep them inside the assets folder.
bool SafeRelative(std::string_view address) {
    if (address.empty() || address.front() == '/' || address.find('\\') != std::string_view::npos) return false;
    if (address.find('\0') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(address)};
    // Compares whole path parts, so "a..b.wav" is accepted while "x/../y.wav" is refused.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view address) {
    if (!SafeRelative(address)) {
        Log::Error("audio clip address '{}' is not a path inside the assets folder", address);
        return nullptr;
    }
    const std::string root = Paths::assetsPath();
    std::error_code ec;
    std::filesystem::path given{std::string(address)};
    // An address with an extension is taken relative to the assets folder itself, one without is
    // searched in its audio subfolder, .wav before .ogg. So "audio/click.ogg" names that very
    // file, while "click" picks click.wav if both exist.
    if (given.has_extension()) {
        std::string path = root + "/" + std::string(address);
        if (std::filesystem::is_regular_file(path, ec)) return LoadFile(path);
    } else {
        for (const char* ext : {".wav", ".ogg"}) {
            std::string path = root + "/audio/" + std::string(address) + ext;
            if (std::filesystem::is_regular_file(path, ec)) return LoadFile(path);
        }
    }
    Log::Error("audio clip '{}' not found under {}", address, root);
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, std::string name) {
    std::string bytes;
    if (!ReadFile(path, bytes)) {
        Log::Error("cannot read audio clip {}", path);
        return nullptr;
    }
    detail::SoundInfo info;
    std::string error;
    if (!detail::ReadSoundInfo(bytes, info, error)) {
        Log::Error("audio clip {} is unreadable: {}", path, error);
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = name.empty() ? std::filesystem::path(path).stem().string() : std::move(name);
    clip->path_ = path;
    clip->frequency_ = info.frequency;
    clip->channels_ = info.channels;
    clip->samples_ = info.samples;
    // ReadSoundInfo succeeds only with a frequency above 0, so the division is defined. It is done
    // in double because a float cannot hold large sample counts exactly.
    clip->length_ = static_cast<float>(static_cast<double>(info.samples) / info.frequency);
    return clip;
}

// The path stays empty, so chunk() gives null for such a clip while its length still reads as
// asked. A length of 0.5 s gives 11025 samples; a negative one becomes 0.
std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, float lengthSeconds) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->frequency_ = 22050;
    clip->channels_ = 1;
    clip->length_ = lengthSeconds > 0 ? lengthSeconds : 0;
    clip->samples_ = static_cast<long long>(clip->length_ * clip->frequency_);
    return clip;
}

AudioClip::~AudioClip() { ReleaseChunk(); }

Mix_Chunk* AudioClip::chunk() {
    // Returns the existing chunk, or null after an earlier failure, for a clip without a file, or
    // when the backend is not SDL. Callers must be ready for null.
    if (chunk_ || chunkFailed_ || path_.empty() || AudioSystem::backend() != AudioBackend::Sdl) return chunk_;
    chunk_ = Mix_LoadWAV(path_.c_str());
    if (!chunk_) {
        // Remembered so that a broken file is decoded and logged once, not on every call.
        chunkFailed_ = true;
        Log::Error("cannot decode audio clip {}: {}", path_, Mix_GetError());
    } else {
        detail::TrackChunk(this);
    }
    return chunk_;
}

// Untracks the clip before freeing, so the tracker does not list a clip whose chunk is already
// gone. Clearing the pointer makes a repeated call harmless and lets a later chunk() decode the
// file again.
void AudioClip::ReleaseChunk() {
    if (!chunk_) return;
    detail::UntrackChunk(this);
    Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}

}  // namespace engine
