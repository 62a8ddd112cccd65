// The localization keys of the special-room panels, the relic bar and the door choice.
#pragma once

struct RoomTexts {
    static constexpr const char* TITLE_SPRING = "battle/room_spring";
    static constexpr const char* TITLE_SACRIFICE = "battle/room_sacrifice";
    static constexpr const char* TITLE_THIEF = "battle/room_thief";
    static constexpr const char* TITLE_MERCHANT = "battle/room_merchant";
    static constexpr const char* SPRING_INFO = "battle/spring_info";
    static constexpr const char* THIEF_TAKE = "battle/thief_take";
    static constexpr const char* THIEF_LEAVE = "battle/thief_leave";
    static constexpr const char* NO_RELIC = "battle/no_relic";
    /// The option entry's text when its item has no description.
    static constexpr const char* NO_DESCRIPTION = "battle/relic_no_description";
};
