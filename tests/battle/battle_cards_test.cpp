// Enemy armies (patterns, stage odds, counts) and the hand of cards (deals, re-rolls and the four effects).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/events/tut_events.h"
#include "core/rules/battle_formula.h"
#include "engine/core/game_object.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/log_recorder.h"
#include "tests/support/harness.h"

namespace {

using battletest::BattleTest;

// Checks how a battle builds enemy armies and how the player's hand is dealt, re-rolled and
// played. Room writes the unit dictionaries, their name lists, the room number and the room type
// into the static BattleContext, on which generation and dealing depend, so a test calls it first.
// Card puts one chosen card in a fresh hand, and OwnPawnsOf counts the results on the field. Many
// draws are random, so tests repeat them and check what must hold for each draw instead of one
// exact outcome.
class CardsTest : public BattleTest {
protected:
    /// A run of `rooms` rooms in room `room`, of type `type`, with these own and enemy kinds.
    void Room(int room, BattleRoomType type, std::vector<std::string> own = {"footman", "bowman", "acolyte"},
              std::vector<std::string> enemy = {"skeleton", "zombie", "slime", "orc_grunt"}, int rooms = 12) {
        auto enemyDict = std::make_shared<UserUnitDict>();
        for (const auto& name : enemy) (*enemyDict)[name] = std::make_shared<UserUnit>(name, 0);
        auto ownDict = std::make_shared<UserUnitDict>();
        for (const auto& name : own) (*ownDict)[name] = std::make_shared<UserUnit>(name, 0);
        BattleContext::UpdateBattleData(
            BattleDataUpdateType::BaseData,
            BattleBaseData(ownDict, enemyDict, std::make_shared<std::vector<std::string>>(own),
                           std::make_shared<std::vector<std::string>>(enemy), 1, nullptr));
        BattleContext::BattleRoomMax = rooms;
        BattleContext::battleRoom = room;
        BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType, BattleRoomData(type, DoorType::Top));
    }
    std::shared_ptr<BattleCardArgs> Card(const std::string& cardName, const std::string& unit, int rerolls = 1) {
        // A new hand each time, so the card returned is the only one in it. The caller's shared
        // pointer keeps that card alive even after the hand is cleared or replaced.
        battle().cardList = std::make_shared<CardHand>();
        battle().AddCard(cardName, unit, rerolls);
        return battle().cardList->back();
    }
    int OwnPawnsOf(const std::string& unit, int stage) {
        int n = 0;
        // An entry can resolve to null once its pawn is gone, so the pawn and its data are tested
        // before the name and stage are read.
        for (auto& p : field().MyUnits)
            if (PawnUnit* pawn = p.get(); pawn && pawn->data && pawn->data->unitName == unit && pawn->data->stage == stage)
                ++n;
        return n;
    }
};

TEST_F(CardsTest, TheWorkedArmyExampleAndCountsRoundingHalvesToEven) {
    Room(2, BattleRoomType::Monster);
    UserUnit skeleton("skeleton", 0);
    EXPECT_NEAR(BattleSystem::ExpectedStageWeight(battle().GetStageProbabilities(BattleRoomType::Monster)), 1.152f,
                1e-5f);
    // P = 7 x 2 + 5 = 19; pattern 1 gives each of four kinds 4.75, worth 4.12 pawns: 4 each.
    EXPECT_FLOAT_EQ(BattleFormula::GetEnmeyPower(2, 0), 19);
    for (const auto& [kind, weight] : BattleSystem::LineupWeights(1, 4)) {
        // Reset for each kind so that every count stands alone. CalculatePawnCount leaves the
        // unspent fraction here: 4.75 / 1.152 = 4.123, of which 4 become pawns and 0.123 stays.
        float remainder = 0;
        EXPECT_EQ(battle().CalculatePawnCount(weight * 19, skeleton, remainder), 4) << kind;
        EXPECT_NEAR(remainder, 0.123f, 1e-3f);
    }
    struct Case {
        float power, remainder;
        int expected;
    };
    // The incoming remainder is added before the rounding, so at zero power it is rounded on its
    // own. The last two rows start from no remainder and divide by the same 1.152: 0.95 gives 0.82
    // and 0.5 gives 0.43.
    const Case cases[] = {
        {0, 2.5f, 2},          // half to even, down
        {0, 3.5f, 4},          // half to even, up
        {19 * 0.05f, 0, 1},    // 0.82 pawns: one
        {0.5f, 0, 0},          // 0.43 pawns: none
    };
    for (const Case& c : cases) {
        float remainder = c.remainder;
        EXPECT_EQ(battle().CalculatePawnCount(c.power, skeleton, remainder), c.expected) << c.power << "+" << c.remainder;
    }
}

