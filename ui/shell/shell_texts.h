// The localization keys of the shell's own texts (data/localization/<language>/Text.csv).
#pragma once

struct ShellTexts {
    // The loading page.
    static constexpr const char* LOADING = "loading/loading";
    static constexpr const char* LOADING_FAILED = "loading/failed";
    static constexpr const char* LOADING_DEBUG = "loading/debug";
    static constexpr const char* LOADING_VERSION = "loading/version";

    /// Every key above, for the check that English has them all.
    static constexpr const char* kAll[] = {LOADING, LOADING_FAILED, LOADING_DEBUG, LOADING_VERSION};
};
