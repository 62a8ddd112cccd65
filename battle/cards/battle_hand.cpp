/*
 * Turns rows of the card table into hand entries and turns played entries into changes on the
 * battle field. Each entry wraps a private copy of its row, so unit names, counts and descriptions
 * can be altered without touching the table. GenerateNewCard is the shared draw behind both a
 * fresh deal and a re-roll, while AddCard skips the random draw and looks a row up by name.
 * UseCardRoutine removes the entry first, then works through BattleFieldSystem, and ends by
 * reporting the remaining hand size to the tutorial hook. Entries are matched by pointer, so
 * callers must pass back the same BattleCardArgs object that the hand holds.
 */
#include "battle/cards/battle_hand.h"

#include <algorithm>
#include <exception>

#include "battle/context/battle_context.h"
#include "battle/field/battle_field_system.h"
#include "battle/hooks/battle_hooks.h"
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
constexpr float kCopySpread = 0.5f, kSpawnSpread = 0.3f;

using Random = engine::Random;

bool IsDesignated(const std::string& unitName) {
    for (const char* name : BattleHand::kDesignatedUnits)
        if (unitName == name) return true;
    return false;
}

// Falls back to the internal unit name when the unit has no row or its display name is empty, so a
// description is never left without a name.
std::string DisplayName(const std::string& unitName) {
    auto it = GameData::AllUnit().find(unitName);
    return it != GameData::AllUnit().end() && it->second && !it->second->unitDisplayName.empty()
               ? it->second->unitDisplayName
               : unitName;
}

/// Gives an add-pawn card its unit and the description that names it.
void SetCardUnit(CardData& card, const std::string& unitName) {
    card.unitName = unitName;
    // The text takes in `num` as it is now, so any cut for a designated unit has to be made before
    // this call. With num 4 and display name "Footman" it reads "Summons 4 Footman".
    card.description = std::string(kSummonPrefix) + CommonUtility::FormatNumber(static_cast<double>(card.num)) +
                       kSummonMiddle + DisplayName(unitName);
}

/// The fields of a table row a card in the hand carries (the row itself stays untouched).
std::shared_ptr<CardData> CopyRow(const CardData& row) {
    // `unitName` is deliberately absent from the copied fields: an add-pawn card has an empty unit
    // until SetCardUnit runs, and OnRefreshCard and UseCardRoutine test for that. A new CardData
    // field reaches the hand only if it is copied here too.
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

int RefreshesPerCard() {
    // The base is one re-roll per dealt card, and the item buff adds to it: a bonus of 2 gives 3,
    // no buff gives 1.
    return (BattleContext::battleItemBuff ? BattleContext::battleItemBuff->cardRefreshCount : 0) + 1;
}

void TutTriggerForHand(size_t left) {
    // `left` is the hand size after a play. The three-card tutorial hand therefore runs through
    // Tut3, Tut4 and Tut5 as 2, 1 and 0 cards remain; larger hands send None.
    TutType type = left == 0 ? TutType::Tut5 : left == 1 ? TutType::Tut4 : left == 2 ? TutType::Tut3 : TutType::None;
    BattleHooks::TutTrigger(type);
}

// Common maps to itself, so a loop that steps down must test for Common first or it would never
// end.
Rarity StepDown(Rarity r) { return r == Rarity::Epic ? Rarity::Rare : Rarity::Common; }

engine::Vec3 Jitter(engine::Vec3 p, float spread) {
    // Two draws, x before y; changing their order or number shifts each later draw of a seeded
    // run. With spread 0.5, a point at (2, 3) lands within 1.5 to 2.5 and 2.5 to 3.5 before the
    // position limit is applied.
    float dx = Random::Range(-spread, spread);
    float dy = Random::Range(-spread, spread);
    return BattleFormula::GetUnitLimitedPosition(p + engine::Vec3{dx, dy, 0});
}

/// A new own pawn record like `pawn`'s, at `stage`, with a buff list of its own.
std::shared_ptr<BattlePawnData> LikePawn(const PawnUnit& pawn, int stage) {
    auto record = std::make_shared<BattlePawnData>();
    // Prefers the pawn's live record and falls back to its `unitArg`, so a pawn without data still
    // gives a usable record, with level 1 and an empty buff list.
    record->unitArgs = pawn.data && pawn.data->unitArgs ? pawn.data->unitArgs : pawn.unitArg;
    record->unitName = pawn.data ? pawn.data->unitName : (pawn.unitArg ? pawn.unitArg->unitName : std::string());
    record->stage = stage;
    record->lv = pawn.data ? pawn.data->lv : 1;
    record->buffList = pawn.data ? pawn.data->CopyBuffList() : std::make_shared<BuffList>();
    return record;
}
}  // namespace

