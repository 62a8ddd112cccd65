/*
 * Turns a language, a family index and a pixel size into an open SDL_ttf font, and finds a family
 * that has a given character. It works on one shared state that Ready() fills on first use: it
 * starts SDL_ttf, hooks the engine reset and loads the JSON font list or the built-in one. Get()
 * opens fonts lazily into a cache that owns them, and FamilyFor() takes its probe fonts from the
 * same cache. Family indexes and font pointers hold until a list is loaded again, and the
 * generation counter tells layout caches to start over. Nothing here locks, so calls belong on one
 * thread.
 */
#include "engine/render/fonts.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/paths.h"
#include "engine/time/frame_loop.h"

namespace engine {

namespace {

// One entry of the font list. Its position in State::families is the family index callers pass
// around, and FamilyFor() searches in that order.
struct Family {
    std::string name;
    std::string regular;  // resolved file, empty when none exists
    std::string bold;
    std::string script;
    TTF_Font* probe = nullptr;  // for glyph coverage questions
};

struct State {
    bool loaded = false;
    bool ttfReady = false;
    std::vector<Family> families;
    std::unordered_map<std::string, std::string> languages;
    int defaultFamily = 0;
    std::string language = "en";
    int primary = 0;
    uint32_t generation = 1;
    // Owns the open fonts under the key packed in Get(); a null value records an open that failed.
    std::unordered_map<uint64_t, TTF_Font*> open;
    std::string listFile;  // the font list the families came from
};

State& S() {
    static State s;
    return s;
}

// Earlier candidates win, and relative ones start at the assets folder. The error_code overload
// makes a path that cannot be examined count as missing instead of throwing.
std::string Resolve(const std::vector<std::string>& candidates) {
    for (const auto& c : candidates) {
        std::filesystem::path p(c);
        if (p.is_relative()) p = std::filesystem::path(Paths::assetsPath()) / p;
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

void BuiltInList(State& s) {
    s.families = {
        {"latin", Resolve({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}),
         Resolve({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}), "", nullptr},
        {"cjk", Resolve({"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"}), "", "", nullptr},
        {"thai", Resolve({"/usr/share/fonts/truetype/tlwg/Loma.ttf"}),
         Resolve({"/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf"}), "Thai", nullptr},
    };
    // A language without an entry uses the default family: "ja" leads to index 1, "ru" to index 0.
    s.languages = {{"zhs", "cjk"}, {"zht", "cjk"}, {"ja", "cjk"}, {"ko", "cjk"}, {"th", "thai"}};
    s.defaultFamily = 0;
}

// Has to run before the families change or SDL_ttf quits. The cache keys contain family indexes,
// which would point at other families under a new list.
void CloseAll(State& s) {
    for (auto& [k, f] : s.open) TTF_CloseFont(f);
    s.open.clear();
    for (auto& f : s.families) f.probe = nullptr;  // probes live in `open`
}

std::string DefaultList() { return Paths::assetsPath() + "/fonts.json"; }

int FamilyIndex(const State& s, std::string_view name) {
    for (size_t i = 0; i < s.families.size(); ++i)
        if (s.families[i].name == name) return static_cast<int>(i);
    return -1;
}

void Load(const std::string& path) {
    State& s = S();
    CloseAll(s);
    s.families.clear();
    s.languages.clear();
    std::string file = path.empty() ? DefaultList() : path;
    s.listFile = file;
    std::string text;
    bool ok = false;
    if (ReadFile(file, text)) {
        try {
            auto j = nlohmann::json::parse(text);
            for (auto& f : j.at("families")) {
                Family fam;
                fam.name = f.at("name").get<std::string>();
                fam.regular = Resolve(f.value("regular", std::vector<std::string>{}));
                fam.bold = Resolve(f.value("bold", std::vector<std::string>{}));
                fam.script = f.value("script", std::string{});
                s.families.push_back(std::move(fam));
            }
            nlohmann::json langs = j.value("languages", nlohmann::json::object());
            for (auto& [lang, fam] : langs.items()) s.languages[lang] = fam.get<std::string>();
            // An unknown default name gives -1, which max() turns into the first family.
            s.defaultFamily = std::max(0, FamilyIndex(s, j.value("default", std::string{"latin"})));
            ok = !s.families.empty();
        } catch (const std::exception& ex) {
            Log::Warning("font list '{}' is malformed ({}); using the built-in list", file, ex.what());
        }
    }
    // Covers an unreadable file, a malformed one and an empty family list alike. The built-in list
    // replaces families and languages whole, so entries read before an exception do not linger.
    if (!ok) BuiltInList(s);
    for (auto& f : s.families)
        if (f.regular.empty()) Log::Warning("no font file found for family '{}'; its text uses another font", f.name);
    // Set before the next line, because FamilyForLanguage() goes through Ready(), which would
    // otherwise call Load() again without end.
    s.loaded = true;
    s.primary = Fonts::FamilyForLanguage(s.language);
    ++s.generation;
}

// A run (a test) may switch the language or load another font list; the next one starts in English with the
// content's own list. The open fonts are kept when the list is the same.
void OnEngineReset() {
    State& s = S();
    if (!s.loaded) return;
    // Drops the other list but leaves loading to the next Ready(), which then picks the primary
    // family for English.
    if (s.listFile != DefaultList()) {
        CloseAll(s);
        s.loaded = false;
        s.language = "en";
        ++s.generation;
        return;
    }
    if (s.language != "en") {
        s.language = "en";
        s.primary = Fonts::FamilyForLanguage(s.language);
        ++s.generation;
    }
}

// Entry point for whatever needs the font list. When SDL_ttf fails to start, the list is still
// loaded and the start is tried again on the next call; until it succeeds Get() returns null.
State& Ready() {
    State& s = S();
    static const bool hooked = (FrameLoop::AddResetHook(OnEngineReset), true);
    (void)hooked;
    if (!s.ttfReady) {
        if (TTF_Init() != 0) {
            Log::Error("SDL_ttf cannot start: {}", TTF_GetError());
        } else {
            s.ttfReady = true;
            // Registered once, even if SDL_ttf is started again after a Shutdown(). The state was
            // constructed before this registration, so the exit handler runs while it still
            // exists.
            static bool closeAtExit = (std::atexit([] { Fonts::Shutdown(); }), true);
            (void)closeAtExit;
        }
    }
    if (!s.loaded) Load({});
    return s;
}

}  // namespace

void Fonts::SetLanguage(std::string_view code) {
    State& s = Ready();
    // Setting the same language again leaves the generation alone, so cached layouts stay valid.
    if (s.language == code) return;
    s.language = std::string(code);
    s.primary = FamilyForLanguage(code);
    ++s.generation;
}

// Reads the state directly, so asking for the language does not load fonts.
const std::string& Fonts::language() { return S().language; }
int Fonts::PrimaryFamily() { return Ready().primary; }

// Looks the code up in the language map, and takes the default family when the code or the family
// it names is unknown. If that family has no file, the first one with a file is returned; if none
// has, the result is still an index, for which Get() gives null.
int Fonts::FamilyForLanguage(std::string_view code) {
    State& s = Ready();
    auto it = s.languages.find(std::string(code));
    int fam = it != s.languages.end() ? FamilyIndex(s, it->second) : s.defaultFamily;
    if (fam < 0 || fam >= static_cast<int>(s.families.size())) fam = s.defaultFamily;
    if (s.families.empty()) return 0;
    if (s.families[fam].regular.empty()) {
        // The language's own font is missing: fall back to any family that exists.
        for (size_t i = 0; i < s.families.size(); ++i)
            if (!s.families[i].regular.empty()) return static_cast<int>(i);
    }
    return fam;
}

int Fonts::familyCount() { return static_cast<int>(Ready().families.size()); }

const std::string& Fonts::familyName(int family) {
    static const std::string none;
    State& s = Ready();
    return family >= 0 && family < static_cast<int>(s.families.size()) ? s.families[family].name : none;
}

int Fonts::FindFamily(std::string_view name) { return FamilyIndex(Ready(), name); }

// Goes by resolved paths and opens nothing. A family whose regular file failed to open in Get()
// has lost its path by then and no longer counts.
bool Fonts::available() {
    State& s = Ready();
    if (!s.ttfReady) return false;
    for (auto& f : s.families)
        if (!f.regular.empty()) return true;
    return false;
}

// The cache keeps ownership, so callers must not close the result or hold it across Reload(),
// Shutdown() or a reset that drops the list.
TTF_Font* Fonts::Get(int family, int pixelSize, bool bold) {
    State& s = Ready();
    if (!s.ttfReady || family < 0 || family >= static_cast<int>(s.families.size())) return nullptr;
    Family& f = s.families[family];
    if (f.regular.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Family in the upper 32 bits, size above bit 0, bold in bit 0. Family 1 at 32 pixels in bold
    // gives 2^32 + 64 + 1, so no two combinations share a key.
    uint64_t key = (static_cast<uint64_t>(family) << 32) | (static_cast<uint64_t>(pixelSize) << 1) | (bold ? 1 : 0);
    auto it = s.open.find(key);
    if (it != s.open.end()) return it->second;
    bool ownBold = bold && !f.bold.empty();
    TTF_Font* font = TTF_OpenFontIndex(ownBold ? f.bold.c_str() : f.regular.c_str(), pixelSize, 0);
    if (!font) {
        Log::Warning("cannot open font '{}': {}", ownBold ? f.bold : f.regular, TTF_GetError());
        // Losing the regular path takes the family out of use at every size. A bold file that
        // fails costs just this size in bold.
        if (!ownBold) f.regular.clear();  // do not retry on every text
        s.open[key] = nullptr;
        return nullptr;
    }
    // Without a bold file the regular one was opened, and SDL_ttf thickens it.
    if (bold && !ownBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (!f.script.empty()) TTF_SetFontScriptName(font, f.script.c_str());
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    s.open[key] = font;
    return font;
}

// Tries the preferred family, then the others in list order. An invalid preference becomes the
// primary family; -1 comes back only when there are no families.
int Fonts::FamilyFor(uint32_t codepoint, int preferred) {
    State& s = Ready();
    int n = static_cast<int>(s.families.size());
    if (n == 0) return -1;
    if (preferred < 0 || preferred >= n) preferred = s.primary;
    auto provides = [&](int fam) {
        Family& f = s.families[fam];
        // Coverage does not depend on size, so one small regular font per family answers for all
        // sizes.
        if (!f.probe) f.probe = Get(fam, 16, false);
        return f.probe && TTF_GlyphIsProvided32(f.probe, codepoint);
    };
    // The shortcut needs an open probe, so a family without a usable font does not claim ASCII
    // text.
    if (codepoint < 0x80 && s.families[preferred].probe) return preferred;  // every family has ASCII
    if (provides(preferred)) return preferred;
    for (int i = 0; i < n; ++i)
        if (i != preferred && provides(i)) return i;
    // No family has the glyph, so the caller gets the preferred one, which lacks it too.
    return preferred;
}

uint32_t Fonts::generation() { return S().generation; }

// Ready() comes first so that SDL_ttf and the reset hook are in place; on first use it loads the
// default list, which Load() then replaces.
void Fonts::Reload(const std::string& path) {
    Ready();
    Load(path);
}

// Fonts are closed before TTF_Quit(), since they need the library. Clearing both flags lets a
// later call start and load everything again.
void Fonts::Shutdown() {
    State& s = S();
    CloseAll(s);
    if (s.ttfReady) TTF_Quit();
    s.ttfReady = false;
    s.loaded = false;
}

}  // namespace engine