TEST_F(CardsTest, PatternsDependOnTheNumberOfKindsAndTheirWeightsAddUpToOne) {
    EXPECT_THAT(BattleSystem::OfferedPatterns(2), ::testing::ElementsAre(7, 8));
    EXPECT_THAT(BattleSystem::OfferedPatterns(3), ::testing::ElementsAre(5, 6, 7, 8, 9, 10, 11));
    EXPECT_THAT(BattleSystem::OfferedPatterns(5), ::testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_TRUE(BattleSystem::OfferedPatterns(1).empty());
    for (int n = 2; n <= 6; ++n)
        for (int pattern : BattleSystem::OfferedPatterns(n))
            for (int draw = 0; draw < 20; ++draw) {
                // The kinds are drawn at random, so each pattern is tried 20 times for every
                // number of kinds.
                auto weights = BattleSystem::LineupWeights(pattern, n);
                float sum = 0;
                std::set<int> kinds;
                for (const auto& [kind, w] : weights) {
                    sum += w;
                    EXPECT_TRUE(kind >= 0 && kind < n);
                    kinds.insert(kind);
                }
                // The weights are shares of the room's power; a sum other than 1 would make the
                // army stronger or weaker than that power allows.
                EXPECT_NEAR(sum, 1, 1e-5f) << "pattern " << pattern << " n " << n;
                // The set drops repeats, so equal sizes mean that each index occurs once.
                EXPECT_EQ(kinds.size(), weights.size()) << "a kind listed twice";
            }
    // Two kinds: pattern 7 weighs the first drawn 0.9 and the other 0.1, pattern 8 both alike; both list both.
    for (int draw = 0; draw < 10; ++draw) {
        auto seven = BattleSystem::LineupWeights(7, 2);
        ASSERT_EQ(seven.size(), 2u);
        EXPECT_FLOAT_EQ(seven[0].second, 0.9f);
        EXPECT_FLOAT_EQ(seven[1].second, 0.1f);
        // The weights come in a fixed order, but either kind may be the one that takes 0.9, so
        // only their difference is checked.
        EXPECT_NE(seven[0].first, seven[1].first);
        auto eight = BattleSystem::LineupWeights(8, 2);
        ASSERT_EQ(eight.size(), 2u);
        EXPECT_FLOAT_EQ(eight[0].second, 0.5f);
    }
}

TEST_F(CardsTest, ALevelOfOneEnemyKindGivesItTheWholePowerOneOfNoneGivesNoArmy) {
    testsupport::LogRecorder log;
    Room(6, BattleRoomType::Monster, {"footman"}, {"zombie"});
    battle().GenerateEnemyPawns(40, BattleRoomType::Monster);
    const auto& army = *BattleContext::EnemyArray();
    ASSERT_FALSE(army.empty());
    for (const auto& pawn : army) EXPECT_EQ(pawn->unitName, "zombie");
    float remainder = 0;
    UserUnit zombie("zombie", 0);
    // No pattern is offered for a single kind, so the whole 40 goes through one count. The
    // expected size comes from the same function, which keeps this check independent of the stage
    // odds of room 6.
    EXPECT_EQ(army.size(), static_cast<size_t>(battle().CalculatePawnCount(40, zombie, remainder)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "one enemy kind only"));

    Room(6, BattleRoomType::Monster, {"footman"}, {});
    // The context still holds the zombies from above, so an empty result shows that generation
    // replaces the old army even when it has nobody to put in.
    battle().GenerateEnemyPawns(40, BattleRoomType::Monster);
    EXPECT_TRUE(BattleContext::EnemyArray()->empty());
}

TEST_F(CardsTest, StageOddsFollowTheRoomAndTheBossRoomIsAllStageFour) {
    struct Case {
        BattleRoomType type;
        int room;
        float p1, p2, p3, p4;
    };
    const Case cases[] = {
        {BattleRoomType::Monster, 2, 0.81f, 0.19f, 0, 0},     {BattleRoomType::Monster, 6, 0.48f, 0.44f, 0.08f, 0},
        {BattleRoomType::Monster, 9, 0.28f, 0.49f, 0.21f, 0.02f}, {BattleRoomType::Monster, 12, 0.1f, 0.4f, 0.3f, 0.2f},
        {BattleRoomType::Elite, 2, 0.27f, 0.38f, 0.21f, 0.14f}, {BattleRoomType::Elite, 12, 0, 0.2f, 0.3f, 0.5f},
    };
    for (const Case& c : cases) {
        // The odds depend on the room number in the context, so it is set before the table is
        // asked for.
        Room(c.room, c.type);
        auto table = battle().GetStageProbabilities(c.type);
        ASSERT_EQ(table.size(), 4u);
        const float expected[] = {c.p1, c.p2, c.p3, c.p4};
        for (int s = 0; s < 4; ++s) {
            // These tables keep a row for each of the stages 1 to 4, even where the chance is
            // about 0; the boss table below has a single row.
            EXPECT_EQ(table[s].first, s + 1);
            // The expected odds are given to two decimals, hence the wide tolerance.
            EXPECT_NEAR(table[s].second, expected[s], 0.01f) << EnumName(c.type) << " room " << c.room << " stage " << s + 1;
        }
    }
    Room(12, BattleRoomType::Boss, {"footman"}, {"skeleton", "zombie"});
    EXPECT_THAT(battle().GetStageProbabilities(BattleRoomType::Boss), ::testing::ElementsAre(std::pair{4, 1.0f}));
    battle().GenerateEnemyPawns(40, BattleRoomType::Boss);
    const auto& army = *BattleContext::EnemyArray();
    ASSERT_FALSE(army.empty());
    for (const auto& pawn : army) EXPECT_EQ(pawn->stage, 4);
    // The two kinds share 40 by (0.9, 0.1) or (0.5, 0.5), divided by 3.4: 11 + 1 or 6 + 6.
    EXPECT_TRUE(army.size() == 12u) << army.size();
}

TEST_F(CardsTest, AnEliteRoomHasMorePowerAndEveryPawnCarriesItsKindsLevelAndBuffs) {
    Room(6, BattleRoomType::Elite, {"footman"}, {"skeleton", "goblin_bomber"});
    (*BattleContext::EnemyDataDict())["skeleton"]->level = 4;
    // Sums over 20 armies of each type, because the size of one army depends on the lineup it
    // drew.
    int monster = 0, elite = 0;
    for (int i = 0; i < 20; ++i) {
        battle().GenerateEnemyPawns(47, BattleRoomType::Monster);
        monster += static_cast<int>(BattleContext::EnemyArray()->size());
        battle().GenerateEnemyPawns(47, BattleRoomType::Elite);
        elite += static_cast<int>(BattleContext::EnemyArray()->size());
    }
    // Elite odds lean towards the higher stages, which use up more power per pawn. More elite
    // pawns from the same base of 47 therefore mean that the added power outweighs that cost.
    EXPECT_GT(elite, monster);
    // Looks at the last elite army only. The level 4 was written into the dictionary before
    // generation and has to reach every skeleton pawn.
    for (const auto& pawn : *BattleContext::EnemyArray()) {
        ASSERT_TRUE(pawn->unitArgs);
        EXPECT_EQ(pawn->unitArgs->unitName, pawn->unitName);
        if (pawn->unitName == "skeleton") {
            EXPECT_EQ(pawn->lv, 4);
        }
        if (pawn->unitName == "goblin_bomber") { EXPECT_EQ(pawn->buffList->size(), pawn->unitArgs->GetBuffList().size()); }
    }
}

TEST_F(CardsTest, DealsReplaceTheHandWithFreshCopiesAndTheRelicsReRolls) {
    Room(2, BattleRoomType::Monster);
    battle().CardRefresh(2);
    // Copies the list of shared pointers, not just a reference to the hand. The old cards stay
    // alive, so a new card cannot reuse an old address and spoil the comparison below.
    auto first = *battle().cardList;
    BattleContext::battleItemBuff->cardRefreshCount = 2;
    battle().CardRefresh(5);
    ASSERT_EQ(battle().cardList->size(), 5u);
    for (auto& card : *battle().cardList) {
        // With the relic count at 2 each dealt card must have 3 re-rolls, one more than the relic
        // gives.
        EXPECT_EQ(card->cardRefreshCount, 3);
        EXPECT_NE(card->cardData->rarity, Rarity::Legendary);
        // A copy: the table row is untouched by what the hand does with it.
        EXPECT_NE(card->cardData.get(), GameData::AllCard().at(card->cardData->cardName).get());
        if (card->cardData->cardType == BatteleCardType::Add_Pawn) {
            EXPECT_THAT(*BattleContext::MySelectList(), ::testing::Contains(card->cardData->unitName));
            EXPECT_THAT(card->cardData->description, ::testing::HasSubstr("Summons "));
        }
        for (auto& old : first) EXPECT_NE(card, old);
    }
    // The designated big units come fewer: from a deal 5 -> 4 and 8 -> 6, from AddCard 5 -> 3 and 8 -> 5.
    EXPECT_EQ(Card("card_add_pawn_common", "rock_golem")->cardData->num, 3);
    EXPECT_EQ(Card("card_add_pawn_rare", "demon_brute")->cardData->num, 5);
    // The footman is not one of the reduced units, so its 8 stays 8. The last argument becomes the
    // card's re-roll count, and the description is filled in with the final number and the unit's
    // name.
    auto footmen = Card("card_add_pawn_rare", "footman", 4);
    EXPECT_EQ(footmen->cardData->num, 8);
    EXPECT_EQ(footmen->cardRefreshCount, 4);
    EXPECT_EQ(footmen->cardData->description, "Summons 8 Footman");
    Room(2, BattleRoomType::Monster, {"rock_golem"});
    // With rock_golem as the only own unit, a Rare add-pawn card has to name it, and its 8 shrinks
    // to 6. The card type is random, so 40 draws are made and other types are passed over.
    for (int i = 0; i < 40; ++i) {
        auto card = battle().GenerateNewCard(Rarity::Rare, nullptr);
        if (card->cardType == BatteleCardType::Add_Pawn) { EXPECT_EQ(card->num, 6); }
    }
}

TEST_F(CardsTest, AReRollSpendsOneReRollAndNeverGivesBackTheSameCard) {
    Room(2, BattleRoomType::Monster);
    for (int i = 0; i < 60; ++i) {
        auto card = Card("card_add_pawn_common", "footman", 1);
        // The re-roll swaps the data inside the same BattleCardArgs, so whoever holds the card
        // sees the new face without fetching it from the hand again.
        BattleCardArgs* slot = card.get();
        battle().OnRefreshCard(card);
        EXPECT_EQ(card->cardRefreshCount, 0);
        EXPECT_EQ(battle().cardList->front().get(), slot);  // replaced in its slot
        const CardData& now = *card->cardData;
        // For an add-pawn card "the same" means the same unit: another add-pawn card may come back
        // if it names somebody else.
        if (now.cardType == BatteleCardType::Add_Pawn) { EXPECT_NE(now.unitName, "footman"); }
        auto copy = Card("card_copy_epic", "", 1);
        battle().OnRefreshCard(copy);
        // For a copy card the whole type is barred, so a copy card of another rarity must not come
        // back either.
        EXPECT_NE(copy->cardData->cardType, BatteleCardType::Copy);
    }
    // At 0 re-rolls a card keeps its face and the count stays at 0.
    auto spent = Card("card_copy_common", "", 0);
    auto face = spent->cardData;
    battle().OnRefreshCard(spent);
    EXPECT_EQ(spent->cardRefreshCount, 0);
    // This compares pointers, so it holds only if the very same data object was kept, not an equal
    // one drawn anew.
    EXPECT_EQ(spent->cardData, face);
    // A card no longer in the hand spends its re-roll but is not redrawn.
    auto gone = Card("card_copy_common", "", 2);
    battle().cardList->clear();
    face = gone->cardData;
    battle().OnRefreshCard(gone);
    EXPECT_EQ(gone->cardRefreshCount, 1);
    EXPECT_EQ(gone->cardData, face);
}

TEST_F(CardsTest, AReRolledAddPawnCardWithNoOtherUnitKeepsTheOldCard) {
    Room(2, BattleRoomType::Monster, {"footman"});
    for (int i = 0; i < 60; ++i) {
        auto card = Card("card_add_pawn_common", "footman", 1);
        battle().OnRefreshCard(card);
        // With one own unit there is nobody else to name, so an add-pawn result must still be the
        // footman; a draw of another card type is also allowed.
        if (card->cardData->cardType == BatteleCardType::Add_Pawn) { EXPECT_EQ(card->cardData->unitName, "footman"); }
        // What the table draw gives without the guard: an add-pawn card for nobody.
        auto old = Card("card_add_pawn_common", "footman", 1);
        // The old card rules out its own unit. Footman is the only one, so no name is left, and
        // OnRefreshCard has to keep such a card out of the hand.
        auto raw = battle().GenerateNewCard(Rarity::Common, old->cardData.get());
        if (raw && raw->cardType == BatteleCardType::Add_Pawn) { EXPECT_TRUE(raw->unitName.empty()); }
    }
}

class TutHeard : public engine::Component {
public:
    std::vector<TutType> heard;
    // A trigger without args is stored as None, so the list keeps one entry for every event.
    void On(TutTriggerArgs* args) { heard.push_back(args ? args->tutType : TutType::None); }
};

TEST_F(CardsTest, PlayingCardsAddsCopiesRanksUpAndBuffsThePawnsInTheArea) {
    Room(2, BattleRoomType::Monster, {"footman", "bowman"});
    auto& tut = engine::GameObject::Create("Tut").AddComponent<TutHeard>();
    EventManager::StartListening<TutTriggerArgs>(TutEvents::EVENT_ON_TUT_TRIGGER, &tut, &TutHeard::On);
    PawnUnit* a = Own("footman", {0, -2, 0});
    PawnUnit* b = Own("bowman", {1, -2, 0}, 4);
    battle().cardList = std::make_shared<CardHand>();
    // The order matters: the cards are played from first to last, and the TutType expected at the
    // end follows from how many remain in the hand.
    for (const char* name : {"card_copy_epic", "card_add_pawn_common", "card_rank_up_common", "card_add_buff_common"})
        battle().AddCard(name, "bowman", 1);
    // A copy of the list, because each UseCard takes its card out of the hand and would shift the
    // indexes.
    auto hand = *battle().cardList;
    // A Ref turns false when its pawn is destroyed, which a raw pointer cannot show. After the
    // rank-up, a must no longer be read.
    engine::Ref<PawnUnit> refA = a, refB = b;

    battle().UseCard(hand[0], {0, -2, 0}, {a, b});  // two copies of each
    testsupport::RunFrames(5);
    // The original and its two copies make 3; the copies keep the stage, so the bowmen are counted
    // at stage 4.
    EXPECT_EQ(OwnPawnsOf("footman", 1), 3);
    EXPECT_EQ(OwnPawnsOf("bowman", 4), 3);
    battle().UseCard(hand[1], {0, 2, 0}, {});  // five bowmen, 20 ms apart, level 1 and stage 1
    // Five pawns 20 ms apart are all out after about a tenth of a second; 30 frames are half a
    // second.
    testsupport::RunFrames(30);
    EXPECT_EQ(OwnPawnsOf("bowman", 1), 5);
    for (auto& p : field().MyUnits)
        if (PawnUnit* pawn = p.get(); pawn && pawn->data->stage == 1 && pawn->data->unitName == "bowman") {
            // The pawns are scattered around the drop point, whose x is 0, by at most 0.3 to each
            // side. Stage 1 tells these bowmen from the stage-4 ones.
            EXPECT_LE(std::fabs(pawn->transform().position().x), 0.3f + 1e-5f);
            EXPECT_EQ(pawn->data->lv, 1);
        }
    battle().UseCard(hand[2], {0, -2, 0}, {a, b});  // the footman to stage 2, the stage-4 bowman unchanged
    testsupport::RunFrames(3);
    // Ranking up removes the old pawn and puts a stage-2 one in its place, while the bowman at
    // stage 4 remains the same object.
    EXPECT_FALSE(refA);
    EXPECT_TRUE(refB);
    EXPECT_EQ(OwnPawnsOf("footman", 2), 1);
    EXPECT_EQ(OwnPawnsOf("bowman", 4), 3);
    size_t buffs = b->data->buffList->size();
    // The null entry stands for a pawn that is no longer there: it must be passed over, and the
    // bowman must still get exactly one buff.
    battle().UseCard(hand[3], {0, -2, 0}, {b, nullptr});
    testsupport::RunFrames(3);
    ASSERT_EQ(b->data->buffList->size(), buffs + 1);
    EXPECT_EQ(b->data->buffList->back()->buffName, BattleSystem::kAddBuffName);
    EXPECT_TRUE(battle().cardList->empty());
    // Four cards leave 3, 2, 1 and 0 after each play, which gives None, Tut3, Tut4 and Tut5 in
    // turn.
    EXPECT_THAT(tut.heard, ::testing::ElementsAre(TutType::None, TutType::Tut3, TutType::Tut4, TutType::Tut5));
    // Hand sizes 3 and more give no step.
    battle().cardList = std::make_shared<CardHand>();
    for (int i = 0; i < 4; ++i) battle().AddCard("card_copy_common", "", 1);
    // Playing one of four cards leaves 3, so the last trigger is None again. The empty pawn list
    // gives the copy card nothing to copy.
    battle().UseCard(battle().cardList->front(), {0, 0, 0}, {});
    testsupport::RunFrames(1);
    EXPECT_EQ(tut.heard.back(), TutType::None);
    EventManager::StopListening<TutTriggerArgs>(TutEvents::EVENT_ON_TUT_TRIGGER, &tut, &TutHeard::On);
}

}  // namespace
