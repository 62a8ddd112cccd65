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

    static constexpr const char* MSG_AD_FAILED = "msg/ad_failed";
    static constexpr const char* TIP_LACK_ITEM = "tip/lack_item";
};
