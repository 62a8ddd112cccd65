// The tutorial through the whole game: a first start plays the tutorial battle, each step shows once with its
// flag on disk from its start, the mask lets only the lifted control take a touch, and a game closed in the
// middle goes on from the saved flags.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/autoplay/layout_check.h"
#include "app/autoplay/screen.h"
#include "battle/context/battle_context.h"
#include "battle/run/battle_system.h"
#include "battle_ui/cards/card_ui.h"
#include "battle_ui/cards/ui_battle_select.h"
#include "battle_ui/main/ui_battle_main.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/locale/localization.h"
#include "core/rules/growth_formula.h"
#include "core/save/user_data_storage.h"
#include "core/save/user_save_data.h"
#include "core/save/user_tut_data.h"
#include "core/save/user_unit_data.h"
#include "engine/core/rect_transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "lobby/awards/award_system.h"
#include "lobby/awards/ui_award.h"
#include "lobby/cards/card_views.h"
#include "lobby/cards/ui_card.h"
#include "meta/items/item_system.h"
#include "tests/startup/game_scene_fixture.h"
#include "tests/support/log_recorder.h"
#include "tests/support/ui_driver.h"
#include "tutorial/tut_system.h"
#include "ui/shell/ui_main.h"

namespace {

using gametest::GameSceneTest;

engine::Vec2 Centre(const engine::GameObject& go) {
    engine::Vec3 c[4];
    go.rectTransform()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

/// The object that takes a touch at `point`: the front-most graphic under it.
engine::GameObject* FrontMost(engine::Vec2 point) {
    auto hits = engine::UISystem::RaycastAll(point);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool Within(const engine::GameObject* hit, const engine::GameObject& control) {
    return hit && (hit == &control || hit->transform().IsChildOf(&control.transform()));
}

/// The tutorial flags as the file on disk holds them.
nlohmann::json FlagsOnDisk() {
    auto text = UserDataStorage::ReadUserData();
    if (!text) return {};
    return nlohmann::json::parse(*text, nullptr, false).value("userTut", nlohmann::json::object());
}

TutSystem& Tut() { return *TutSystem::Instance(); }

UIBattleSelect& Bar() { return *UIBattleMain::Instance()->uiBattleSelect; }

void Trigger(TutType type) {
    TutTriggerArgs args(type);
    EventManager::TriggerEvent(TutEvents::EVENT_ON_TUT_TRIGGER, &args);
}

class TutorialTest : public GameSceneTest {
protected:
    /// Runs a fresh game until the tutorial lifts the confirm button of the campfire's cards.
    void RunToTheCardHighlight() {
        FreshSave();
        RunStartUp();
        ASSERT_TRUE(InState(GameStates::Pause));
        ASSERT_EQ(BattleContext::BattleRoomMax, 8);
        ASSERT_TRUE(testsupport::RunUntil([] { return Tut().IsMaskShown(); }, 1200, "the card highlight"));
    }

    /// Closes the game and starts it again on the same save folder.
    void Restart() {
        engine::ResetEngine();
        engine::Prefs::Reload();
        game::RegisterGameScene();
        RunStartUp();
    }

    static int HandSize() {
        int n = 0;
        for (engine::Transform* child : Bar().selectControl->children())
            if (child->gameObject().activeSelf() && child->gameObject().GetComponent<CardUI>()) ++n;
        return n;
    }

    /// Plays the first card of the hand the way a release on the field does.
    static void PlayFirstCard() {
        for (engine::Transform* child : Bar().selectControl->children())
            if (CardUI* view = child->gameObject().GetComponent<CardUI>(); view && child->gameObject().activeSelf()) {
                view->Use({0, -3, 0}, {});
                return;
            }
        FAIL() << "no card in the hand";
    }
};

TEST_F(TutorialTest, AFirstStartPlaysEachBattleStepOnceWithItsFlagOnDiskFromItsStart) {
    RunToTheCardHighlight();
    EXPECT_TRUE(Tut().isTutBattle);
    EXPECT_EQ(FlagsOnDisk().value("selectCard", false), true);
    EXPECT_EQ(FlagsOnDisk().value("tut2", true), false);

    // Only the lifted confirm button takes a touch; the offered cards under the mask do not.
    engine::GameObject& confirm = *Bar().selectBtnTrans;
    EXPECT_TRUE(Within(FrontMost(Centre(confirm)), confirm));
    engine::GameObject& card = Bar().refreshCardControl->GetChild(0)->gameObject();
    EXPECT_EQ(FrontMost(Centre(card)), Tut().mask.get());
    ASSERT_TRUE(Tut().tuthHand->activeSelf());

    // Tapping it confirms the cards (its own action) and ends the highlight; the drag hand follows.
    engine::Input::InjectClick(Centre(confirm));
    ASSERT_TRUE(testsupport::RunUntil([] { return BattleSystem::Instance()->GetState() == BattleState::Select; }, 60,
                                      "the card phase"));
    EXPECT_FALSE(Tut().IsMaskShown());
    EXPECT_EQ(FlagsOnDisk().value("tut2", false), true);
    ASSERT_TRUE(testsupport::RunUntil([] { return Tut().tuthHand->activeSelf(); }, 120, "the drag hand"));

    for (const char* flag : {"tut3", "tut4"}) {
        ASSERT_TRUE(testsupport::RunUntil([] { return HandSize() > 0; }, 120, "the hand shown"));
        PlayFirstCard();
        // The card's pawns arrive one after another; the step comes once the card has done its work.
        ASSERT_TRUE(testsupport::RunUntil([flag] { return FlagsOnDisk().value(flag, false); }, 120, flag));
        testsupport::RunFrames(12);
        EXPECT_TRUE(Tut().tuthHand->activeSelf()) << flag;
    }
    PlayFirstCard();
    ASSERT_TRUE(testsupport::RunUntil([] { return BattleSystem::Instance()->GetState() == BattleState::SelectDoor; },
                                      120, "the door choice"));
    EXPECT_FALSE(Tut().tuthHand->activeSelf());
    EXPECT_EQ(FlagsOnDisk().value("selectLevel", false), true);

    // Raised again, a finished step shows nothing and writes nothing; neither do the steps nobody handles.
    testsupport::LogRecorder log;
    for (TutType type : {TutType::Tut2, TutType::Tut3, TutType::Tut4, TutType::SelectCard, TutType::SelectLevel,
                         TutType::Tut5, TutType::Tut6, TutType::Tut8, TutType::None}) {
        Trigger(type);
        testsupport::RunFrames(100);
        EXPECT_FALSE(Tut().tuthHand->activeSelf()) << static_cast<int>(type);
        EXPECT_FALSE(Tut().IsMaskShown()) << static_cast<int>(type);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "save written"), 0);
    const nlohmann::json flags = FlagsOnDisk();
    for (const char* unset : {"tut1", "tut5", "tut6", "tut7", "tut8"})
        EXPECT_EQ(flags.value(unset, true), false) << unset;
}

// The hand points at a control by its top edge: the label of the button it lifts and the face of the card it
// drags stay in view (the layout check finds nothing of the hand over them).
TEST_F(TutorialTest, TheHandLeavesTheLabelsOfWhatItPointsAtInView) {
    auto handFindings = [] {
        std::vector<std::string> out;
        autoplay::Screen screen;
        if (!screen.shownObject()) return out;
        for (const autoplay::LayoutIssue& issue : autoplay::CheckLayout(*screen.shownObject(), "Tutorial", false))
            if ((issue.path + issue.problem).find("TutHand") != std::string::npos)
                out.push_back(issue.path + ": " + issue.problem);
        return out;
    };
    RunToTheCardHighlight();
    testsupport::RunFrames(60);  // the tap's press and ring at their largest on the way
    EXPECT_TRUE(handFindings().empty()) << handFindings().front();
    engine::Input::InjectClick(Centre(*Bar().selectBtnTrans));
    ASSERT_TRUE(testsupport::RunUntil([] { return Tut().tuthHand->activeSelf(); }, 180, "the drag hand"));
    testsupport::RunFrames(10);  // resting on the card before it travels
    EXPECT_TRUE(handFindings().empty()) << handFindings().front();
}

TEST_F(TutorialTest, CardsConfirmedBeforeTheHighlightComesLeaveNoMaskBehind) {
    FreshSave();
    RunStartUp();
    // The cards are offered and the highlight waits for its time, while the confirm button already takes taps.
    ASSERT_TRUE(testsupport::RunUntil(
        [] {
            return Tut().IsGuidePending() && Bar().selectBtnTrans->activeInHierarchy() &&
                   Bar().selectBtnBtn->IsInteractable();
        },
        1200, "the confirm button takes taps"));
    engine::Input::InjectClick(Centre(*Bar().selectBtnTrans));
    ASSERT_TRUE(testsupport::RunUntil([] { return BattleSystem::Instance()->GetState() == BattleState::Select; }, 60,
                                      "the card phase"));
    // The highlight's time passes: it has nothing left to point at, and the card phase's drag hand comes.
    testsupport::RunFrames(120);
    EXPECT_FALSE(Tut().IsMaskShown());
    EXPECT_TRUE(Tut().tuthHand->activeSelf());
    engine::GameObject* hit = FrontMost(Centre(Bar().selectControl->GetChild(0)->gameObject()));
    EXPECT_TRUE(hit && hit->transform().IsChildOf(&Bar().selectControl->transform()))
        << "the hand of cards takes drags";
}

TEST_F(TutorialTest, AGameClosedBeforeTheFirstStepPlaysTheTutorialBattleAgain) {
    FreshSave();
    RunStartUp();
    ASSERT_TRUE(InState(GameStates::Pause));
    ASSERT_FALSE(UserDataStorage::ReadUserData().has_value()) << "nothing is written before the first step";
    Restart();
    EXPECT_TRUE(InState(GameStates::Pause));
    EXPECT_EQ(BattleContext::BattleRoomMax, 8);
}

TEST_F(TutorialTest, AGameClosedInTheBattleGoesHomeAndTheCardStepStillComesAndRunsToItsEnd) {
    RunToTheCardHighlight();
    Restart();
    ASSERT_TRUE(InState(GameStates::Home));
    EXPECT_FALSE(Tut().isTutBattle);
    EXPECT_FALSE(Tut().IsMaskShown());

    // The battle steps not shown yet never come outside the tutorial battle.
    testsupport::LogRecorder log;
    for (TutType type : {TutType::Tut2, TutType::Tut3, TutType::Tut4, TutType::SelectLevel}) Trigger(type);
    testsupport::RunFrames(60);
    EXPECT_FALSE(Tut().tuthHand->activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "save written"), 0);

    // The new unit's step does, once its unit is owned (the unlock page's flight starts it): the footer's card
    // tab is lifted and is the only control that takes a touch.
    (*GameData::userData->userUnit->unitDict)["spearman"] = std::make_shared<UserUnit>("spearman", 1);
    const int cost = GrowthFormula::GetCostByLevel(GameData::AllUnit().at("spearman")->costUpgrade, 1);
    ItemSystem::Instance()->GainItem(ItemNames::COIN, cost);
    Trigger(TutType::Tut7);
    EXPECT_EQ(FlagsOnDisk().value("tut7", false), true);
    ASSERT_TRUE(testsupport::RunUntil([] { return Tut().IsMaskShown(); }, 60, "the card tab lifted"));
    engine::Transform* tab = FindTutTarget(TutSystem::kFooterName, TutSystem::kFooterCardTab);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(Within(FrontMost(Centre(tab->gameObject())), tab->gameObject()));
    engine::Transform* play = FindTutTarget(TutSystem::kLobbyName, "BtnPlay");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(FrontMost(Centre(play->gameObject())), Tut().mask.get());
    EXPECT_TRUE(Tut().textObj->activeSelf());

    // On the card page it lifts the new unit's card, then the detail's Upgrade with its text, then Equip; each
    // is tapped where it is, the only thing a tap reaches.
    auto tapLifted = [](const char* what) {
        EXPECT_TRUE(Tut().IsMaskShown()) << what;
        engine::GameObject& target = Tut().target->gameObject();
        EXPECT_TRUE(Within(FrontMost(Centre(target)), target)) << what;
        engine::Input::InjectClick(Centre(target));
    };
    engine::Input::InjectClick(Centre(tab->gameObject()));
    ASSERT_TRUE(testsupport::RunUntil(
        [] { return Tut().IsMaskShown() && Tut().target && Tut().target->gameObject().GetComponent<CardViewSlot>(); },
        60, "the new card lifted"));
    EXPECT_EQ(Tut().target->gameObject().GetComponent<CardViewSlot>()->cardSlotArgs.unitName, "spearman");
    EXPECT_EQ(tab->gameObject().GetComponent<engine::Canvas>(), nullptr) << "the tab is back among the others";
    tapLifted("the card");
    ASSERT_TRUE(testsupport::RunUntil(
        [] { return Tut().IsMaskShown() && Tut().target && Tut().target->gameObject().name() == "BtnUpgrade"; }, 60,
        "Upgrade lifted"));
    EXPECT_EQ(Tut().text->text(), Localization::Get(TutTexts::TEXT_2));
    tapLifted("Upgrade");
    ASSERT_TRUE(testsupport::RunUntil(
        [] { return Tut().IsMaskShown() && Tut().target && Tut().target->gameObject().name() == "BtnEquip"; }, 60,
        "Equip lifted"));
    EXPECT_EQ(GameData::userData->userUnit->unitDict->at("spearman")->level, 2) << "the lifted Upgrade levelled it";
    tapLifted("Equip");
    testsupport::RunFrames(10);

    // The step is over: no mask, hand or text; the card page waits in equip mode for a team slot.
    EXPECT_FALSE(Tut().IsMaskShown());
    EXPECT_FALSE(Tut().tuthHand->activeSelf());
    EXPECT_FALSE(Tut().textObj->activeSelf());
    auto* cards = engine::World::Get().FindObjectOfType<UICard>();
    ASSERT_NE(cards, nullptr);
    EXPECT_TRUE(cards->mask->activeInHierarchy());
    engine::GameObject& slot = cards->containerSelect->GetChild(2)->gameObject();
    engine::Input::InjectClick(Centre(slot));
    testsupport::RunFrames(5);
    EXPECT_EQ(GameData::userData->userUnit->selectList->at(2), "spearman");

    // After another restart the step is over for good.
    Restart();
    Trigger(TutType::Tut7);
    testsupport::RunFrames(60);
    EXPECT_FALSE(Tut().IsMaskShown());
}

TEST_F(TutorialTest, TheChainsNoStepStartsGuideThroughTheControlsTheyName) {
    RunStartUp();
    ASSERT_TRUE(InState(GameStates::Home));
    // The leaderboard chain: the footer's tab with its text, then on the page that opens its lead tab.
    Tut().OnTut6();
    ASSERT_TRUE(testsupport::RunUntil([] { return Tut().IsMaskShown(); }, 30, "the leaderboard tab lifted"));
    engine::Transform* tab = FindTutTarget(TutSystem::kFooterName, TutSystem::kFooterLeaderboardTab);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(Tut().target.get(), tab);
    EXPECT_EQ(Tut().text->text(), Localization::Get(TutTexts::TEXT_4));
    engine::Input::InjectClick(Centre(tab->gameObject()));
    ASSERT_TRUE(testsupport::RunUntil(
        [] { return Tut().IsMaskShown() && Tut().target && Tut().target->gameObject().name() == "TabLead"; }, 60,
        "the lead tab lifted"));
    EXPECT_EQ(Tut().text->text(), Localization::Get(TutTexts::TEXT_5));
    engine::GameObject& lead = Tut().target->gameObject();
    EXPECT_TRUE(Within(FrontMost(Centre(lead)), lead));
    engine::Input::InjectClick(Centre(lead));
    testsupport::RunFrames(5);
    EXPECT_FALSE(Tut().IsMaskShown());
    EXPECT_FALSE(Tut().textObj->activeSelf());

    // The card pack chain: a tap hand below the lobby's big card button, no mask; its tap ends it.
    testsupport::Tap("UI/LayerBars/UIFooter/GroupTab/Tab_Lobby");
    testsupport::RunFrames(30);
    Tut().OnTut5End();
    testsupport::RunFrames(89);
    EXPECT_FALSE(Tut().tuthHand->activeSelf()) << "1.5 s first";
    testsupport::RunFrames(2);
    ASSERT_TRUE(Tut().tuthHand->activeSelf());
    EXPECT_FALSE(Tut().IsMaskShown());
    engine::Transform* bigCard = FindTutTarget(TutSystem::kLobbyName, TutSystem::kLobbyBigCard);
    ASSERT_NE(bigCard, nullptr);
    EXPECT_EQ(Tut().target.get(), bigCard);
    engine::Input::InjectClick(Centre(bigCard->gameObject()));
    testsupport::RunFrames(2);
    EXPECT_FALSE(Tut().tuthHand->activeSelf());
    EXPECT_FALSE(Tut().textObj->activeSelf());
}

// The award chain starts over the award page, which hides the bars: it closes the page first, so the card tab
// it lifts is there to tap; then a card at the top of the card list, then
// the close of that card's detail.
TEST_F(TutorialTest, TheAwardChainClosesTheAwardPageThenGuidesToACardAndBack) {
    RunStartUp();
    ASSERT_TRUE(InState(GameStates::Home));
    AwardSystem::Instance()->Open();
    testsupport::RunFrames(30);
    auto* awards = engine::World::Get().FindObjectOfType<UIAward>();
    ASSERT_TRUE(awards && awards->gameObject().activeInHierarchy());
    ASSERT_EQ(FindTutTarget(TutSystem::kFooterName, TutSystem::kFooterCardTab), nullptr) << "the bars are hidden";

    Tut().OnTut8();
    testsupport::RunFrames(1);
    EXPECT_FALSE(awards->gameObject().activeInHierarchy());
    ASSERT_TRUE(testsupport::RunUntil([] { return Tut().IsMaskShown(); }, 30, "the card tab lifted"));
    engine::Transform* tab = FindTutTarget(TutSystem::kFooterName, TutSystem::kFooterCardTab);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(Tut().target.get(), tab);
    EXPECT_EQ(Tut().text->text(), Localization::Get(TutTexts::TEXT_6));
    EXPECT_TRUE(Within(FrontMost(Centre(tab->gameObject())), tab->gameObject()));

    // On the card page, with its list at the top, the second card of the list is lifted.
    engine::Input::InjectClick(Centre(tab->gameObject()));
    ASSERT_TRUE(testsupport::RunUntil(
        [] { return Tut().IsMaskShown() && Tut().target && Tut().target->gameObject().GetComponent<CardViewSlot>(); },
        60, "a card lifted"));
    auto* cards = engine::World::Get().FindObjectOfType<UICard>();
    ASSERT_NE(cards, nullptr);
    EXPECT_FLOAT_EQ(cards->scrollRect->verticalNormalizedPosition(), 1);
    engine::Transform* list = FindTutTarget(TutSystem::kCardPageName, TutSystem::kCardList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Tut().target.get(), list->GetChild(1));
    EXPECT_FALSE(Tut().textObj->activeSelf()) << "the card has no text";
    engine::GameObject& card = Tut().target->gameObject();
    EXPECT_TRUE(Within(FrontMost(Centre(card)), card));

    // Its detail opens; the close is lifted, the hand 100 above its top edge, and its tap ends the guidance.
    engine::Input::InjectClick(Centre(card));
    ASSERT_TRUE(testsupport::RunUntil(
        [] { return Tut().IsMaskShown() && Tut().target && Tut().target->gameObject().name() == "BtnClose"; }, 60,
        "the detail's close lifted"));
    engine::GameObject& close = Tut().target->gameObject();
    EXPECT_TRUE(Within(FrontMost(Centre(close)), close));
    engine::Input::InjectClick(Centre(close));
    testsupport::RunFrames(5);
    EXPECT_FALSE(Tut().IsMaskShown());
    EXPECT_FALSE(Tut().tuthHand->activeSelf());
    EXPECT_FALSE(FindTutTarget(TutSystem::kCardPageName, "CardViewInfo")) << "the detail closed";
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(TutorialTest, TheFifthPressOfTheSkipControlEndsTheGuidance) {
    RunStartUp();
    ASSERT_TRUE(InState(GameStates::Home));
    Trigger(TutType::Tut7);
    ASSERT_TRUE(testsupport::RunUntil([] { return Tut().IsMaskShown(); }, 60, "the card tab lifted"));
    for (int i = 0; i < TutSystem::kSkipPresses - 1; ++i) Tut().OnKasi();
    EXPECT_TRUE(Tut().IsMaskShown());
    Tut().OnKasi();
    EXPECT_FALSE(Tut().IsMaskShown());
    EXPECT_FALSE(Tut().tuthHand->activeSelf());
    EXPECT_EQ(Tut().maxCount, 0);
}

}  // namespace