Rarity BattleHand::RarityOf(float r) {
    // The bounds belong to the upper band: 0.34 is already Rare and 0.67 already Epic. An even
    // draw splits about 34/33/33, though GenerateNewCard may still step down from the result.
    if (r < 0.34f) return Rarity::Common;
    if (r < 0.67f) return Rarity::Rare;
    return Rarity::Epic;
}

Rarity BattleHand::DetermineCardRarity() { return RarityOf(Random::Range(0.0f, 1.0f)); }

// Picks a row first and a unit second, each with its own random draw, after the caller has drawn
// the rarity. The result is a new card that is not yet in the hand.
std::shared_ptr<CardData> BattleHand::GenerateNewCard(Rarity rarity, const CardData* cardData) {
    std::vector<const CardData*> groups[3];  // Common, Rare, Epic
    auto groupOf = [&](Rarity r) -> std::vector<const CardData*>& {
        return groups[r == Rarity::Common ? 0 : r == Rarity::Rare ? 1 : 2];
    };
    for (const auto& [name, row] : GameData::AllCard())
        if (row && (row->rarity == Rarity::Common || row->rarity == Rarity::Rare || row->rarity == Rarity::Epic))
            groupOf(row->rarity).push_back(row.get());
    // An unknown rarity starts from the top, so that stepping down can still visit all three
    // groups.
    if (rarity != Rarity::Common && rarity != Rarity::Rare && rarity != Rarity::Epic) rarity = Rarity::Epic;
    // The search only goes down: asking for Common when the table holds just Epic rows gives null.
    while (groupOf(rarity).empty()) {
        if (rarity == Rarity::Common) return nullptr;
        rarity = StepDown(rarity);
    }
    std::vector<const CardData*> rows;
    for (;;) {
        rows.clear();
        for (const CardData* row : groupOf(rarity)) {
            // A re-roll must change the card type, except that an add-pawn card may become another
            // add-pawn card whose row names a different unit.
            bool differs = !cardData || row->cardType != cardData->cardType ||
                           (row->cardType == BatteleCardType::Add_Pawn && cardData->cardType == BatteleCardType::Add_Pawn &&
                            row->unitName != cardData->unitName);
            if (differs) rows.push_back(row);
        }
        // A group can be non-empty and still offer nothing different. If the old card is a Copy
        // and the Rare rows are all Copy, the search moves on to Common.
        if (!rows.empty()) break;
        if (rarity == Rarity::Common) return nullptr;
        rarity = StepDown(rarity);
    }
    std::shared_ptr<CardData> card = CopyRow(*rows[static_cast<size_t>(Random::Range(0, static_cast<int>(rows.size())))]);
    if (card->cardType != BatteleCardType::Add_Pawn) return card;
    std::vector<std::string> candidates;
    // The unit comes from the player's selection, not from the row, and a re-roll leaves out the
    // old card's unit. With one selected unit that the old card already has, no candidate remains
    // and the card goes back without a unit.
    for (const std::string& name : *BattleContext::MySelectList())
        if (!(cardData && cardData->cardType == BatteleCardType::Add_Pawn && name == cardData->unitName))
            candidates.push_back(name);
    if (candidates.empty()) return card;  // no unit to give it
    const std::string& unit = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    if (IsDesignated(unit)) {
        // Dealt cards for designated units shrink from 5 to 4 and from 8 to 6; other counts stay
        // as they are. AddCard uses its own, lower numbers.
        if (card->num == 5) card->num = 4;
        else if (card->num == 8) card->num = 6;
    }
    SetCardUnit(*card, unit);
    return card;
}

void BattleHand::CardRefresh(int num) {
    // Builds a separate list and swaps it in at the end, so whoever still holds the old list keeps
    // seeing the old cards. No event is sent from here.
    auto hand = std::make_shared<CardHand>();
    int refreshes = RefreshesPerCard();
    for (int i = 0; i < num; ++i)
        if (std::shared_ptr<CardData> card = GenerateNewCard(DetermineCardRarity(), nullptr))
            hand->push_back(InHand(std::move(card), refreshes));
    cardList = hand;
}

void BattleHand::OnRefreshCard(std::shared_ptr<BattleCardArgs> card) {
    if (!card) return;
    // Re-rolls are counted down to 0 and no further: a card without re-rolls left keeps its face.
    if (card->cardRefreshCount <= 0) {
        engine::Log::Warning("card '{}' has no re-roll left", card->cardData ? card->cardData->cardName : "?");
        return;
    }
    --card->cardRefreshCount;
    if (std::find(cardList->begin(), cardList->end(), card) == cardList->end()) return;
    std::shared_ptr<CardData> drawn = GenerateNewCard(DetermineCardRarity(), card->cardData.get());
    // A card that summons nobody is not offered: the re-roll is spent, the old card stays.
    if (!drawn || (drawn->cardType == BatteleCardType::Add_Pawn && drawn->unitName.empty())) return;
    // Only the card data is swapped; the entry keeps its place in the hand, its identity and its
    // reduced re-roll count.
    card->cardData = std::move(drawn);
}

