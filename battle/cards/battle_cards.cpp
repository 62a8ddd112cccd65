// The two jobs of the run that decide what a room holds: the enemy army of each fight room (a lineup pattern
// spreads the room's power over the level's enemy kinds, the room's stage odds turn each share into pawns)
// and the player's hand of cards (dealt by rarity, re-rolled one card at a time, played onto the field).
#include <algorithm>
#include <cmath>
#include <numeric>

#include "battle/context/battle_context.h"
#include "battle/field/battle_field_system.h"
#include "battle/hooks/battle_hooks.h"
#include "battle/run/battle_system.h"
#include "battle/units/pawn_unit.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/rules/battle_formula.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "ui/common/common_utility.h"

namespace {
/// The description of an add-pawn card: prefix, count, middle text, the unit's display name.
constexpr const char* kSummonPrefix = "Summons ";
constexpr const char* kSummonMiddle = " ";
constexpr const char* kCopyEffect = "vfx_card_copy";
constexpr const char* kRankUpEffect = "vfx_card_rank_up";
constexpr const char* kCardSound = "card_play";
constexpr const char* kSpawnSound = "pop";
constexpr const char* kBuffSound = "card_draw";
// The farthest a pawn is shifted on either axis from its point before the position is limited;
// copies scatter wider than summoned pawns.
constexpr float kCopySpread = 0.5f, kSpawnSpread = 0.3f;

using Random = engine::Random;

bool IsDesignated(const std::string& unitName) {
    for (const char* name : BattleSystem::kDesignatedUnits)
        if (unitName == name) return true;
    return false;
}

// Falls back to unitName itself when the unit has no row, a null row or an empty display name.
std::string DisplayName(const std::string& unitName) {
    auto it = GameData::AllUnit().find(unitName);
    return it != GameData::AllUnit().end() && it->second && !it->second->unitDisplayName.empty()
               ? it->second->unitDisplayName
               : unitName;
}

/// Gives an add-pawn card its unit and the description that names it.
void SetCardUnit(CardData& card, const std::string& unitName) {
    // The text is written once from the present num, so callers must cut the count for a
    // designated unit before they come here.
    card.unitName = unitName;
    card.description = std::string(kSummonPrefix) + CommonUtility::FormatNumber(static_cast<double>(card.num)) +
                       kSummonMiddle + DisplayName(unitName);
}

/// The fields of a table row a card in the hand carries (the row itself stays untouched).
std::shared_ptr<CardData> CopyRow(const CardData& row) {
    // unitName is left out of the copy: an add-pawn card has no unit until SetCardUnit gives it
    // one, and OnRefreshCard turns away a draw that still has none.
    auto card = std::make_shared<CardData>();
    card->cardName = row.cardName;
    card->description = row.description;
    card->rarity = row.rarity;
    card->effectRadius = row.effectRadius;
    card->num = row.num;
    card->buffList = row.buffList;
    card->cardType = row.cardType;
    card->sign = row.sign;
    card->indicatorSprite = row.indicatorSprite;
    return card;
}

std::shared_ptr<BattleCardArgs> InHand(std::shared_ptr<CardData> card, int refreshes) {
    auto args = std::make_shared<BattleCardArgs>();
    args->cardData = std::move(card);
    args->cardRefreshCount = refreshes;
    return args;
}

// One re-roll comes with each card and the item buff adds to it: a bonus of 2 gives 3, and no buff
// object gives 1.
int RefreshesPerCard() {
    return (BattleContext::battleItemBuff ? BattleContext::battleItemBuff->cardRefreshCount : 0) + 1;
}

void TutTriggerForHand(size_t left) {
    // Chosen by the cards still in hand after a play: 2 left gives Tut3, 1 gives Tut4, 0 gives
    // Tut5. With more left the hook is still called, with None.
    TutType type = left == 0 ? TutType::Tut5 : left == 1 ? TutType::Tut4 : left == 2 ? TutType::Tut3 : TutType::None;
    BattleHooks::TutTrigger(type);
}

// Common steps down to itself, so a loop that uses this must stop at Common on its own or it would
// never end.
Rarity StepDown(Rarity r) { return r == Rarity::Epic ? Rarity::Rare : Rarity::Common; }

engine::Vec3 Jitter(engine::Vec3 p, float spread) {
    // The axes are drawn apart, so points fill a square: a spread of 0.5 around (2, 3) gives x
    // from 1.5 to 2.5 and y from 2.5 to 3.5. The limit is applied to the shifted point, not to the
    // one passed in.
    float dx = Random::Range(-spread, spread);
    float dy = Random::Range(-spread, spread);
    return BattleFormula::GetUnitLimitedPosition(p + engine::Vec3{dx, dy, 0});
}

/// A new own pawn record like `pawn`'s, at `stage`, with a buff list of its own.
std::shared_ptr<BattlePawnData> LikePawn(const PawnUnit& pawn, int stage) {
    auto record = std::make_shared<BattlePawnData>();
    // The pawn's own record comes first; unitArg fills in when there is no record or the record
    // has no unit row.
    record->unitArgs = pawn.data && pawn.data->unitArgs ? pawn.data->unitArgs : pawn.unitArg;
    record->unitName = pawn.data ? pawn.data->unitName : (pawn.unitArg ? pawn.unitArg->unitName : std::string());
    record->stage = stage;
    record->lv = pawn.data ? pawn.data->lv : 1;
    // Copied rather than shared, because an add-buff card appends to a pawn's list in place and
    // would otherwise buff both pawns.
    record->buffList = pawn.data ? pawn.data->CopyBuffList() : std::make_shared<BuffList>();
    return record;
}

/// `count` distinct kind indexes out of `n`, in random order.
std::vector<int> RandomKinds(int n, int count) {
    std::vector<int> all(static_cast<size_t>(n));
    std::iota(all.begin(), all.end(), 0);
    return CommonUtility::ListRandomUtility::GetRandomElements(all, count, false);
}
}  // namespace

