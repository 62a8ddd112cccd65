// One card standing on the lobby's formation grid, as its view keeps it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/data/buff_args_stats.h"
#include "core/data/buff_data.h"
#include "core/data/game_enums.h"

struct LobbyGridCardData {
    /// The cell the card was created on.
    int x = 0;
    int y = 0;
    std::string cardName;
    Race race{};
    int stage = 1;
    /// Pawns per card.
    int num = 0;
    std::vector<std::shared_ptr<BuffData>> buffList;
    /// The offsets from the card's cell that its buffs reach, each once, in first-seen order.
    std::vector<Vector2Int> buffPosList;
};
