// The localization keys of the chest page's texts (data/localization/<language>/Text.csv). A chest's title
// is TITLE_PREFIX + its name ("chest/pack_large").
#pragma once

struct ChestTexts {
    static constexpr const char* TITLE_PREFIX = "chest/";
    /// Before the first tap, while items come out, over the result grid.
    static constexpr const char* TAP_OPEN = "chest/tap_open";
    static constexpr const char* TAP_NEXT = "chest/tap_next";
    static constexpr const char* TAP_CLOSE = "chest/tap_close";
    /// "{0} experience": what a unit's card gives.
    static constexpr const char* UNIT_EXP = "chest/unit_exp";
    static constexpr const char* NEW = "chest/new";
    static constexpr const char* kAll[] = {TAP_OPEN, TAP_NEXT, TAP_CLOSE, UNIT_EXP, NEW};
    /// The chests and packs with a title of their own.
    static constexpr const char* kTitled[] = {"pack_small",   "pack_medium",  "pack_large", "chest_level1",
                                              "chest_level2", "chest_level3", "chest_gear"};
};