// ---------------------------------------------------------------- the enemy army

std::vector<int> BattleSystem::OfferedPatterns(int n) {
    // The offer keeps each pattern to kind counts its arithmetic fits. Patterns 9 to 11 share the
    // power among three kinds; pattern 11 over four would add up to 0.7 + 3 * 0.15 = 1.15.
    if (n >= 4) return {1, 2, 3, 4, 5, 6, 7, 8};
    if (n == 3) return {5, 6, 7, 8, 9, 10, 11};
    // With two kinds, pattern 7 splits the power 0.9 to 0.1 and pattern 8 splits it in halves.
    if (n == 2) return {7, 8};
    // An empty offer leaves the case to GenerateEnemyPawns, which handles a single kind itself and
    // gives an empty army for none.
    return {};
}

// Returns pairs of kind index and share of the power. For the counts OfferedPatterns allows, the
// shares add up to 1, apart from float rounding. Some patterns leave kinds out, so the result can
// be shorter than n; an unknown pattern gives an empty list.
std::vector<std::pair<int, float>> BattleSystem::LineupWeights(int pattern, int n) {
    std::vector<std::pair<int, float>> out;
    if (n <= 0) return out;
    const float fn = static_cast<float>(n);
    // Every kind in index order, its weight given by `weightOf`.
    auto all = [&](auto weightOf) {
        for (int i = 0; i < n; ++i) out.push_back({i, weightOf(i)});
    };
    switch (pattern) {
        case 1: all([&](int) { return 1 / fn; }); break;
        case 2:
        case 3:
        case 11: {
            int chosen = Random::Range(0, n);
            float main = pattern == 2 ? 0.55f : pattern == 3 ? 0.05f : 0.7f;
            // One kind stands out and the others share what is left. With n = 4, pattern 2 gives
            // 0.55 and three times 0.15, while pattern 3 gives one weak kind 0.05 and the others
            // about 0.317 each. Patterns 2 and 3 divide by n - 1, so they need two kinds or more.
            float rest = pattern == 11 ? 0.15f : (1 - main) / (fn - 1);
            all([&](int i) { return i == chosen ? main : rest; });
            break;
        }
        case 4: {
            // Up to two kinds are held at 0.05 and at least one is left to take the rest: with n =
            // 4, two get 0.05 and two get (1 - 0.1) / 2 = 0.45.
            int k = std::min(n - 1, 2);
            std::vector<int> low = RandomKinds(n, k);
            float rest = (1 - 0.05f * static_cast<float>(k)) / static_cast<float>(n - k);
            all([&](int i) { return std::count(low.begin(), low.end(), i) ? 0.05f : rest; });
            break;
        }
        case 5:
        case 6: {
            // One random kind sits out. With n = 4, pattern 5 gives the other three a third each;
            // pattern 6 gives one of them 0.6 and the other two 0.4 / 2 = 0.2.
            std::vector<int> kinds = RandomKinds(n, n - 1);
            int favoured = pattern == 6 ? kinds[static_cast<size_t>(Random::Range(0, static_cast<int>(kinds.size())))] : -1;
            for (int kind : kinds) {
                float w = pattern == 5 ? 1 / (fn - 1) : kind == favoured ? 0.6f : 0.4f / (fn - 2);
                out.push_back({kind, w});
            }
            break;
        }
        case 7:
        case 8: {
            // About half the kinds take part, but at least two, so that k - 1 below is not zero.
            // With n = 6, k is 3: pattern 8 gives a third each, pattern 7 gives 0.9, 0.05 and
            // 0.05.
            int k = std::min(std::max(n / 2, 2), n);
            std::vector<int> kinds = RandomKinds(n, k);
            // The list is already in random order, so taking its first entry as the strong kind is
            // a random choice.
            for (size_t j = 0; j < kinds.size(); ++j) {
                float w = pattern == 8 ? 1 / static_cast<float>(k) : j == 0 ? 0.9f : 0.1f / static_cast<float>(k - 1);
                out.push_back({kinds[j], w});
            }
            break;
        }
        case 9: {
            std::vector<int> two = RandomKinds(n, 2);
            // The lowest index not among the two strong kinds takes 0.2; with three kinds it is
            // the one left over, and 0.4 + 0.4 + 0.2 makes the whole.
            int third = -1;
            for (int i = 0; i < n && third < 0; ++i)
                if (!std::count(two.begin(), two.end(), i)) third = i;
            all([&](int i) { return std::count(two.begin(), two.end(), i) ? 0.4f : i == third ? 0.2f : 0.0f; });
            break;
        }
        case 10: {
            // A random order of all kinds: a kind's place in it picks its share, 0.5, 0.3 or 0.2.
            std::vector<int> order = RandomKinds(n, n);
            const float shares[] = {0.5f, 0.3f, 0.2f};
            all([&](int i) {
                size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), i) - order.begin());
                return at < 3 ? shares[at] : 0.0f;
            });
            break;
        }
        default: break;
    }
    return out;
}

