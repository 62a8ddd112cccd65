// Opening new cards. Built so far: the big draw's entry point, which only logs (the draw itself and its
// chest page come with the card-draw feature).
#pragma once

#include <functional>

#include "core/assets/asset_names.h"
#include "core/base/singleton.h"

class OpenCardSystem : public Singleton<OpenCardSystem> {
public:
    /// The display names of the small draw's packs by level (1, 2, 3); other screens name their pictures
    /// after them.
    static constexpr const char* PACK_SMALL = CardPackNames::SMALL;
    static constexpr const char* PACK_MEDIUM = CardPackNames::MEDIUM;
    static constexpr const char* PACK_LARGE = CardPackNames::LARGE;

    OpenCardSystem() { wantsFrameCalls_ = false; }

    /// The big draw of 8 cards and 100 coins. Not built yet: writes a warning, then runs `callback`.
    void OpenBigCard(std::function<void()> callback);
};
