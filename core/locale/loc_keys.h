// The shared localization keys, and the language codes of the game's thirteen languages (the values the
// settings store and the tables use).
#pragma once

struct LocKeys {
    static constexpr const char* LANGUAGE_EN = "en";
    static constexpr const char* LANGUAGE_ZHS = "zhs";
    static constexpr const char* LANGUAGE_ZHT = "zht";
    static constexpr const char* LANGUAGE_JA = "ja";
    static constexpr const char* LANGUAGE_KO = "ko";
    static constexpr const char* LANGUAGE_DE = "de";
    static constexpr const char* LANGUAGE_ES = "es";
    static constexpr const char* LANGUAGE_FR = "fr";
    static constexpr const char* LANGUAGE_IT = "it";
    static constexpr const char* LANGUAGE_NL = "nl";
    static constexpr const char* LANGUAGE_PT = "pt";
    static constexpr const char* LANGUAGE_RU = "ru";
    static constexpr const char* LANGUAGE_TH = "th";
    /// The thirteen, in the order of the game's language list.
    static constexpr const char* kLanguages[] = {LANGUAGE_EN, LANGUAGE_FR, LANGUAGE_DE,  LANGUAGE_PT, LANGUAGE_ES,
                                                 LANGUAGE_NL, LANGUAGE_IT, LANGUAGE_ZHS, LANGUAGE_ZHT, LANGUAGE_JA,
                                                 LANGUAGE_KO, LANGUAGE_TH, LANGUAGE_RU};

    static constexpr const char* MSG_AD_FAILED = "msg/ad_failed";
    static constexpr const char* TIP_LACK_ITEM = "tip/lack_item";
};