// The average power of one pawn under these odds, where stages 1 to 4 count 1, 1.8, 2.6 and 3.4.
// Odds of 0.9 for stage 1 and 0.1 for stage 2 give 0.9 + 0.18 = 1.08. Entries for other stages are
// ignored.
float BattleSystem::ExpectedStageWeight(const StageTable& table) {
    float e = 0;
    for (int stage = 1; stage <= 4; ++stage)
        for (const auto& [s, p] : table)
            if (s == stage) e += p * (1 + 0.8f * static_cast<float>(stage - 1));
    return e;
}

BattleSystem::StageTable BattleSystem::GetStageProbabilities(BattleRoomType roomType) {
    // A boss room fields stage 4 pawns only, wherever it stands in the run, so its expected weight
    // is 3.4.
    if (roomType == BattleRoomType::Boss) return {{4, 1.0f}};
    int max = BattleContext::BattleRoomMax;
    // Progress through the run, 0 in the first room and 1 in the last: room 6 of 11 gives 5 / 10 =
    // 0.5. A run of one room counts as its end, which also avoids dividing by zero.
    float p = max > 1 ? static_cast<float>(BattleContext::battleRoom - 1) / static_cast<float>(max - 1) : 1.0f;
    p = std::clamp(p, 0.0f, 1.0f);
    float p1, p2, p3, p4;
    bool elite = roomType == BattleRoomType::Elite;
    if (elite) {
        // Elite rooms can field all four stages from the start: 0.3, 0.4, 0.2 and 0.1 at first,
        // moving in a straight line to 0, 0.2, 0.3 and 0.5.
        p1 = 0.3f - 0.3f * p;
        p2 = 0.4f - 0.2f * p;
        p3 = 0.2f + 0.1f * p;
        p4 = 0.1f + 0.4f * p;
    } else if (p < 0.3f) {
        // Early rooms hold stages 1 and 2 only. At p = 0.2, t is 0.66, so stage 1 has 0.702 and
        // stage 2 has 0.298.
        float t = std::min(1.0f, 3.3f * p);
        p1 = 0.9f - 0.3f * t;
        p2 = 0.1f + 0.3f * t;
        p3 = p4 = 0;
    } else if (p < 0.7f) {
        // Stage 3 comes in here. At p = 0.5, t is 0.5 and the odds are 0.45, 0.45, 0.1 and 0. This
        // stretch ends at 0.3, 0.5 and 0.2, where the next one begins, so the odds do not jump at
        // 0.7.
        float t = (p - 0.3f) / 0.4f;
        p1 = 0.6f - 0.3f * t;
        p2 = 0.4f + 0.1f * t;
        p3 = 0.2f * t;
        p4 = 0;
    } else {
        // Stage 4 comes in here, growing from 0 to 0.2; the last room has 0.1, 0.4, 0.3 and 0.2.
        float t = (p - 0.7f) / 0.3f;
        p1 = 0.3f - 0.2f * t;
        p2 = 0.5f - 0.1f * t;
        p3 = 0.2f + 0.1f * t;
        p4 = 0.2f * t;
    }
    // Each set of formulas adds up to 1, so this matters once one of them is changed: the
    // difference then goes to stage 1 in elite rooms and to stage 2 in the others.
    float sum = p1 + p2 + p3 + p4;
    if (std::fabs(sum - 1) > 0.0001f) {
        if (elite)
            p1 += 1 - sum;
        else
            p2 += 1 - sum;
    }
    p1 = std::clamp(p1, 0.0f, 1.0f);
    if (!elite) p2 = std::clamp(p2, 0.0f, 1.0f);
    return {{1, p1}, {2, p2}, {3, p3}, {4, p4}};
}

