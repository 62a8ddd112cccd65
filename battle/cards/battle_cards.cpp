// The hand of cards and the enemy armies, in their first form: hands are drawn from the card table and
// add-pawn cards put their pawns on the field; the other card kinds are dealt but do nothing yet, and an
// army spreads the room's power evenly over the level's enemy kinds at the lowest stage (the boss room's at
// the highest). The lineup patterns, stage odds, re-rolls and the other card effects come with the cards'
// own build.
#include <algorithm>
#include <cmath>

#include "battle/context/battle_context.h"
#include "battle/field/battle_field_system.h"
#include "battle/hooks/battle_hooks.h"
#include "battle/run/battle_system.h"
#include "battle/units/pawn_unit.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/rules/battle_formula.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {
constexpr const char* kTutorialUnit = "footman";
constexpr const char* kTutorialCards[] = {"card_add_pawn_common", "card_copy_common", "card_rank_up_common"};

std::shared_ptr<BattleCardArgs> CopyCard(const CardData& row, int refreshes) {
    auto card = std::make_shared<BattleCardArgs>();
    card->cardData = std::make_shared<CardData>(row);
    card->cardRefreshCount = refreshes;
    return card;
}

void GiveUnit(CardData& card, const std::string& unitName) {
    if (card.cardType != BatteleCardType::Add_Pawn) return;
    card.unitName = unitName;
    auto it = GameData::AllUnit().find(unitName);
    std::string display = it != GameData::AllUnit().end() && it->second ? it->second->unitDisplayName : unitName;
    card.description = "Summons " + std::to_string(static_cast<int>(card.num)) + " " + display;
}

void TutTriggerForHand(size_t left) {
    TutType type = left == 0 ? TutType::Tut5 : left == 1 ? TutType::Tut4 : left == 2 ? TutType::Tut3 : TutType::None;
    BattleHooks::TutTrigger(type);
}
}  // namespace

void BattleSystem::CardRefresh(int num) {
    auto hand = std::make_shared<CardHand>();
    std::vector<std::shared_ptr<CardData>> rows;
    for (const auto& [name, row] : GameData::AllCard())
        if (row && row->rarity != Rarity::Legendary) rows.push_back(row);
    const auto& selected = *BattleContext::MySelectList();
    int refreshes = (BattleContext::battleItemBuff ? BattleContext::battleItemBuff->cardRefreshCount : 0) + 1;
    for (int i = 0; i < num && !rows.empty(); ++i) {
        const CardData& row = *rows[engine::Random::Range(0, static_cast<int>(rows.size()))];
        auto card = CopyCard(row, refreshes);
        if (!selected.empty()) GiveUnit(*card->cardData, selected[engine::Random::Range(0, static_cast<int>(selected.size()))]);
        hand->push_back(card);
    }
    cardList = hand;
}

void BattleSystem::OnRefreshCard(std::shared_ptr<BattleCardArgs> card) {
    if (card) --card->cardRefreshCount;
}

void BattleSystem::AddCard(const std::string& cardName, const std::string& unitName, int num) {
    auto it = GameData::AllCard().find(cardName);
    if (it == GameData::AllCard().end() || !it->second) {
        engine::Log::Warning("no card named '{}'", cardName);
        return;
    }
    auto card = CopyCard(*it->second, num);
    GiveUnit(*card->cardData, unitName);
    cardList->push_back(card);
}

void BattleSystem::PrepareCardsForTutorial() {
    cardList = std::make_shared<CardHand>();
    for (const char* name : kTutorialCards) AddCard(name, kTutorialUnit, 0);
}

void BattleSystem::CloseCard() {
    cardList = std::make_shared<CardHand>();
    BattleUIArgs args;
    args.cardList = cardList;
    RaiseUI(BattleUIEvents::EVENT_BATTLE_CARD_REFRESH, args);
}

void BattleSystem::UseCard(std::shared_ptr<BattleCardArgs> card, engine::Vec3 worldPos, std::vector<PawnUnit*>) {
    auto it = std::find(cardList->begin(), cardList->end(), card);
    if (it != cardList->end()) cardList->erase(it);
    if (card && card->cardData && card->cardData->cardType == BatteleCardType::Add_Pawn) {
        const CardData& data = *card->cardData;
        auto rowIt = GameData::AllUnit().find(data.unitName);
        BattleFieldSystem* field = BattleFieldSystem::Instance();
        if (rowIt != GameData::AllUnit().end() && rowIt->second && field) {
            for (int i = 0; i < static_cast<int>(data.num); ++i) {
                auto pawn = std::make_shared<BattlePawnData>();
                pawn->unitArgs = rowIt->second;
                pawn->unitName = data.unitName;
                pawn->stage = 1;
                pawn->lv = 1;
                engine::Vec3 p = worldPos + engine::Vec3{engine::Random::Range(-0.3f, 0.3f), engine::Random::Range(-0.3f, 0.3f), 0};
                field->OnAddOnePawn(BattleFormula::GetUnitLimitedPosition(p), pawn, false);
            }
        } else {
            engine::Log::Warning("the add-pawn card '{}' has no unit to add", data.cardName);
        }
    }
    TutTriggerForHand(cardList->size());
}

void BattleSystem::GenerateEnemyPawns(float basePower, BattleRoomType roomType) {
    float power = roomType == BattleRoomType::Elite ? 1.2f * basePower : basePower;
    engine::Log::Info("enemy power {:.1f} for a {} room", power, EnumName(roomType));
    auto army = std::make_shared<PawnArmy>();
    const auto& kinds = *BattleContext::EnemySelectList();
    int stage = roomType == BattleRoomType::Boss ? 4 : 1;
    float weight = 1 + 0.8f * static_cast<float>(stage - 1);
    // Any number of kinds, one included: each takes an even share of the power.
    for (const std::string& name : kinds) {
        auto rowIt = GameData::AllUnit().find(name);
        if (rowIt == GameData::AllUnit().end() || !rowIt->second) {
            engine::Log::Error("the enemy kind '{}' has no unit row", name);
            continue;
        }
        float share = power / static_cast<float>(kinds.size());
        int count = static_cast<int>(std::nearbyint(share / weight));
        const auto& dict = BattleContext::EnemyDataDict();
        int level = 1;
        if (dict)
            if (auto u = dict->find(name); u != dict->end() && u->second) level = std::max(u->second->level, 1);
        for (int i = 0; i < count; ++i) {
            auto pawn = std::make_shared<BattlePawnData>();
            pawn->unitArgs = rowIt->second;
            pawn->unitName = name;
            pawn->stage = stage;
            pawn->lv = level;
            pawn->buffList = std::make_shared<BuffList>(rowIt->second->GetBuffList());
            army->push_back(pawn);
        }
    }
    BattleContext::UpdateBattleData(BattleDataUpdateType::EnemyArray, EnemyArrayData(army));
}
