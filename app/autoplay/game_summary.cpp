/*
 * Builds the closing summary from two sources: counts handed in by the caller and values read from
 * the player's save. ReadGameSummary fills the struct, leaving zeros for parts of the save that
 * are absent, and the two formatters turn it into a single line.
 */
#include "app/autoplay/game_summary.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/save/user_save_data.h"

namespace autoplay {

namespace {
// An item never owned has no entry and counts as 0; find is used so that reading adds none.
long long ItemCount(const UserSaveData& save, const char* item) {
    if (!save.userItem || !save.userItem->userItemDict) return 0;
    auto it = save.userItem->userItemDict->find(item);
    return it == save.userItem->userItemDict->end() ? 0 : it->second;
}
/// What the progression pages changed: the save's talent level, the base levels above a new game's 1 and 1,
/// the claimed award entries.
void ReadProgression(const UserSaveData& save, GameSummary& s) {
    if (save.userTalent) s.talents = save.userTalent->talentLevel;
    // A new game's levels add up to 2, so a base level of 20 gives 18 steps; lower values are held
    // at 0.
    if (save.userUpgrade) s.upgradesBase = std::max(0, save.userUpgrade->BaseLevel() - 2);
    if (save.userAward && save.userAward->awardDict)
        for (const auto& [rank, claimed] : *save.userAward->awardDict) s.awards += static_cast<int>(claimed.size());
}
}  // namespace

GameSummary ReadGameSummary(int battlesWon, int battlesLost, int upgrades, int chests, int startRank) {
    GameSummary s;
    // The caller's counts go in before the save is looked at, so they are reported even without
    // one.
    s.chests = chests;
    s.battlesWon = battlesWon;
    s.battlesLost = battlesLost;
    s.upgrades = upgrades;
    const UserSaveData* save = GameData::userData.get();
    if (!save) return s;
    if (save->userProgress) s.level = save->userProgress->level;
    if (save->userTrophy) s.rank = save->userTrophy->rank;
    // From rank 1 to 3 gives 2; a rank below the start gives 0.
    s.rankUps = std::max(0, s.rank - startRank);
    if (save->userUnit && save->userUnit->unitDict) s.units = static_cast<int>(save->userUnit->unitDict->size());
    s.coins = ItemCount(*save, ItemNames::COIN);
    s.trophies = ItemCount(*save, ItemNames::TROPHY);
    ReadProgression(*save, s);
    return s;
}

std::string FormatGameSummary(const GameSummary& s) {
    // Values are matched to placeholders by position, so text and arguments must change together.
    return fmt::format(
        "summary: battles {} (won {}, lost {}), level {}, rank {}, units {}, coins {}, trophies {}, upgrades {}",
        s.battlesWon + s.battlesLost, s.battlesWon, s.battlesLost, s.level, s.rank, s.units, s.coins, s.trophies,
        s.upgrades) +
           FormatProgressionSummary(s);
}

std::string FormatProgressionSummary(const GameSummary& s) {
    return fmt::format(", talents {}, upgrades-base {}, awards {}, chests {}, rank-ups {}", s.talents, s.upgradesBase,
                       s.awards, s.chests, s.rankUps);
}

}  // namespace autoplay
