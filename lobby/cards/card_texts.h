// The localization keys of the card page's texts (data/localization/<language>/Text.csv).
#pragma once

struct CardPageTexts {
    /// "Lv.{0}": a card's level on the list and the team slots.
    static constexpr const char* LEVEL_SHORT = "card/level_short";
    /// "Level {0}": the detail's level line.
    static constexpr const char* LEVEL = "card/level";
    /// "Unlocks at level {0}": a locked card's detail.
    static constexpr const char* UNLOCK_LEVEL = "card/unlock_level";
    static constexpr const char* MAX = "card/max";
    static constexpr const char* MAX_LEVEL = "card/max_level";
    static constexpr const char* UPGRADE = "card/upgrade";
    static constexpr const char* EQUIP = "card/equip";
    static constexpr const char* EQUIPPED = "card/equipped";
    static constexpr const char* EVOLVE = "card/evolve";
    static constexpr const char* TEAM = "card/team";
    static constexpr const char* COLLECTION = "card/collection";
    static constexpr const char* EXPERIENCE = "card/experience";
    static constexpr const char* LEVEL_UP = "card/level_up";
    /// "Tap a team slot to put {0} there": the equip mode's hint.
    static constexpr const char* EQUIP_HINT = "card/equip_hint";
    /// The evolve page's title; the card-draw page's prompt and its collect button.
    static constexpr const char* EVOLVE_TITLE = "card/evolve_title";
    static constexpr const char* OPEN_PACK = "card/open_pack";
    static constexpr const char* COLLECT = "card/collect";
    static constexpr const char* kAll[] = {LEVEL_SHORT, LEVEL,      UNLOCK_LEVEL, MAX,       MAX_LEVEL,  UPGRADE,
                                           EQUIP,       EQUIPPED,   EVOLVE,       TEAM,      COLLECTION, EXPERIENCE,
                                           LEVEL_UP,    EQUIP_HINT, EVOLVE_TITLE, OPEN_PACK, COLLECT};
};
