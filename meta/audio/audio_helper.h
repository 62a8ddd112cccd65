// Shortcuts to the game's sound effects that work whether or not the audio controller exists.
//   AudioHelper::OnPlayItemCollectSFX(ItemNames::COIN);
#pragma once

#include <string_view>

class AudioHelper {
public:
    /// The item drop sound when an item has none of its own.
    static constexpr const char* kDefaultDropSfx = "drop";
    /// The item collect sound when an item has none of its own.
    static constexpr const char* kDefaultCollectSfx = "collect";
    static constexpr const char* kUIPopSfx = "pop";

    /// AudioControl::PlaySFX on the live controller; a warning in the log when there is none.
    static void PlaySFX(std::string_view clipName);
    /// The item's drop sound (the default one when its row names none). The item must be in the item table.
    static void OnPlayItemDropSFX(std::string_view itemName);
    /// The item's collect sound (the default one when its row names none).
    static void OnPlayItemCollectSFX(std::string_view itemName);
    static void PlayUIPop();
};
