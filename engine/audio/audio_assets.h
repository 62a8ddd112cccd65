// Audio clips in the asset catalogue: a clip's address is its bare name ("click" for
// assets/audio/click.wav or .ogg), so the game loads sounds like every other asset.
//   engine::AudioAssets::Register();   // once at start-up (repeats do nothing)
//   auto h = co_await engine::AssetCatalog::LoadAssetAsync<engine::AudioClip>("click");
#pragma once

#include <string_view>

namespace engine {

class AudioAssets {
public:
    /// Adds the audio clip loader to the catalogue once.
    static void Register();
    /// True when assets/audio/<name>.wav or .ogg exists (a bare, safe name only). A file check, no loading.
    static bool Exists(std::string_view name);
};

}  // namespace engine
