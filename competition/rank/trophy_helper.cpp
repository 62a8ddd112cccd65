/*
 * Answers questions about ranks, trophies and the player's profile, and makes up matching values
 * for opponents. It keeps no state of its own: player values are read from GameData and the item
 * service at each call, with defaults when they are missing. The functions that take a seed use a
 * private generator, so a seed repeats its result, while GetEnemyTrophy draws from the engine's
 * shared one.
 */
#include "competition/rank/trophy_helper.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "competition/common/profile_pools.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/rules/formula_math.h"
#include "core/save/user_save_defaults.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "meta/items/item_system.h"
#include "ui/common/common_utility.h"

namespace {

// Indexed by rank and strictly ascending. GetRankByTrophy relies on the order, and
// GenerateTrophyViaRank on the gap between neighbours.
constexpr std::array<int, TrophyHelper::MAX_RANK + 1> kThresholds = {0, 100, 300, 500, 750, 1100, 1600, 2200, 3000};
// These names are also part of the icon names made by GetRankIcon, so renaming one changes the
// icon that is looked up.
constexpr std::array<const char*, TrophyHelper::MAX_RANK + 1> kRankNames = {
    "Wood", "Stone", "Bronze", "Silver", "Gold", "Platinum", "Diamond", "Master", "Legend"};
// Losses by rank; a win always gives the same base.
constexpr int kWinBase = 40;
// Stored as negative amounts. Ranks 0 and 1 have no base loss.
constexpr std::array<int, TrophyHelper::MAX_RANK + 1> kLossBase = {0, 0, -10, -15, -20, -25, -30, -35, -40};

bool IsRank(int rank) { return rank >= 0 && rank <= TrophyHelper::MAX_RANK; }

engine::SeededRandom Generator(int seed) {
    // Widened through a signed type, so negative seeds are accepted and different seeds stay
    // different.
    return engine::SeededRandom(static_cast<uint64_t>(static_cast<int64_t>(seed)));
}

const UserProfile* Profile() {
    const auto& save = GameData::userData;
    return save && save->userProfile ? save->userProfile.get() : nullptr;
}

}  // namespace

std::string TrophyHelper::GetRankName(int rank) { return IsRank(rank) ? kRankNames[rank] : DEFAULT_RANK_NAME; }

std::string TrophyHelper::GetRankDisplayName(int rank) {
    // Rank 3 gives the key rank/name_3, and any rank outside 0..8 the default key.
    std::string key = IsRank(rank) ? "rank/name_" + std::to_string(rank) : "rank/name_default";
    return CommonUtility::LocalizedText(key, GetRankName(rank));
}

int TrophyHelper::GetTrophyRank(int rank) { return IsRank(rank) ? kThresholds[rank] : NO_THRESHOLD; }

int TrophyHelper::GetTrophyNextRank(int rank) {
    // rank + 1 computed without overflow: only -1..MAX_RANK-1 have a next rank inside.
    return rank >= -1 && rank < MAX_RANK ? GetTrophyRank(rank + 1) : NO_THRESHOLD;
}

int TrophyHelper::GetRankByTrophy(int trophyCount) {
    // Searched from the top, so the first threshold that is met is the highest: 750 trophies give
    // rank 4, 749 give rank 3. Only a negative count gets past the loop.
    for (int rank = MAX_RANK; rank >= 0; --rank)
        if (trophyCount >= GetTrophyRank(rank)) return rank;
    return 0;
}

std::string TrophyHelper::GetRankIcon(int rank) {
    // The number is computed in 64 bits so that no rank, however wild, overflows.
    return RANK_ICON_PREFIX + std::to_string(static_cast<int64_t>(rank) + 1) + RANK_ICON_SEPARATOR + GetRankName(rank);
}

UserTrophyData* TrophyHelper::GetUserData() {
    const auto& save = GameData::userData;
    return save && save->userTrophy ? save->userTrophy.get() : nullptr;
}

int TrophyHelper::GetPlayerRank() {
    const UserTrophyData* data = GetUserData();
    // Clamped, so callers can use the result as a table index even if the saved rank is out of
    // range.
    return data ? std::clamp(data->rank, 0, MAX_RANK) : 0;
}

int TrophyHelper::GetPlayerTrophy() {
    ItemSystem* items = ItemSystem::Instance();
    if (!items) {
        engine::Log::Warning("no item service: the player's trophies read as 0");
        return 0;
    }
    return items->GetItemNum(ItemNames::TROPHY);
}

std::string TrophyHelper::GetPlayerName() {
    const UserProfile* p = Profile();
    return p && p->userName ? *p->userName : UserSaveDefaults::NAME_PREFIX;
}