// Turns a share of power into a number of pawns by dividing it by the average power of one pawn in
// the current room. The rounding error goes back through errorAccumulator and is added on the next
// call with the same variable.
int BattleSystem::CalculatePawnCount(float targetPower, const UserUnit& unitData, float& errorAccumulator) {
    float e = ExpectedStageWeight(GetStageProbabilities(BattleContext::RoomType()));
    // The divisor 1.5 stands in only when the odds give no weight at all. Power 10 with an average
    // of 1.08 gives about 9.26, so 9 pawns and a remainder of 0.26.
    float c = (e <= 0 ? targetPower / 1.5f : targetPower / e) + errorAccumulator;
    // Rounds to the nearest whole, and in the default rounding mode a half goes to the even side:
    // 2.5 gives 2 and 3.5 gives 4. A share under half a pawn gives none, so a weak kind can be
    // missing from the room.
    int count = static_cast<int>(std::nearbyint(c));
    errorAccumulator = c - static_cast<float>(count);
    engine::Log::Info("enemy kind {}: power {:.2f} gives {} pawns", unitData.unitName, targetPower, count);
    return count;
}

std::shared_ptr<BattlePawnData> BattleSystem::CreatePawnData(const std::string& cardname,
                                                             std::shared_ptr<const UnitArgs> unitArgs,
                                                             const UserUnit& unitData) {
    auto pawn = std::make_shared<BattlePawnData>();
    // Must come before unitArgs is moved into the record on the next line, since the move leaves
    // the parameter null. The pawn gets its own list, so buffs added to it later do not reach
    // others of its kind.
    pawn->buffList = std::make_shared<BuffList>(unitArgs ? unitArgs->GetBuffList() : BuffList{});
    pawn->unitArgs = std::move(unitArgs);
    pawn->unitName = cardname;
    pawn->lv = unitData.level;
    // Walks the running total of the odds until it reaches the draw: with 0.45, 0.45 and 0.1, a
    // draw of 0.6 passes 0.45 and stops at 0.9, giving stage 2. Stage 1 set beforehand covers a
    // total that rounding leaves just under the draw.
    float r = Random::Range(0.0f, 1.0f);
    float sum = 0;
    pawn->stage = 1;
    for (const auto& [stage, p] : GetStageProbabilities(BattleContext::RoomType())) {
        sum += p;
        if (r <= sum) {
            pawn->stage = stage;
            break;
        }
    }
    return pawn;
}

