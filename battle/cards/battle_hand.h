// The player's hand of cards in a run: dealt by rarity, re-rolled one card at a time, added by name (the
// tutorial, the sandbox), emptied, and played onto the field. The run controller holds one and forwards its
// operations to it; its list is the run's hand (BattleSystem::cardList).
//   hand.CardRefresh(2);                                  // a new hand of two cards
//   co_await hand.UseCardRoutine(card, worldPos, pawns);  // the run starts it in the background
// The draws take their numbers from the engine's random source, in a fixed order, so a seeded run deals the
// same hands.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/context/battle_ui_events.h"
#include "core/data/card_data.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/task/task.h"

class PawnUnit;

class BattleHand {
public:
    /// Pawns of the designated big units come in smaller numbers from add-pawn cards.
    static constexpr const char* kDesignatedUnits[] = {"rock_golem", "demon_brute", "stone_giant"};
    /// The buff (and skill) an add-buff card gives the pawns in its area.
    static constexpr const char* kAddBuffName = "buff_battle_cry";
    static constexpr const char* kTutorialUnit = "footman";
    static constexpr const char* kTutorialCards[] = {"card_add_pawn_common", "card_copy_common",
                                                     "card_rank_up_common"};
    /// The sounds of a copy or rank-up card, of each pawn an add-pawn card brings, and of an add-buff card.
    static constexpr const char* kCardSound = "card_play";
    static constexpr const char* kSpawnSound = "pop";
    static constexpr const char* kBuffSound = "card_draw";

    /// The hand.
    std::shared_ptr<CardHand> cardList = std::make_shared<CardHand>();

    /// Replaces the hand with `num` new cards (fewer when the card table runs out of rows).
    void CardRefresh(int num);
    /// Draws one card of `rarity` (stepping down when none is left); when re-rolling, `cardData` is the old
    /// card and the new one differs from it. Null when no row is left.
    std::shared_ptr<CardData> GenerateNewCard(Rarity rarity, const CardData* cardData);
    /// Re-rolls one card of the hand in place; spends one re-roll. A card without re-rolls left is not
    /// re-rolled, and a draw that gives nothing (or an add-pawn card with no unit) keeps the old card.
    void OnRefreshCard(std::shared_ptr<BattleCardArgs> cardData);
    /// Appends a copy of the named card (for an add-pawn card, of `unitName`) with `num` re-rolls.
    void AddCard(const std::string& cardName, const std::string& unitName, int num);
    /// The tutorial's fixed hand of three cards.
    void PrepareCardsForTutorial();
    /// Empties the hand and announces it (EVENT_BATTLE_CARD_REFRESH).
    void CloseCard();
    /// Takes out of the hand, in place, the cards that need pawns in their area (`sign`): with no own pawn
    /// left they could never be played, and the card phase would wait for them for ever. Returns how many.
    int DropCardsThatNeedPawns();
    /// Plays a card at `worldPos` on the distinct own pawns in its area: takes it out of the hand before its
    /// first wait, then applies it by its type (an add-pawn card one pawn every 20 ms).
    engine::Task<> UseCardRoutine(std::shared_ptr<BattleCardArgs> card, engine::Vec3 worldPos,
                                  std::vector<engine::Ref<PawnUnit>> unitsInRange);
    /// Draws the rarity of an offered card.
    static Rarity DetermineCardRarity();
    /// The rarity an offer's draw `r` (0 to 1) gives: Common below 0.34, Rare below 0.67, else Epic.
    static Rarity RarityOf(float r);
};
