/*
 * Shows a button over each door on offer, keeps it there while the camera moves, and turns a tap
 * into the battle's room choice. ShowRoutine sets placed_ after its delay, while Init and Hide
 * clear it, and LateUpdate moves the buttons only while it is set. The offered doors are not
 * stored here: every step reads them again from BattleContext, and the positions come from the
 * map's door components. A tap runs through OnBtn1 or OnBtn2 to Pick, which checks the battle's
 * state before it passes the door type on.
 */
#include "battle_ui/main/ui_battle_next_room.h"

#include "battle/context/battle_context.h"
#include "battle/map/door_component.h"
#include "battle/map/map_control.h"
#include "battle/run/battle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"

namespace {

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

/// The first door of the map of `type`, or null.
DoorComponent* DoorOf(DoorType type) {
    MapControl* map = MapControl::Instance();
    if (!map) return nullptr;
    // Empty slots in the list are skipped, and list order decides between two doors of the same
    // type.
    for (auto& d : map->doorList)
        if (DoorComponent* door = d.get(); door && door->doorType() == type) return door;
    return nullptr;
}

// Takes only x and y of the screen point and sets z to 0. If the button, the door or the main
// camera is missing, the button keeps its last position.
void PlaceAtDoor(engine::GameObject* button, DoorComponent* door) {
    engine::Camera* cam = engine::Camera::main();
    if (!button || !door || !cam) return;
    engine::Vec3 s = cam->WorldToScreenPoint(door->transform().position());
    button->transform().SetPosition({s.x, s.y, 0});
}

void Pick(DoorType type) {
    BattleSystem* battle = BattleSystem::Instance();
    if (!battle) {
        engine::Log::Warning("BattleSystem does not exist; the door is not taken");
        return;
    }
    // The buttons do not disappear by themselves when a door is taken, so this state check is what
    // stops a second tap from reaching DetermineRoomType.
    if (battle->GetState() != BattleState::SelectDoor) {
        engine::Log::Info("door {} tapped outside the door choice; ignored", EnumName(type));
        return;
    }
    battle->DetermineRoomType(type);
}

}  // namespace

void UIBattleNextRoom::Init() {
    gameObject().SetActive(true);
    SetActive(btn1.get(), false);
    SetActive(btn2.get(), false);
    placed_ = false;
}

void UIBattleNextRoom::Show() {
    engine::TaskOwnerScope scope(this);
    ShowRoutine().Forget();
}

engine::Task<> UIBattleNextRoom::ShowRoutine() {
    co_await engine::DelayMs(kShowDelayMs);
    // The offers are read after the delay, so the doors in the context at that moment count. If
    // only the second type is None, btn1 fades in and btn2 is hidden.
    if (BattleContext::DoorChoice1().doorType != DoorType::None)
        Present(btn1.get(), arrow1.get());
    else
        SetActive(btn1.get(), false);
    if (BattleContext::DoorChoice2().doorType != DoorType::None)
        Present(btn2.get(), arrow2.get());
    else
        SetActive(btn2.get(), false);
    // Placing once here puts the buttons over their doors in the same step that activates them,
    // without waiting for the next LateUpdate.
    PlaceOverDoors();
    placed_ = true;
}

void UIBattleNextRoom::LateUpdate() {
    if (placed_) PlaceOverDoors();
}

