// A campfire's cards played the way a player plays them: the chest's cards arrive, the confirm button is
// tapped, each card is dragged onto the own pawns, and the emptied hand opens the door choice. And the
// sandbox, where the drag input is on from the start.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/context/battle_context.h"
#include "battle_ui/input/sandbox_system.h"
#include "engine/ui/button.h"
#include "tests/battle_ui/battle_ui_fixture.h"

namespace {

using battleuitest::BattleUITest;

class CardRunTest : public BattleUITest {
protected:
    int StageSum() {
        int sum = 0;
        for (auto& ref : field().MyUnits)
            if (PawnUnit* p = ref.get(); p && p->IsLiving() && p->data) sum += p->data->stage;
        return sum;
    }
    /// The own pawn whose circle of `radius` around it covers the most own pawns.
    engine::Vec3 BusiestSpot(float radius) {
        engine::Vec3 best{0, -2, 0};
        size_t most = 0;
        for (auto& a : field().MyUnits) {
            PawnUnit* pa = a.get();
            if (!pa || !pa->IsLiving()) continue;
            size_t n = 0;
            for (auto& b : field().MyUnits)
                if (PawnUnit* pb = b.get();
                    pb && pb->IsLiving() &&
                    (pb->transform().position() - pa->transform().position()).magnitude() < radius)
                    ++n;
            // Only spots the finger can reach above the hand.
            if (n > most && FingerFor(pa->transform().position()).y > input->cardUIBoundaryY + 20) {
                most = n;
                best = pa->transform().position();
            }
        }
        return best;
    }
};

TEST_F(CardRunTest, EveryCardOfTheCampfireIsPlayedByDraggingItAndThePawnsChangeAsTheCardsSay) {
    battle().OnLoadingBattle();
    ASSERT_TRUE(testsupport::RunUntil([&] { return battle().GetState() == BattleState::Ready; }, 300, "room 1"));
    // The campfire's chest brings one card of each kind.
    battle().cardList->clear();
    for (const char* name : {"card_add_pawn_common", "card_copy_common", "card_rank_up_common", "card_add_buff_common"})
        battle().AddCard(name, "footman", 0);
    ASSERT_TRUE(testsupport::RunUntil([&] { return bar->selectBtnBtn->IsInteractable(); }, 900, "the confirm button"));
    EXPECT_EQ(bar->refreshCardControl->children().size(), 4u);
    testsupport::TapAt(testsupport::ScreenCenterOf(*bar->selectBtnTrans));
    ASSERT_EQ(battle().GetState(), BattleState::Select);
    ASSERT_TRUE(testsupport::RunUntil([&] { return input->skillIndicatorTemplate != nullptr; }, 30, "the drag input"));
    testsupport::RunFrames(40);
    ASSERT_EQ(HandViews().size(), 4u);

    while (!HandViews().empty()) {
        CardUI* view = HandViews().front();
        std::shared_ptr<CardData> card = view->cardData->cardData;
        SCOPED_TRACE(card->cardName);
        const int count = OwnCount(), stages = StageSum();
        const size_t hand = battle().cardList->size();
        engine::Vec2 from = CentreOf(*view), to = FingerFor(BusiestSpot(card->effectRadius));
        Down(from);
        Move({from.x, (from.y + to.y) / 2});
        MoveAndRest(to);
        ASSERT_NE(Indicator(), nullptr);
        std::vector<PawnUnit*> inRange = Indicator()->LivePawns();
        ASSERT_FALSE(inRange.empty());
        Up(to);
        testsupport::RunFrames(20);  // the summons come 20 ms apart
        EXPECT_EQ(battle().cardList->size(), hand - 1);
        switch (card->cardType) {
            case BatteleCardType::Add_Pawn:
                EXPECT_EQ(OwnCount(), count + static_cast<int>(card->num));
                break;
            case BatteleCardType::Copy:
                EXPECT_EQ(OwnCount(), count + static_cast<int>(card->num) * static_cast<int>(inRange.size()));
                break;
            case BatteleCardType::Rank_Up:
                EXPECT_EQ(OwnCount(), count);
                EXPECT_EQ(StageSum(), stages + static_cast<int>(inRange.size()));  // all were below stage 4
                break;
            case BatteleCardType::Add_Buff: {
                EXPECT_EQ(OwnCount(), count);
                for (PawnUnit* pawn : inRange) {
                    const auto& buffs = *pawn->data->buffList;
                    EXPECT_TRUE(std::any_of(buffs.begin(), buffs.end(), [](const auto& b) {
                        return b && b->buffName == BattleSystem::kAddBuffName;
                    }));
                }
                break;
            }
        }
    }
    // The emptied hand moves the battle on to the doors.
    EXPECT_EQ(battle().GetState(), BattleState::SelectDoor);
    EXPECT_FALSE(bar->selectControl->gameObject().activeSelf());
    EXPECT_FALSE(input->handlersHooked());
}

TEST_F(CardRunTest, TheSandboxStartsTheDragInputOnItsOwnAndKeepsItOn) {
    engine::Object::Destroy(input->gameObject());
    testsupport::RunFrames(1);
    BattleContext::isSandBox = true;
    engine::GameObject::Create("SandBox").AddComponent<SandBoxSystem>();
    testsupport::RunFrames(3);
    BattleInputControl* sandboxInput = BattleInputControl::Instance();
    ASSERT_NE(sandboxInput, nullptr);
    EXPECT_EQ(sandboxInput->gameObject().name(), BattleInputControl::kChildName);
    EXPECT_TRUE(sandboxInput->handlersHooked());
    ASSERT_NE(sandboxInput->skillIndicatorTemplate, nullptr);
    input = sandboxInput;

    Hand({"card_copy_common"});
    DragFirstCardTo({900, 1500});
    EXPECT_TRUE(battle().cardList->empty());
    EXPECT_TRUE(bar->selectControl->gameObject().activeSelf());  // the sandbox keeps its row
    EXPECT_TRUE(input->handlersHooked());
}

}  // namespace
