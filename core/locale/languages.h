// The game's languages: the code the player's setting stores (the device's language the first time), the
// mapping of a device's language to one the game supports, and the font family each language is drawn with.
//   std::string code = Languages::GetLanguageCode();   // "ja"
//   std::string font = Languages::GetFont(code);       // "ja"; "latin" for de, es, fr, it, nl, pt, ru
#pragma once

#include <string>
#include <string_view>

class Languages {
public:
    /// The font shared by the Latin and Cyrillic languages other than English.
    static constexpr const char* FONT_SHARED_LATIN = "latin";

    /// The stored language code; the first time, the device's language (stored from then on). A stored code
    /// that is none of the game's thirteen is replaced by English (logged).
    static std::string GetLanguageCode();
    /// The game's code for a device's two-letter language code (English when unsupported).
    static std::string CheckContainLanguage(std::string_view code);
    /// The font asset name for a language code.
    static std::string GetFont(std::string_view code);
    /// The device's two-letter language code (from the locale environment; empty when unset).
    static std::string DeviceLanguageCode();
};