void UIBattleNextRoom::Present(engine::GameObject* button, engine::GameObject* arrow) {
    if (!button) return;
    button->SetActive(true);
    engine::CanvasGroup* group = button->GetComponent<engine::CanvasGroup>();
    if (!group) group = &button->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    group->SetInteractable(false);
    // The callback holds a Ref and tests it when the fade ends, because the group may be gone by
    // then.
    engine::Ref<engine::CanvasGroup> fading = group;
    engine::Tween::Fade(*group, 1.0f, kFadeSeconds).OnComplete([fading] {
        if (engine::CanvasGroup* g = fading.get()) g->SetInteractable(true);
    });
    if (!arrow) return;
    engine::Transform& t = arrow->transform();
    // Hide can stop the loops in mid-swing, so position and scale are set back before the new
    // tweens start from them. The arrow then rises 100 units, from -330 to -230, in 0.8 s and
    // returns in another 0.8 s, growing to 1.1 in x while it shrinks to 0.9 in y.
    t.SetLocalPosition({0, kArrowStartY, 0});
    t.SetLocalScale({1, 1, 1});
    arrow->SetActive(true);
    engine::Tween::LocalMoveY(t, kArrowEndY, kArrowSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tween::ScaleX(t, kArrowScaleX, kArrowSeconds)
        .SetEase(engine::Ease::InOutBack)
        .SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tween::ScaleY(t, kArrowScaleY, kArrowSeconds)
        .SetEase(engine::Ease::InOutBack)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void UIBattleNextRoom::PlaceOverDoors() {
    DoorChoice first = BattleContext::DoorChoice1();
    DoorChoice second = BattleContext::DoorChoice2();
    // A door type that no door of the map carries leaves its button where it was.
    PlaceAtDoor(btn1.get(), DoorOf(first.doorType));
    // With a single door the second button is not moved at all.
    if (BattleContext::isDoubleDoor) PlaceAtDoor(btn2.get(), DoorOf(second.doorType));
}

void UIBattleNextRoom::Hide() {
    placed_ = false;
    SetActive(btn1.get(), false);
    SetActive(btn2.get(), false);
    for (engine::GameObject* arrow : {arrow1.get(), arrow2.get()}) {
        if (!arrow) continue;
        // Tweens with -1 loops never end by themselves. Killing by transform stops the move and
        // both scale tweens, since all three were started on it.
        engine::Tween::KillAll(&arrow->transform());
        arrow->SetActive(false);
    }
}

// The door type is looked up at the moment of the tap, not remembered from Show.
void UIBattleNextRoom::OnBtn1() { Pick(BattleContext::DoorChoice1().doorType); }

void UIBattleNextRoom::OnBtn2() { Pick(BattleContext::DoorChoice2().doorType); }

// ---------------------------------------------------------------- the template

namespace {

// The glow over a door and the frame inside it.
constexpr engine::Color kDoorGlow{1, 0.86f, 0.45f, 0.22f};
constexpr engine::Color kDoorFrame{1, 0.9f, 0.55f, 0.12f};

engine::GameObject& DoorButton(engine::GameObject& layer, const char* name, engine::GameObject*& arrowOut) {
    auto& button = engine::GameObject::CreateUI(name, &layer.transform());
    // Placed by its centre at a screen point: anchored at the layer's bottom-left corner.
    ui::Place(button, {0, 0}, {0.5f, 0.5f}, {540, 1500}, {280, 220});
    ui::Panel(button, "", kDoorGlow, /*raycastTarget=*/true);
    auto& frame = ui::Child(button, "Frame");
    ui::Stretch(frame, 10);
    ui::Panel(frame, "", kDoorFrame);
    // Present looks for this group and adds one only if the button has none.
    button.AddComponent<engine::CanvasGroup>();
    ui::MakeButton(button);
    // The arrow under the button points up at the door; a tap on it is a tap on its button.
    auto& arrow = engine::GameObject::CreateUI("Arrow", &button.transform());
    ui::Place(arrow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, UIBattleNextRoom::kArrowStartY}, {160, 150});
    auto& glyph = ui::Label(arrow, "Text", "\u25B2", 130, engine::TextAnchor::MiddleCenter, ui::theme::kGlow);
    glyph.SetRaycastTarget(true);
    arrow.SetActive(false);
    button.SetActive(false);
    arrowOut = &arrow;
    return button;
}

}  // namespace

void BuildUIBattleNextRoom(engine::GameObject& root) {
    ui::Stretch(root);
    auto& next = root.AddComponent<UIBattleNextRoom>();
    // One variable receives both arrows, so the first must be copied to arrow1 before the second
    // DoorButton call overwrites it.
    engine::GameObject* arrow = nullptr;
    engine::GameObject& first = DoorButton(root, "Btn1", arrow);
    next.btn1 = &first;
    next.arrow1 = arrow;
    engine::GameObject& second = DoorButton(root, "Btn2", arrow);
    next.btn2 = &second;
    next.arrow2 = arrow;
    first.GetComponent<engine::Button>()->onClick.AddListener(&next, &UIBattleNextRoom::OnBtn1);
    second.GetComponent<engine::Button>()->onClick.AddListener(&next, &UIBattleNextRoom::OnBtn2);
}
