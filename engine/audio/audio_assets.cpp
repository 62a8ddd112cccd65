/*
 * Connects AudioClip::Load to the asset catalogue, with a file check on bare names deciding which
 * addresses it accepts.
 */
#include "engine/audio/audio_assets.h"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/asset_catalog.h"
#include "engine/audio/audio_clip.h"
#include "engine/platform/paths.h"

namespace engine {

namespace {
// Dots and slashes are refused, so an accepted name has no extension or folder, and
// AudioClip::Load takes its branch that searches the audio folder.
bool BareName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}
}  // namespace

bool AudioAssets::Exists(std::string_view name) {
    if (!BareName(name)) return false;
    std::error_code ec;
    for (const char* ext : {".wav", ".ogg"})
        if (std::filesystem::is_regular_file(Paths::assetsPath() + "/audio/" + std::string(name) + ext, ec))
            return true;
    return false;
}

void AudioAssets::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    AssetLoader<AudioClip> loader;
    loader.exists = Exists;
    loader.load = [](std::string address) -> Task<std::shared_ptr<const AudioClip>> {
        // A null clip is not an error here; the catalogue turns it into a Failed handle.
        co_return AudioClip::Load(address);
    };
    AssetCatalog::AddLoader<AudioClip>("audio clip", std::move(loader));
}

}  // namespace engine
