// The UI font of a language as an asset: which font family of the engine's font list draws it first, and
// the families that fill in characters it lacks. Texts take the family name (engine::Text::SetFont).
//   auto font = co_await AssetProvider::GetAssetAsync<UIFont>("font_ja");   // family "cjk"
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct UIFont {
    std::string name;
    std::string family;
    /// The other families, asked in order for characters `family` lacks.
    std::vector<std::string> fallbacks;

    /// Adds the loader of the game's fonts to the asset catalogue (once).
    static void RegisterLoader();
    /// The family a font name stands for, or empty for a name that is not one of the game's fonts.
    static std::string FamilyOf(std::string_view fontName);
};
