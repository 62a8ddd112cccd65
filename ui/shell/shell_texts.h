// The localization keys of the shell's own texts (data/localization/<language>/Text.csv).
#pragma once

struct ShellTexts {
    // The home pages' titles and footer tabs.
    static constexpr const char* HOME_SHOP = "home/shop";
    static constexpr const char* HOME_TALENT = "home/talent";
    static constexpr const char* HOME_LOBBY = "home/lobby";
    static constexpr const char* HOME_CARD = "home/card";
    static constexpr const char* HOME_LEADERBOARD = "home/leaderboard";
    // The loading page.
    static constexpr const char* LOADING = "loading/loading";
    static constexpr const char* LOADING_FAILED = "loading/failed";
    static constexpr const char* LOADING_DEBUG = "loading/debug";
    static constexpr const char* LOADING_VERSION = "loading/version";

    /// Every key above, for the check that English has them all.
    static constexpr const char* kAll[] = {HOME_SHOP, HOME_TALENT,    HOME_LOBBY,      HOME_CARD,      HOME_LEADERBOARD,
                                           LOADING,   LOADING_FAILED, LOADING_DEBUG, LOADING_VERSION};
};
