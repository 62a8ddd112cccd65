// The fixed texts and names of the card views and the card bar, in one place. Texts are localization keys.
#pragma once

struct CardTexts {
    /// Before the pawn count of an add-pawn card ("x5").
    static constexpr const char* COUNT_PREFIX = "battle/card_count_prefix";
    /// Around the re-rolls left on the re-roll button ("Re-roll (1)").
    static constexpr const char* REFRESH_OPEN = "battle/card_refresh_open";
    static constexpr const char* REFRESH_CLOSE = "battle/card_refresh_close";
    /// The confirm button of the staged cards, and the staging row's heading.
    static constexpr const char* CONFIRM = "battle/card_confirm";
    static constexpr const char* NEW_CARDS = "battle/card_new_cards";
    /// The card type caption: this prefix and the type's name ("battle/card_type_Add_Pawn").
    static constexpr const char* TYPE_PREFIX = "battle/card_type_";
    /// A card's icon: the icon prefix, this, and the lower-cased card name ("icon_battle_card_copy_common").
    static constexpr const char* CARD_ICON_PREFIX = "battle_";
};
