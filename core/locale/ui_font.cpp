/*
 * Maps the game's font names to the engine's font families and offers the result as a loadable
 * asset. FamilyOf decides both whether an address exists and which family the loaded font gets, so
 * the two answers can't disagree.
 */
#include "core/locale/ui_font.h"

#include <memory>
#include <utility>

#include "core/assets/asset_names.h"
#include "engine/assets/asset_catalog.h"
#include "engine/render/fonts.h"
#include "core/locale/languages.h"
#include "core/locale/loc_keys.h"

namespace {
// The engine's families: Latin and Cyrillic, the CJK scripts, Thai.
constexpr const char* kLatin = "latin";
constexpr const char* kCjk = "cjk";
constexpr const char* kThai = "thai";

std::string Name(const char* code) { return FontNames::PREFIX + Languages::GetFont(code); }
}  // namespace

// The name must match exactly. The tests run in order, so if two languages shared a font name, the
// earlier test would decide. The empty result for an unknown name is what makes the loader's
// exists check fail.
std::string UIFont::FamilyOf(std::string_view fontName) {
    if (fontName == FontNames::CHINESE || fontName == Name(LocKeys::LANGUAGE_JA) ||
        fontName == Name(LocKeys::LANGUAGE_KO))
        return kCjk;
    if (fontName == Name(LocKeys::LANGUAGE_TH)) return kThai;
    if (fontName == Name(LocKeys::LANGUAGE_EN) || fontName == Name(LocKeys::LANGUAGE_DE)) return kLatin;
    return {};
}

void UIFont::RegisterLoader() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::AssetLoader<UIFont> loader;
    loader.exists = [](std::string_view address) { return !FamilyOf(address).empty(); };
    loader.load = [](std::string address) -> engine::Task<std::shared_ptr<const UIFont>> {
        auto font = std::make_shared<UIFont>();
        font->name = address;
        font->family = FamilyOf(address);
        // Fallbacks keep the engine's family order with the font's own family left out: with
        // latin, cjk and thai listed, a cjk font falls back to latin, then thai.
        for (int i = 0; i < engine::Fonts::familyCount(); ++i) {
            const std::string& other = engine::Fonts::familyName(i);
            if (other != font->family) font->fallbacks.push_back(other);
        }
        co_return font;
    };
    engine::AssetCatalog::AddLoader<UIFont>("font", std::move(loader));
}
