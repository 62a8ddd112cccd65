/*
 * Turns addresses into shared sprites through one process-wide state: a cache of sprites and an
 * index of the PNG files below the assets folder. Load asks the cache, then the index, then falls
 * back to a generated placeholder, and caches whichever it gets. The index is built on the first
 * lookup and kept until Clear runs or the assets path changes. The asset catalogue reaches the
 * same cache through the loaders registered at the end.
 */
#include "engine/render/sprites.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/asset_catalog.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/paths.h"
#include "engine/render/placeholder_sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/time/frame_loop.h"

namespace engine {

namespace {

struct State {
    bool indexed = false;
    // The assets folder the index was built from; a different one makes Index scan again.
    std::string indexedRoot;
    std::map<std::string, std::string> byPath;  // "ui/icon_coin" -> file
    std::map<std::string, std::string> byName;  // "icon_coin" -> file (first in path order)
    // Keyed by the address exactly as asked for, so "icon_coin" and "ui/icon_coin" hold two
    // separate sprites even when one file backs both.
    std::unordered_map<std::string, SpritePtr> cache;
    // Addresses of sprites put in by Register: nothing could load them again, so they are never unloaded.
    std::unordered_set<std::string> registered;
    bool hooked = false;
};

State& S() {
    static State s;
    if (!s.hooked) {
        // The state outlives resets of the frame loop, so this flag keeps the hook from being
        // added again on later calls. It is set first because the hook itself comes back here
        // through Clear.
        s.hooked = true;
        FrameLoop::AddResetHook([] { Sprites::Clear(); });
    }
    return s;
}

void Index(State& s) {
    std::string root = Paths::assetsPath();
    // Files added under the same root after the scan stay unknown until Clear.
    if (s.indexed && s.indexedRoot == root) return;
    s.byPath.clear();
    s.byName.clear();
    // Set before the folder check, so a missing assets folder also counts as indexed: lookups then
    // find nothing without scanning each time.
    s.indexed = true;
    s.indexedRoot = root;
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) return;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        auto ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (ext == ".png") files.push_back(it->path());
    }
    // Directory iteration has no fixed order. Sorting decides which file owns a bare name, since
    // emplace keeps the first: "a/coin.png" wins "coin" over "b/coin.png".
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        auto rel = std::filesystem::relative(f, root, ec);
        if (ec) continue;
        std::string key = rel.replace_extension().generic_string();
        s.byPath.emplace(key, f.string());
        s.byName.emplace(f.stem().string(), f.string());
    }
}

std::string Lookup(State& s, std::string_view address) {
    Index(s);
    std::string key(address);
    // Addresses may carry the extension; index keys do not.
    if (key.size() > 4 && key.compare(key.size() - 4, 4, ".png") == 0) key.resize(key.size() - 4);
    if (auto it = s.byPath.find(key); it != s.byPath.end()) return it->second;
    // When the full path is unknown, only the last part counts, so "shop/icon_coin" can be
    // answered by "ui/icon_coin.png".
    size_t slash = key.find_last_of('/');
    std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
    if (auto it = s.byName.find(name); it != s.byName.end()) return it->second;
    return {};
}

SpritePtr LoadFile(const std::string& address, const std::string& file) {
    auto tex = Texture::LoadPng(file);
    if (!tex) return nullptr;
    Vec2 pivot{0.5f, 0.5f};
    float ppu = 100;
    SpriteBorder border;
    // Index admits only files with a four-character ".png" ending in either case, so cutting four
    // characters is enough: "coin.png" gives "coin.sprite.json".
    std::string sidecar = file.substr(0, file.size() - 4) + ".sprite.json", text;
    if (ReadFile(sidecar, text)) {
        try {
            auto j = nlohmann::json::parse(text);
            if (j.contains("pivot")) pivot = {j["pivot"].at(0).get<float>(), j["pivot"].at(1).get<float>()};
            ppu = j.value("pixelsPerUnit", 100.0f);
            if (j.contains("border"))
                border = {j["border"].at(0).get<float>(), j["border"].at(1).get<float>(),
                          j["border"].at(2).get<float>(), j["border"].at(3).get<float>()};
        } catch (const std::exception& ex) {
            // Settings read before the error are kept: a bad border still leaves the pivot and
            // scale from the file.
            Log::Warning("sprite settings '{}' are malformed: {}", sidecar, ex.what());
        }
    }
    // The empty region makes Create take the whole texture.
    return Sprite::Create(std::move(tex), address, {}, pivot, ppu, border);
}

}  // namespace

