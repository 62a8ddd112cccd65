/*
 * Settles which language the game uses and which font draws it. GetLanguageCode prefers the stored
 * setting; without one it takes the device's locale, maps it to a supported code and stores the
 * result, so later starts skip detection. GetFont works on the code alone.
 */
#include "core/locale/languages.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/locale/loc_keys.h"
#include "core/settings/setting_keys.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters: tolower is undefined for negative char values, which non-ASCII bytes can
    // have.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The locale the device runs in, as POSIX systems announce it ("zh_TW.UTF-8"); empty when unset.
std::string DeviceLocale() {
    // The first non-empty variable wins, in the order POSIX gives them precedence; an empty one
    // counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

// Traditional Chinese is written in Taiwan, Hong Kong and Macau, or asked for by its script tag.
bool IsDeviceTraditionalChinese() {
    std::string locale = Lower(DeviceLocale());
    // A prefix test: rfind from position 0 can match only at the start. "zh_TW.UTF-8" becomes
    // "zh_tw.utf-8", passes here and matches "tw" below.
    if (locale.rfind("zh", 0) != 0) return false;
    return locale.find("tw") != std::string::npos || locale.find("hk") != std::string::npos ||
           locale.find("mo") != std::string::npos || locale.find("hant") != std::string::npos;
}

}  // namespace

std::string Languages::GetLanguageCode() {
    std::string stored = engine::Prefs::GetString(SettingKeys::LANGUAGE, "");
    if (!stored.empty()) {
        for (std::string_view code : LocKeys::kLanguages)
            if (stored == code) return stored;
        // A code of no table (an edited setting, a path): English, and stored so, not a failed load each start.
        engine::Log::Warning("the stored language '{}' is not one of the game's: {} from now on", stored,
                             LocKeys::LANGUAGE_EN);
        engine::Prefs::SetString(SettingKeys::LANGUAGE, LocKeys::LANGUAGE_EN);
        return LocKeys::LANGUAGE_EN;
    }
    std::string code = CheckContainLanguage(DeviceLanguageCode());
    // Stored even when English was only the fallback, so a later change of the device's language
    // has no effect.
    engine::Prefs::SetString(SettingKeys::LANGUAGE, code);
    return code;
}

std::string Languages::CheckContainLanguage(std::string_view code) {
    static constexpr std::string_view kSupported[] = {"en", "ja", "ko", "de", "es", "fr", "it", "nl", "pt", "ru", "th"};
    // Two letters can't tell the scripts apart, so the full locale is read again to choose between
    // them.
    if (code == "zh") {
        std::string chosen = IsDeviceTraditionalChinese() ? LocKeys::LANGUAGE_ZHT : LocKeys::LANGUAGE_ZHS;
        engine::Log::Info("device language zh: using {}", chosen);
        return chosen;
    }
    for (std::string_view supported : kSupported) {
        if (code == supported) {
            engine::Log::Info("device language {} is supported", code);
            return std::string(code);
        }
    }
    engine::Log::Info("device language '{}' is not supported: using {}", code, LocKeys::LANGUAGE_EN);
    return LocKeys::LANGUAGE_EN;
}

std::string Languages::GetFont(std::string_view code) {
    static constexpr std::string_view kSharedLatin[] = {
        LocKeys::LANGUAGE_DE, LocKeys::LANGUAGE_ES, LocKeys::LANGUAGE_FR, LocKeys::LANGUAGE_IT,
        LocKeys::LANGUAGE_NL, LocKeys::LANGUAGE_PT, LocKeys::LANGUAGE_RU};
    static constexpr std::string_view kOwnFont[] = {LocKeys::LANGUAGE_ZHS, LocKeys::LANGUAGE_ZHT, LocKeys::LANGUAGE_JA,
                                                    LocKeys::LANGUAGE_KO, LocKeys::LANGUAGE_TH};
    // The shared list is searched first, then the languages whose font is named after their code.
    // English and unknown codes fall through to the English font.
    for (std::string_view c : kSharedLatin)
        if (code == c) return FONT_SHARED_LATIN;
    for (std::string_view c : kOwnFont)
        if (code == c) return std::string(code);
    return LocKeys::LANGUAGE_EN;
}

std::string Languages::DeviceLanguageCode() {
    std::string locale = DeviceLocale();
    // These name the default locale, not a language; without this check "POSIX" would be read as
    // "po".
    if (locale == "C" || locale == "POSIX") return {};
    size_t end = 0;
    while (end < locale.size() && std::isalpha(static_cast<unsigned char>(locale[end]))) ++end;
    // Fewer than two leading letters is no language code: "C.UTF-8" stops at the dot after one.
    // The empty result becomes English in CheckContainLanguage.
    if (end < 2) return {};
    // Keeps two letters of a longer code: "de_DE.UTF-8" gives "de", and "fil_PH" gives "fi", which
    // is unsupported and ends as English.
    return Lower(std::string_view(locale).substr(0, std::min<size_t>(end, 2)));
}
