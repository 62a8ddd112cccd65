// The localization keys of the lobby page's texts (data/localization/<language>/Text.csv).
#pragma once

// Holds the keys only; the words come from the language tables. By the formats quoted below, the
// two big card texts number their arguments in opposite order: with 3 of 5 wins, the progress text
// takes 3 then 5, while the tip takes 5 then 3.
struct LobbyTexts {
    /// "Level {0}".
    static constexpr const char* LEVEL = "lobby/level";
    static constexpr const char* ENEMIES = "lobby/enemies";
    static constexpr const char* BOSS = "lobby/boss";
    static constexpr const char* NEW_UNIT = "lobby/new_unit";
    static constexpr const char* PLAY = "lobby/play";
    static constexpr const char* LEADERBOARD = "lobby/leaderboard";
    static constexpr const char* BIG_CARD = "lobby/big_card";
    /// "{0}/{1}": wins toward the big card.
    static constexpr const char* BIG_CARD_PROGRESS = "lobby/big_card_progress";
    static constexpr const char* AWARDS = "lobby/awards";
    static constexpr const char* FORMATION = "lobby/formation";
    static constexpr const char* BOND_HINT = "lobby/bond_hint";
    static constexpr const char* BOND_LOCKED = "lobby/bond_locked";
    /// "Win {0} battles to open the big card ({1}/{0})".
    static constexpr const char* TIP_BIG_CARD_LOCKED = "tip/big_card_locked";
    // The tip keys have their own "tip/" prefix, so a search for "lobby/" alone misses them.
    static constexpr const char* TIP_CELL_LOCKED = "tip/cell_locked";
    static constexpr const char* TIP_FORMATION_EMPTY = "tip/formation_empty";
    // Repeats every key above by hand. A new key must be added here too, because the compiler does
    // not notice one that is left out; removing a key but not its entry here does fail to compile.
    static constexpr const char* kAll[] = {LEVEL,
                                           ENEMIES,
                                           BOSS,
                                           NEW_UNIT,
                                           PLAY,
                                           LEADERBOARD,
                                           BIG_CARD,
                                           BIG_CARD_PROGRESS,
                                           AWARDS,
                                           FORMATION,
                                           BOND_HINT,
                                           BOND_LOCKED,
                                           TIP_BIG_CARD_LOCKED,
                                           TIP_CELL_LOCKED,
                                           TIP_FORMATION_EMPTY};
};
