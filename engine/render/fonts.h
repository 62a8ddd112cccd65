// Fonts for every language the game ships: a few families (Latin and Cyrillic, CJK, Thai) read from
// assets/fonts.json, each a list of candidate files (the Debian paths by default). The language picks the
// family tried first; a character that family lacks comes from the next family that has it, so mixed
// text never shows empty boxes. A missing font file is logged once and skipped, never fatal.
//   engine::Fonts::SetLanguage("th");
//   TTF_Font* f = engine::Fonts::Get(engine::Fonts::PrimaryFamily(), 32, /*bold=*/false);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Fonts {
public:
    /// Sets the player's language code ("en", "ru", "zhs", "th", ...); texts lay themselves out again.
    static void SetLanguage(std::string_view code);
    static const std::string& language();
    /// The family tried first for the current language.
    static int PrimaryFamily();
    /// The family a language uses first.
    static int FamilyForLanguage(std::string_view code);
    static int familyCount();
    static const std::string& familyName(int family);
    /// Index of a family by name, or -1.
    static int FindFamily(std::string_view name);
    /// True when at least one font file could be opened.
    static bool available();
    /// The font of `family` at `pixelSize` (1..512), opened on first use; null when the family has no file.
    static TTF_Font* Get(int family, int pixelSize, bool bold);
    /// The family that draws `codepoint`: `preferred` when it has the glyph, else the first that has it.
    static int FamilyFor(uint32_t codepoint, int preferred);
    /// Changes whenever the language or the font list changes (layout caches compare it).
    static uint32_t generation();
    /// Reads the font list again from `path` (default assets/fonts.json), closing every open font.
    static void Reload(const std::string& path = {});
    /// Closes every font (end of the program).
    static void Shutdown();
};

}  // namespace engine