// Builds the room's army: a random pattern shares out the power, each share becomes a count, and
// each pawn then draws its own stage. The roomType parameter only scales the power here; the stage
// odds read the room type from BattleContext.
void BattleSystem::GenerateEnemyPawns(float basePower, BattleRoomType roomType) {
    float power = roomType == BattleRoomType::Elite ? 1.2f * basePower : basePower;
    engine::Log::Info("enemy power {:.1f} for a {} room", power, EnumName(roomType));
    auto army = std::make_shared<PawnArmy>();
    const auto& kinds = *BattleContext::EnemySelectList();
    int n = static_cast<int>(kinds.size());
    std::vector<std::pair<int, float>> weights;
    std::vector<int> patterns = OfferedPatterns(n);
    if (!patterns.empty()) {
        int pattern = patterns[static_cast<size_t>(Random::Range(0, static_cast<int>(patterns.size())))];
        weights = LineupWeights(pattern, n);
        engine::Log::Info("lineup pattern {} over {} enemy kinds", pattern, n);
    } else if (n == 1) {
        // A level should list two kinds at least; a single one takes the whole power rather than none.
        engine::Log::Warning("the level lists one enemy kind only: it takes the whole power");
        weights = {{0, 1.0f}};
    }
    const auto& dict = BattleContext::EnemyDataDict();
    for (const auto& [index, weight] : weights) {
        const std::string& name = kinds[static_cast<size_t>(index)];
        auto rowIt = GameData::AllUnit().find(name);
        // A kind without a unit row is skipped and its share is not handed to the others, so the
        // army comes out weaker.
        if (rowIt == GameData::AllUnit().end() || !rowIt->second) {
            engine::Log::Error("the enemy kind '{}' has no unit row", name);
            continue;
        }
        std::shared_ptr<UserUnit> unitData;
        if (dict)
            if (auto u = dict->find(name); u != dict->end()) unitData = u->second;
        if (!unitData) unitData = std::make_shared<UserUnit>(name, 0);
        float remainder = 0;  // each kind rounds on its own: no remainder carries to the next
        int count = CalculatePawnCount(weight * power, *unitData, remainder);
        for (int i = 0; i < count; ++i) army->push_back(CreatePawnData(name, rowIt->second, *unitData));
    }
    // Sent even when the army is empty, so the context does not keep the previous room's enemies.
    BattleContext::UpdateBattleData(BattleDataUpdateType::EnemyArray, EnemyArrayData(army));
}

// ---------------------------------------------------------------- the hand

