// The battle screen's card bar and drag input over a bare battle: the battle arena, a screen canvas with the
// battle page on it, the camera at its card-choice framing, and the drag input on the finger events.
// Fingers are driven through the engine's input queue, one frame per event, as a player's would be.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/camera/camera_control.h"
#include "battle_ui/cards/card_ui.h"
#include "battle_ui/cards/ui_battle_select.h"
#include "battle_ui/indicator/skill_indicator.h"
#include "battle_ui/input/battle_input_control.h"
#include "battle_ui/input/game_input_actions.h"
#include "battle_ui/input/ui_battle_input_tag.h"
#include "battle_ui/main/ui_battle_main.h"
#include "battle_ui/register.h"
#include "core/flow/game.h"
#include "core/locale/localization.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/input/finger.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "tests/support/harness.h"
#include "engine/ui/canvas_scaler.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/ui_driver.h"
#include "ui/shell/ui_main.h"

namespace battleuitest {

class BattleUITest : public battletest::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        battle_ui::RegisterTemplates();
        engine::RunSync(Localization::Load("en"));
        auto& ui = testsupport::MakeScreenCanvas();
        engine::GameObject* page =
            engine::Instantiate(UIMain::ModeSubPageAddress(UIMain::kBattleMode, Game::kSceneName), &ui.transform());
        ASSERT_NE(page, nullptr);
        main = page->GetComponent<UIBattleMain>();
        bar = main->uiBattleSelect.get();
        engine::Fingers::Enable();
        input = &engine::GameObject::Create("InputControl").AddComponent<BattleInputControl>();
        input->Init();
        CameraControl::Ensure().SelectCamera();
        testsupport::RunFrames(2);  // the page starts listening
    }

    /// Puts `cardNames` (add-pawn cards summon `unit`) into the battle's hand with `refreshes` re-rolls each
    /// and rebuilds the hand row from it.
    void Hand(const std::vector<std::string>& cardNames, int refreshes = 0, const std::string& unit = "footman") {
        battle().cardList->clear();
        for (const auto& name : cardNames) battle().AddCard(name, unit, refreshes);
        bar->Refresh(battle().cardList);
        testsupport::RunFrames(30);
    }
    /// The card phase: the battle's Select state (which switches the drag input on). It follows a room the
    /// party stands in: with no own pawn on the field one stands by in a corner far from the tests' spots.
    void CardPhase() {
        if (OwnCount() == 0) Own("footman", kStandBy);
        battle().fsm.ChangeState(BattleState::Select);
        testsupport::RunFrames(3);
    }

    /// The card views of the hand row, active ones only, in child order.
    std::vector<CardUI*> HandViews() const {
        std::vector<CardUI*> out;
        for (engine::Transform* c : bar->selectControl->children())
            if (c->gameObject().activeSelf())
                if (CardUI* v = c->gameObject().GetComponent<CardUI>()) out.push_back(v);
        return out;
    }
    engine::Vec2 CentreOf(const CardUI& view) const { return testsupport::ScreenCenterOf(view.gameObject()); }
    /// The finger's screen point that puts the indicator's centre on `world`.
    static engine::Vec2 FingerFor(engine::Vec3 world) {
        engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world - engine::Vec3{0, 1.5f, 0});
        return {s.x, s.y};
    }

    // One finger event per frame.
    void Down(engine::Vec2 p, int finger = 0) {
        engine::Input::InjectFingerDown(finger, p);
        testsupport::RunFrames(1);
    }
    void Move(engine::Vec2 p, int finger = 0) {
        engine::Input::InjectFingerMove(finger, p);
        testsupport::RunFrames(1);
    }
    void Up(engine::Vec2 p, int finger = 0) {
        engine::Input::InjectFingerUp(finger, p);
        testsupport::RunFrames(1);
    }
    /// Moves to `p` and rests there a few frames, so the physics reports what lies under the indicator.
    void MoveAndRest(engine::Vec2 p, int finger = 0) {
        Move(p, finger);
        Move(p + engine::Vec2{1, 0}, finger);
        testsupport::RunFrames(3);
        Move(p, finger);
    }
    /// A whole drag of the first card of the hand to the finger point `to`.
    void DragFirstCardTo(engine::Vec2 to) {
        std::vector<CardUI*> views = HandViews();
        ASSERT_FALSE(views.empty());
        engine::Vec2 from = CentreOf(*views.front());
        Down(from);
        Move({from.x, (from.y + to.y) / 2});
        MoveAndRest(to);
        Up(to);
        testsupport::RunFrames(3);
    }

    SkillIndicator* Indicator() const {
        return input->skillIndicator ? input->skillIndicator->GetComponent<SkillIndicator>() : nullptr;
    }
    int FollowerCount() const { return static_cast<int>(bar->move->children().size()); }
    int OwnCount() { return field().LivingCount(false); }

    static constexpr engine::Vec3 kStandBy{-2.6f, 4.6f, 0};
    UIBattleMain* main = nullptr;
    UIBattleSelect* bar = nullptr;
    BattleInputControl* input = nullptr;
};

}  // namespace battleuitest