SpritePtr Sprites::Load(std::string_view address) {
    State& s = S();
    std::string key(address);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    SpritePtr sprite;
    // LoadFile gives null for an unreadable image, which then gets a placeholder just like an
    // address without a file.
    if (std::string file = Lookup(s, address); !file.empty()) sprite = LoadFile(key, file);
    if (!sprite) {
        // Once per address (the cache keeps it): which pictures are missing is in the log.
        Log::Info("no picture for the sprite '{}': its labelled stand-in shows", key);
        sprite = PlaceholderSprite::Create(address);
    }
    s.cache[key] = sprite;
    return sprite;
}

SpritePtr Sprites::Find(std::string_view address) {
    State& s = S();
    // A cached placeholder counts as not found, so an earlier Load of the same address does not
    // change the answer.
    if (auto it = s.cache.find(std::string(address)); it != s.cache.end())
        return it->second && !it->second->isPlaceholder() ? it->second : nullptr;
    if (Lookup(s, address).empty()) return nullptr;  // a question, not a picture to show: no stand-in is made
    SpritePtr sprite = Load(address);
    // Load gives a placeholder when the file exists but cannot be read; callers of Find get null
    // for that too.
    return sprite && !sprite->isPlaceholder() ? sprite : nullptr;
}

bool Sprites::HasFile(std::string_view address) { return !Lookup(S(), address).empty(); }
std::string Sprites::FileFor(std::string_view address) { return Lookup(S(), address); }

void Sprites::Register(std::string address, SpritePtr sprite) {
    if (!sprite) return;
    State& s = S();
    // The address must be copied into the set before the next line moves it away.
    s.registered.insert(address);
    s.cache[std::move(address)] = std::move(sprite);
}

size_t Sprites::UnloadUnused() {
    State& s = S();
    size_t dropped = 0;
    for (auto it = s.cache.begin(); it != s.cache.end();) {
        // A count of one means the cache holds the last reference. Sprites kept by an atlas or a
        // renderer have more and stay; unused placeholders go as well.
        if (it->second.use_count() == 1 && !s.registered.contains(it->first)) {
            it = s.cache.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

std::vector<std::string> Sprites::FileAddresses() {
    State& s = S();
    Index(s);
    std::vector<std::string> out;
    for (auto& [k, v] : s.byPath) out.push_back(k);
    return out;
}

void Sprites::Clear() {
    State& s = S();
    s.cache.clear();
    s.registered.clear();
    s.byPath.clear();
    s.byName.clear();
    // Makes the next lookup scan the folder again.
    s.indexed = false;
}

namespace {
std::vector<int>& LoaderIds() {
    static std::vector<int> ids;
    return ids;
}
int& UnloaderId() {
    static int id = 0;
    return id;
}
}  // namespace

void Sprites::RegisterAssetLoaders() {
    auto& ids = LoaderIds();
    // A filled list means the loaders are in place; adding them again would leave duplicates in
    // the catalogue.
    if (!ids.empty()) return;
    // Files first; then the placeholder, which answers every address so that no sprite is ever missing.
    ids.push_back(AssetCatalog::AddLoader<Sprite>(
        "sprite", {[](std::string_view a) { return HasFile(a); },
                   [](std::string a) -> Task<std::shared_ptr<const Sprite>> { co_return Load(a); }}));
    // The placeholder is a fallback: asked last, and an address only it answers does not "exist".
    ids.push_back(AssetCatalog::AddLoader<Sprite>(
        "placeholder sprite", {[](std::string_view) { return true; },
                               [](std::string a) -> Task<std::shared_ptr<const Sprite>> { co_return Load(a); },
                               /*fallback=*/true}));
    ids.push_back(AssetCatalog::AddLoader<SpriteAtlas>(
        "sprite atlas",
        {[](std::string_view a) {
             // Accepts the two forms SpriteAtlas::Load can read. That call would give an empty
             // atlas for an unknown address, so the check has to be made here. The error code
             // keeps file system errors from throwing.
             std::error_code ec;
             std::string base = Paths::assetsPath() + "/" + std::string(a);
             return std::filesystem::is_directory(base, ec) || std::filesystem::exists(base + ".atlas.json", ec);
         },
         [](std::string a) -> Task<std::shared_ptr<const SpriteAtlas>> { co_return SpriteAtlas::Load(a); }}));
    UnloaderId() = AssetCatalog::AddUnloader("sprite", [] { return UnloadUnused(); });
}

void Sprites::UnregisterAssetLoaders() {
    for (int id : LoaderIds()) AssetCatalog::RemoveLoader(id);
    // Emptying the list lets RegisterAssetLoaders add everything again.
    LoaderIds().clear();
    AssetCatalog::RemoveUnloader(UnloaderId());
    UnloaderId() = 0;
}

}  // namespace engine