Rarity BattleSystem::DetermineCardRarity() {
    // Fixed odds whatever the room: 0.34 for Common, 0.33 for Rare and 0.33 for Epic.
    float r = Random::Range(0.0f, 1.0f);
    if (r < 0.34f) return Rarity::Common;
    if (r < 0.67f) return Rarity::Rare;
    return Rarity::Epic;
}

// Draws a card of the given rarity that differs from cardData, the card being re-rolled, or any
// card when that is null. If a rarity has nothing to offer the search goes down, never up, and
// returns null when Common has nothing either. The result is a fresh copy, so changing it leaves
// the table alone.
std::shared_ptr<CardData> BattleSystem::GenerateNewCard(Rarity rarity, const CardData* cardData) {
    std::vector<const CardData*> groups[3];  // Common, Rare, Epic
    auto groupOf = [&](Rarity r) -> std::vector<const CardData*>& {
        return groups[r == Rarity::Common ? 0 : r == Rarity::Rare ? 1 : 2];
    };
    for (const auto& [name, row] : GameData::AllCard())
        if (row && (row->rarity == Rarity::Common || row->rarity == Rarity::Rare || row->rarity == Rarity::Epic))
            groupOf(row->rarity).push_back(row.get());
    if (rarity != Rarity::Common && rarity != Rarity::Rare && rarity != Rarity::Epic) rarity = Rarity::Epic;
    while (groupOf(rarity).empty()) {
        if (rarity == Rarity::Common) return nullptr;
        rarity = StepDown(rarity);
    }
    std::vector<const CardData*> rows;
    for (;;) {
        rows.clear();
        for (const CardData* row : groupOf(rarity)) {
            // Another card type is enough to differ. Two add-pawn cards also differ when the row
            // names another unit than the old card does; the unit itself is drawn below.
            bool differs = !cardData || row->cardType != cardData->cardType ||
                           (row->cardType == BatteleCardType::Add_Pawn && cardData->cardType == BatteleCardType::Add_Pawn &&
                            row->unitName != cardData->unitName);
            if (differs) rows.push_back(row);
        }
        if (!rows.empty()) break;
        if (rarity == Rarity::Common) return nullptr;
        rarity = StepDown(rarity);
    }
    std::shared_ptr<CardData> card = CopyRow(*rows[static_cast<size_t>(Random::Range(0, static_cast<int>(rows.size())))]);
    if (card->cardType != BatteleCardType::Add_Pawn) return card;
    std::vector<std::string> candidates;
    for (const std::string& name : *BattleContext::MySelectList())
        if (!(cardData && cardData->cardType == BatteleCardType::Add_Pawn && name == cardData->unitName))
            candidates.push_back(name);
    // The card goes back without a unit; a caller has to check unitName before relying on it.
    if (candidates.empty()) return card;  // no unit to give it
    const std::string& unit = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    // Designated units come in smaller groups: 5 becomes 4 and 8 becomes 6, while other counts
    // stay. AddCard has its own, lower numbers.
    if (IsDesignated(unit)) {
        if (card->num == 5) card->num = 4;
        else if (card->num == 8) card->num = 6;
    }
    SetCardUnit(*card, unit);
    return card;
}

void BattleSystem::CardRefresh(int num) {
    // A new list replaces the old one instead of clearing it, so whoever still holds the old hand
    // sees no change. A draw that gives null is left out, and the hand can then hold fewer than
    // num cards.
    auto hand = std::make_shared<CardHand>();
    int refreshes = RefreshesPerCard();
    for (int i = 0; i < num; ++i)
        if (std::shared_ptr<CardData> card = GenerateNewCard(DetermineCardRarity(), nullptr))
            hand->push_back(InHand(std::move(card), refreshes));
    cardList = hand;
}