void BattleHand::AddCard(const std::string& cardName, const std::string& unitName, int num) {
    auto it = GameData::AllCard().find(cardName);
    if (it == GameData::AllCard().end() || !it->second) {
        engine::Log::Warning("no card named '{}'", cardName);
        return;
    }
    std::shared_ptr<CardData> card = CopyRow(*it->second);
    if (card->cardType == BatteleCardType::Add_Pawn) {
        if (IsDesignated(unitName)) {
            // Cards added by name shrink further than dealt ones: 5 becomes 3 and 8 becomes 5.
            if (card->num == 5) card->num = 3;
            else if (card->num == 8) card->num = 5;
        }
        SetCardUnit(*card, unitName);
    }
    cardList->push_back(InHand(std::move(card), num));
}

void BattleHand::PrepareCardsForTutorial() {
    cardList = std::make_shared<CardHand>();
    // Zero re-rolls make OnRefreshCard refuse these cards, so the fixed hand keeps its faces. The
    // unit matters only to the add-pawn card.
    for (const char* name : kTutorialCards) AddCard(name, kTutorialUnit, 0);
}

int BattleHand::DropCardsThatNeedPawns() {
    if (!cardList) return 0;
    auto needsPawns = [](const std::shared_ptr<BattleCardArgs>& card) {
        return card && card->cardData && card->cardData->sign;
    };
    // Logged in a pass of its own because the names are gone once the entries are erased.
    for (const auto& card : *cardList)
        if (needsPawns(card))
            engine::Log::Warning("card '{}' dropped from the hand: no own pawn is left to play it on",
                                 card->cardData->cardName);
    return static_cast<int>(std::erase_if(*cardList, needsPawns));
}

void BattleHand::CloseCard() {
    cardList = std::make_shared<CardHand>();
    BattleUIArgs args;
    // The hand is already empty when handlers run, so one that throws cannot leave old cards
    // behind. `args` lives on this stack frame, and handlers must not keep its address.
    args.cardList = cardList;
    try {
        EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_CARD_REFRESH, &args);
    } catch (const std::exception& ex) {
        engine::Log::Error("a handler of {} failed: {}", BattleUIEvents::EVENT_BATTLE_CARD_REFRESH, ex.what());
    }
}

// The parameters are taken by value so that the coroutine owns them across its waits. Only the
// add-pawn branch waits; the other types finish in one go.
engine::Task<> BattleHand::UseCardRoutine(std::shared_ptr<BattleCardArgs> card, engine::Vec3 worldPos,
                                          std::vector<engine::Ref<PawnUnit>> unitsInRange) {
    auto it = std::find(cardList->begin(), cardList->end(), card);
    if (it != cardList->end()) cardList->erase(it);
    BattleFieldSystem* field = BattleFieldSystem::Instance();
    const CardData* data = card ? card->cardData.get() : nullptr;
    if (data && field) {
        // The field can be destroyed while the routine waits, so this reference is checked again
        // after each delay.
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
                // Row, name and count are copied out before the first wait, because a re-roll in
                // the meantime could replace the card data that `data` points to.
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
                    co_await engine::DelayMs(20);
                    // Ends the whole routine, so the tutorial trigger at the bottom is skipped
                    // when the field is gone.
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
                    // Stages 1 to 3 move up by one, and a pawn at stage 4 is left as it is.
                    if (!pawn || !pawn->data || pawn->data->stage > 3) continue;
                    auto record = LikePawn(*pawn, pawn->data->stage + 1);
                    engine::Vec3 at = BattleFormula::GetUnitLimitedPosition(pawn->transform().position());
                    // The replacement is built from the old pawn and added at its position,
                    // without jitter, before the old pawn is removed and destroyed.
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
                    // A pawn without a data record gets only the skill. Repeated plays append the
                    // buff again, since no check for duplicates is made.
                    if (pawn->data) {
                        if (!pawn->data->buffList) pawn->data->buffList = std::make_shared<BuffList>();
                        pawn->data->buffList->push_back(buffIt->second);
                    }
                    pawn->AddSkill(kAddBuffName);
                }
                break;
            }
        }
    }
    // Also reached when the card had no data or could not be applied, as it has left the hand by
    // then. The size is read after any waits, so it reflects the hand at the end of the play.
    TutTriggerForHand(cardList->size());
}