std::string TrophyHelper::GetPlayerAvatar() {
    const UserProfile* p = Profile();
    return p && p->userAvatar ? *p->userAvatar : UserSaveDefaults::AVATAR;
}

std::string TrophyHelper::GetPlayerFlag() {
    const UserProfile* p = Profile();
    return p && p->userFlag ? *p->userFlag : UserSaveDefaults::FLAG;
}

int TrophyHelper::GetEnemyTrophy() {
    // Held in 64 bits so that adding the offset cannot overflow before Saturate brings it back to
    // int. The upper bounds of Next are exclusive, so the offsets are -20..20 or, less often,
    // -50..50. A player with 10 trophies and an offset of -30 meets an enemy with 0.
    int64_t t = GetPlayerTrophy();
    engine::SeededRandom g((static_cast<uint64_t>(engine::Random::generator().NextU32()) << 32) |
                           engine::Random::generator().NextU32());
    // The single-precision 0.7 (0.699999988), as the rule was tuned with.
    int offset = g.NextDouble() < static_cast<double>(0.7f) ? g.Next(-20, 21) : g.Next(-50, 51);
    return std::max(0, formula::Saturate(t + offset));
}

// The pick depends on the pool's size and order as well as on the seed, so editing the pool
// changes the avatars of existing seeds. The pool must not be empty.
std::string TrophyHelper::GenerateAvatar(int seed) {
    engine::SeededRandom g = Generator(seed);
    const auto& pool = ProfilePools::avatars;
    return pool[static_cast<size_t>(g.Next(0, static_cast<int>(pool.size())))];
}

std::string TrophyHelper::GenerateFlag(int seed) {
    engine::SeededRandom g = Generator(seed);
    const auto& pool = ProfilePools::flags;
    // The first draw gives the default flag in 60 of 100 cases. Only the others make a second
    // draw, from the pool.
    if (g.Next(0, 100) < 60) return ProfilePools::DefaultFlag();
    return pool[static_cast<size_t>(g.Next(0, static_cast<int>(pool.size())))];
}

// For rank 3 the band is 500..749: tens is drawn from 51..74, and the result is held within
// 510..749. With tens 51 and noise -4 the value 506 is raised to 510. The top rank has no next
// threshold, so its band is TOP_BAND_WIDTH wide. The order of the draws is part of the result for
// a seed.
int TrophyHelper::GenerateTrophyViaRank(int rank, int seed) {
    rank = std::clamp(rank, 0, MAX_RANK);
    engine::SeededRandom g = Generator(seed);
    const int64_t low = GetTrophyRank(rank);
    const int64_t high = rank == MAX_RANK ? low + TOP_BAND_WIDTH : GetTrophyNextRank(rank);
    const int64_t lowest = low + 10;

    // The tens inside the band, then a small noise around them: mostly -1..1, sometimes 2..3 or 4..5 away.
    int64_t tens = g.Next(static_cast<int>(low / 10 + 1), static_cast<int>(high / 10));
    int64_t noise;
    double u = g.NextDouble();
    // Six in ten values get -1..1, three in ten are 2 or 3 away and the rest 4 or 5 away, with the
    // sign drawn separately.
    if (u < 0.6) {
        noise = g.Next(-1, 2);
    } else {
        int m = u < 0.9 ? g.Next(2, 4) : g.Next(4, 6);
        noise = g.Next(0, 2) == 1 ? m : -m;
    }
    int64_t v = std::clamp(10 * tens + noise, lowest, high - 1);
    return v < 10 ? 0 : formula::Saturate(v);
}

int TrophyHelper::GetTrophyResult(bool isWin, int delta) {
    const UserTrophyData* data = GetUserData();
    int rank = data ? data->rank : 0;
    // Tested on the raw saved rank, before it is used to index kLossBase. Without a save the rank
    // counts as 0.
    if (!IsRank(rank)) return 0;
    int base = isWin ? kWinBase : kLossBase[rank];
    // Integer division drops the remainder towards zero, so a delta of -9..9 adds nothing.
    int bonus = delta / 10;
    engine::Log::Info("trophy result: base {}, bonus {}", base, bonus);
    int sum = formula::Saturate(static_cast<int64_t>(base) + bonus);
    // A loss is capped at 0, so the bonus can soften it but not turn it into a gain. At rank 4 the
    // base is -20: a delta of 55 gives -20 + 5 = -15, and 300 gives 10, which becomes 0.
    return isWin ? sum : std::min(sum, 0);
}