void BattleSystem::OnRefreshCard(std::shared_ptr<BattleCardArgs> card) {
    if (!card) return;
    // Re-rolls are counted down to 0 and no further: a card without re-rolls left keeps its face.
    if (card->cardRefreshCount <= 0) {
        engine::Log::Warning("card '{}' has no re-roll left", card->cardData ? card->cardData->cardName : "?");
        return;
    }
    --card->cardRefreshCount;
    // Cards are matched by pointer, not by content. The re-roll is already spent at this point,
    // even for a card no longer in the hand.
    if (std::find(cardList->begin(), cardList->end(), card) == cardList->end()) return;
    std::shared_ptr<CardData> drawn = GenerateNewCard(DetermineCardRarity(), card->cardData.get());
    // A card that summons nobody is not offered: the re-roll is spent, the old card stays.
    if (!drawn || (drawn->cardType == BatteleCardType::Add_Pawn && drawn->unitName.empty())) return;
    // Only the face is swapped: the card object keeps its place in the hand and its lowered
    // re-roll count, and everyone holding it sees the new face.
    card->cardData = std::move(drawn);
}

// Adds a named card to the end of the hand. The num parameter is the number of re-rolls, not of
// pawns; the pawn count comes from the table row.
void BattleSystem::AddCard(const std::string& cardName, const std::string& unitName, int num) {
    auto it = GameData::AllCard().find(cardName);
    if (it == GameData::AllCard().end() || !it->second) {
        engine::Log::Warning("no card named '{}'", cardName);
        return;
    }
    std::shared_ptr<CardData> card = CopyRow(*it->second);
    if (card->cardType == BatteleCardType::Add_Pawn) {
        if (IsDesignated(unitName)) {
            // Lower than for a dealt card: 5 becomes 3 and 8 becomes 5.
            if (card->num == 5) card->num = 3;
            else if (card->num == 8) card->num = 5;
        }
        SetCardUnit(*card, unitName);
    }
    cardList->push_back(InHand(std::move(card), num));
}

void BattleSystem::PrepareCardsForTutorial() {
    cardList = std::make_shared<CardHand>();
    // Zero re-rolls, so OnRefreshCard refuses to change these cards.
    for (const char* name : kTutorialCards) AddCard(name, kTutorialUnit, 0);
}

void BattleSystem::CloseCard() {
    // The UI event carries the same new empty list that the run keeps, so both start from one
    // hand.
    cardList = std::make_shared<CardHand>();
    BattleUIArgs args;
    args.cardList = cardList;
    RaiseUI(BattleUIEvents::EVENT_BATTLE_CARD_REFRESH, args);
}

void BattleSystem::UseCard(std::shared_ptr<BattleCardArgs> card, engine::Vec3 worldPos,
                           std::vector<PawnUnit*> unitsInRange) {
    // The effect can last several frames, in which pawns may be destroyed, so the raw pointers
    // become Refs that the routine checks before use.
    std::vector<engine::Ref<PawnUnit>> pawns(unitsInRange.begin(), unitsInRange.end());
    Run([this, card = std::move(card), worldPos, pawns = std::move(pawns)]() mutable {
        return UseCardRoutine(std::move(card), worldPos, std::move(pawns));
    }, "playing a card");
}

// Plays one card: takes it out of the hand, applies its effect by type, then reports the cards
// left to the tutorial. Only the add-pawn effect waits; the others finish in one go.
engine::Task<> BattleSystem::UseCardRoutine(std::shared_ptr<BattleCardArgs> card, engine::Vec3 worldPos,
                                            std::vector<engine::Ref<PawnUnit>> unitsInRange) {
    // Removed before the first wait, so the hand no longer offers the card while its pawns are
    // still arriving. The card parameter keeps the data alive until the routine ends.
    auto it = std::find(cardList->begin(), cardList->end(), card);
    if (it != cardList->end()) cardList->erase(it);
    BattleFieldSystem* field = BattleFieldSystem::Instance();
    const CardData* data = card ? card->cardData.get() : nullptr;
    if (data && field) {
        engine::Ref<BattleFieldSystem> fieldRef = field;
        switch (data->cardType) {
            case BatteleCardType::Copy: {
                BattleHooks::PlayVFX(kCopyEffect, worldPos);
                BattleHooks::PlaySFX(kCardSound);
                for (auto& ref : unitsInRange)
                    for (int i = 0; static_cast<float>(i) < data->num; ++i) {
                        PawnUnit* pawn = ref.get();
                        if (!pawn || !fieldRef) break;
                        field->OnAddOnePawn(Jitter(pawn->transform().position(), kCopySpread),
                                            LikePawn(*pawn, pawn->data ? pawn->data->stage : 1), false);
                    }
                break;
            }
            case BatteleCardType::Add_Pawn: {
                auto rowIt = GameData::AllUnit().find(data->unitName);
                if (data->unitName.empty() || rowIt == GameData::AllUnit().end() || !rowIt->second) {
                    engine::Log::Warning("the add-pawn card '{}' has no unit to add", data->cardName);
                    break;
                }
                // The row, name and count are taken before the first wait, so the loop does not
                // read the card's data again after it.
                std::shared_ptr<const UnitArgs> row = rowIt->second;
                std::string unitName = data->unitName;
                int count = static_cast<int>(data->num);
                for (int i = 0; i < count; ++i) {
                    auto pawn = std::make_shared<BattlePawnData>();
                    pawn->unitArgs = row;
                    pawn->unitName = unitName;
                    pawn->stage = 1;
                    pawn->lv = 1;
                    engine::Vec3 at = Jitter(worldPos, kSpawnSpread);
                    // Pawns arrive one by one, 20 ms apart, so five take at least 100 ms. The
                    // scene can change during the wait: if the field is gone the routine ends at
                    // once, without the tutorial call below.
                    co_await engine::DelayMs(20);
                    if (!fieldRef) co_return;
                    BattleHooks::PlaySFX(kSpawnSound);
                    fieldRef->OnAddOnePawn(at, pawn, false);
                }
                break;
            }
            case BatteleCardType::Rank_Up: {
                BattleHooks::PlayVFX(kRankUpEffect, worldPos);
                BattleHooks::PlaySFX(kCardSound);
                for (auto ref = unitsInRange.rbegin(); ref != unitsInRange.rend(); ++ref) {
                    PawnUnit* pawn = ref->get();
                    // Stage 4 is the top, so a pawn at stage 3 can still rise and one at 4 is left
                    // as it is.
                    if (!pawn || !pawn->data || pawn->data->stage > 3) continue;
                    auto record = LikePawn(*pawn, pawn->data->stage + 1);
                    engine::Vec3 at = BattleFormula::GetUnitLimitedPosition(pawn->transform().position());
                    // The new pawn takes the old one's place without scatter. Its record and
                    // position are read first and the old object is destroyed last, as RemovePawn
                    // still needs the pointer.
                    field->OnAddOnePawn(at, record, false);
                    field->RemovePawn(pawn);
                    engine::Object::Destroy(&pawn->gameObject());
                }
                break;
            }
            case BatteleCardType::Add_Buff: {
                BattleHooks::PlaySFX(kBuffSound);
                auto buffIt = GameData::AllBuff().find(kAddBuffName);
                if (buffIt == GameData::AllBuff().end() || !buffIt->second) {
                    engine::Log::Error("no buff row '{}' for the add-buff card", kAddBuffName);
                    break;
                }
                for (auto& ref : unitsInRange) {
                    PawnUnit* pawn = ref.get();
                    if (!pawn) continue;
                    if (pawn->data) {
                        if (!pawn->data->buffList) pawn->data->buffList = std::make_shared<BuffList>();
                        // The record's list is what LikePawn copies, so later copies and rank-ups
                        // of this pawn keep the buff. AddSkill is the separate step for the pawn
                        // now on the field, and runs even when it has no record.
                        pawn->data->buffList->push_back(buffIt->second);
                    }
                    pawn->AddSkill(kAddBuffName);
                }
                break;
            }
        }
    }
    // Read after the effect, so it counts the hand as it stands now. A card that did nothing, for
    // example for want of a unit row, still gets here.
    TutTriggerForHand(cardList->size());
}
