/*
 * Runs the tutorial's guidance: a trigger event picks a step, and the step points a hand at a
 * control or drags it from a card to the field. OnTutTrigger checks the saved flags, BeginStep
 * records the new step and raises step_, and a coroutine waits before it looks up its control.
 * Longer chains go through Point, whose click callback clears the guidance and points at the next
 * control. step_ ties this together: a delayed routine or guarded callback keeps the number it
 * began with and does nothing once the number has moved on.
 */
#include "tutorial/tut_system.h"

#include <algorithm>


#include "battle/run/battle_system.h"
#include "battle_ui/cards/ui_battle_select.h"
#include "battle_ui/main/ui_battle_main.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "core/save/user_save_data.h"
#include "core/save/user_tut_data.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/core/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "lobby/awards/award_system.h"
#include "tutorial/tut_finger_helper.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/shell/ui_main.h"

// Defined here, not inline in the header, so that whatever uses the flag links this file and its reset.
bool TutSystem::isStart = false;

namespace {
// Whether the tutorial started belongs to one run of the game.
[[maybe_unused]] const int kResetHook = engine::FrameLoop::AddResetHook([] { TutSystem::isStart = false; });

constexpr float kTextBoxWidth = 900, kTextBoxHeight = 220;
constexpr float kTextRise = 400;
// The guide's text box: the battle's amber round a paper face.
constexpr engine::Color kTextBoxInner = engine::Color::FromBytes(250, 244, 222);
constexpr engine::Color kTextBoxInk = engine::Color::FromBytes(48, 40, 30);

/// The centre of a UI control in the root canvas's space (its pivot for other objects).
/// Where the fingertip touches a control: the middle of its top edge. The hand hangs above it, so the
/// control's label and picture stay in view (at the control's centre the hand would cover its label).
engine::Vec3 TopEdge(const engine::Transform& t) {
    // Corners 0 and 2 are opposite ones, so their mean x is the middle, and the larger y is the
    // top even for a control that is flipped. Corners (100, 50) and (300, 150) give (200, 150).
    if (const engine::RectTransform* rt = t.gameObject().rectTransform()) {
        engine::Vec3 c[4];
        rt->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, std::max(c[0].y, c[2].y), 0};
    }
    return t.position();
}

// Searches depth first and returns the first match, going through a child's whole subtree before
// its next sibling. `under` itself is not tested, and hidden objects count as matches.
engine::Transform* FindNamed(engine::Transform* under, std::string_view name) {
    if (!under) return nullptr;
    for (engine::Transform* child : under->children()) {
        if (child->gameObject().name() == name) return child;
        if (engine::Transform* deeper = FindNamed(child, name)) return deeper;
    }
    return nullptr;
}

bool Shown(const engine::Transform* t) { return t && t->gameObject().activeInHierarchy(); }

/// Child `index` of `parent`, when it is shown.
engine::Transform* ShownChild(engine::Transform* parent, int index) {
    if (!Shown(parent) || index < 0 || index >= parent->childCount()) return nullptr;
    engine::Transform* child = parent->GetChild(index);
    return Shown(child) ? child : nullptr;
}

TutFingerHelper* Finger(const engine::Ref<engine::GameObject>& hand) {
    return hand ? hand->GetComponent<TutFingerHelper>() : nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// `root` is searched for at any depth under the UI root, while `path` is resolved from there by
// Find. Null means missing or hidden alike, so a caller can treat both as "nothing to point at".
// If the first object named `root` is hidden, no other of that name is tried.
engine::Transform* FindTutTarget(std::string_view root, std::string_view path) {
    UIMain* ui = UIMain::Instance();
    engine::Transform* top = FindNamed(ui ? &ui->transform() : nullptr, root);
    if (!Shown(top)) return nullptr;
    engine::Transform* t = path.empty() ? top : top->Find(path);
    return Shown(t) ? t : nullptr;
}

// ---------------------------------------------------------------- start

void TutSystem::Start() { Init(); }

void TutSystem::Init() {
    EventManager::StartListening<TutTriggerArgs>(TutEvents::EVENT_ON_TUT_TRIGGER, this, &TutSystem::OnTutTrigger);
    // The view is built again when one of its three parts is gone, and kept otherwise.
    if (!mask || !tuthHand || !textObj) {
        UIMain* ui = UIMain::Instance();
        if (engine::Transform* layer = ui ? ui->Layer(UIMain::kLayerTutorial) : nullptr)
            BuildView(*layer);
        else
            engine::Log::Warning("the UI root has no tutorial layer: the tutorial's steps show nothing");
    }
    SetShown(tuthHand, false);
    SetShown(mask, false);
    SetShown(textObj, false);
    // The battle steps stay closed until a Tut1 trigger sets this again.
    isTutBattle = false;
    isStart = true;
}

void TutSystem::BuildView(engine::Transform& layer) {
    engine::GameObject& root = ui::Child(layer, "TutView");

    // The mask draws with the rest of the screen, at its very front; a lifted target draws over it.
    engine::GameObject& dim = ui::Child(root, "Mask");
    // The shade takes touches itself, so a tap beside the lifted control does not reach the screen
    // below.
    ui::Panel(dim, "", ui::theme::kShade.WithAlpha(0.68f), /*raycastTarget=*/true);
    mask = &dim;

    // The hand and the text draw over a lifted target and never take a touch.
    engine::GameObject& guide = ui::Child(root, "Guide");
    auto& canvas = guide.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(kGuideOrder);

    engine::GameObject& box = engine::GameObject::CreateUI("TextBox", &guide.transform());
    ui::Place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kTextRise}, {kTextBoxWidth, kTextBoxHeight});
    ui::Panel(box, "", ui::theme::kBattleAccent);
    engine::GameObject& inner = ui::Child(box, "Inner");
    ui::Stretch(inner, 6);
    ui::Panel(inner, "", kTextBoxInner);
    engine::Text& label =
        ui::Label(inner, "Text", "", ui::theme::kFontButton, engine::TextAnchor::MiddleCenter, kTextBoxInk);
    // The label is stretched over the inner face, and the negative size keeps the text 60 narrower
    // and 30 shorter than that face.
    if (engine::RectTransform* rt = label.gameObject().rectTransform()) {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {-60, -30};
    }
    textObj = &box;
    text = &label;

    tuthHand = &BuildTutHand(guide);
}

// ---------------------------------------------------------------- the dispatcher

UserTutData* TutSystem::Flags() {
    // Null until a save is loaded, and the steps that need a flag are then skipped. A save without
    // tutorial data gets a fresh set here. The save keeps ownership, so the pointer should not be
    // held across a reload.
    const auto& save = GameData::userData;
    if (!save) return nullptr;
    if (!save->userTut) save->userTut = std::make_shared<UserTutData>();
    return save->userTut.get();
}

// Opens a step. The flag is set and saved before anything is shown, so a step that is cut short
// does not come again. Raising step_ makes the waits and click callbacks of the step before stale.
// Those waits return without counting themselves down, which is why pending_ is set to zero here.
void TutSystem::BeginStep(bool& flag) {
    flag = true;
    GameData::OnSave();
    ++step_;
    pending_ = 0;
    if (TutFingerHelper* finger = Finger(tuthHand)) finger->Stop();
    SetShown(tuthHand, false);
    CleanUp();
}

void TutSystem::OnTutTrigger(TutTriggerArgs* args) {
    if (!args) return;
    engine::TaskOwnerScope scope(this);
    UserTutData* flags = Flags();
    switch (args->tutType) {
        case TutType::Tut1:
            // Shows nothing, but opens the gate for the steps below that test isTutBattle.
            isTutBattle = true;
            break;
        case TutType::Tut2:
            if (!flags || flags->tut2 || !isTutBattle) return;
            BeginStep(flags->tut2);
            DragHand(step_, kTut2Delay).Forget();
            break;
        case TutType::Tut3:
            if (!flags || flags->tut3 || !isTutBattle) return;
            BeginStep(flags->tut3);
            DragHand(step_, kCardPlayedDelay).Forget();
            break;
        case TutType::Tut4:
            if (!flags || flags->tut4 || !isTutBattle) return;
            BeginStep(flags->tut4);
            DragHand(step_, kCardPlayedDelay).Forget();
            break;
        case TutType::Tut7:
            // Unlike the battle steps, this one does not ask for isTutBattle.
            if (!flags || flags->tut7) return;
            BeginStep(flags->tut7);
            OnTut7();
            break;
        case TutType::SelectCard:
            if (!flags || flags->selectCard || !isTutBattle) return;
            BeginStep(flags->selectCard);
            SelectCardHighlight(step_).Forget();
            break;
        case TutType::SelectLevel:
            if (!flags || flags->selectLevel || !isTutBattle) return;
            BeginStep(flags->selectLevel);
            break;
        case TutType::Tut5:
        case TutType::Tut6:
        case TutType::Tut8:
        case TutType::None:
            break;
    }
}

// ---------------------------------------------------------------- building blocks

void TutSystem::OnHand(engine::Transform* t, engine::Vec2 offset) {
    if (!t || !tuthHand) return;
    tuthHand->SetActive(true);
    // The offset is added to the top edge, so a negative y moves the fingertip down into the
    // control: {0, -200} points 200 below its top.
    engine::Vec3 at = TopEdge(*t) + engine::Vec3{offset.x, offset.y, 0};
    if (TutFingerHelper* finger = Finger(tuthHand)) finger->Init(false, at);
}

// Lifts a control over the mask by giving it a canvas of its own with a higher sorting order, and
// a raycaster so that it can still be tapped. What is added is remembered, so that OnBrightEnd can
// take it off again. A control that already has either component keeps its own, unchanged.
void TutSystem::OnBright(engine::Transform* t) {
    SetShown(mask, true);
    if (!t) return;
    engine::GameObject& go = t->gameObject();
    if (!go.GetComponent<engine::Canvas>()) {
        auto& canvas = go.AddComponent<engine::Canvas>();
        canvas.SetOverrideSorting(true);
        canvas.SetSortingOrder(kBrightOrder);
        addedCanvas_ = &canvas;
    }
    if (!go.GetComponent<engine::GraphicRaycaster>()) addedRaycaster_ = &go.AddComponent<engine::GraphicRaycaster>();
}

void TutSystem::OnBrightEnd(engine::Transform* t) {
    SetShown(mask, false);
    if (!t) return;
    // Only components added by OnBright and sitting on this very object are destroyed; ones the
    // control had before are left alone. The raycaster goes first, as it works on the canvas
    // beside it.
    if (engine::GraphicRaycaster* raycaster = addedRaycaster_.get();
        raycaster && &raycaster->gameObject() == &t->gameObject())
        engine::Object::DestroyImmediate(raycaster);
    if (engine::Canvas* canvas = addedCanvas_.get(); canvas && &canvas->gameObject() == &t->gameObject())
        engine::Object::DestroyImmediate(canvas);
    addedRaycaster_ = nullptr;
    addedCanvas_ = nullptr;
}

void TutSystem::SetText(const std::string& content, float moveY) {
    if (text) text->SetText(content);
    if (!textObj) return;
    // moveY counts from the box's resting height of 400: 0 leaves it there and 200 puts it at 600.
    if (engine::RectTransform* rt = textObj->rectTransform()) rt->SetAnchoredPosition3D({0, moveY + kTextRise, 0});
    textObj->SetActive(true);
}

// Hooks `action` to the button of `target`, which must therefore be set beforehand; without a
// target nothing changes. One listener is remembered at a time, so the old one is removed first,
// or its id would be lost and it would stay on its button.
void TutSystem::AddTutAction(std::function<void()> action) {
    if (!target) return;
    RemoveTutAction();
    tutAction = std::move(action);
    engine::Button* button = target->gameObject().GetComponent<engine::Button>();
    if (!button || !tutAction) return;
    std::function<void()> fn = tutAction;
    actionId_ = button->onClick.AddListener([fn] { fn(); });
    actionButton_ = button;
}

void TutSystem::RemoveTutAction() {
    // The button is held by reference, so one destroyed along with its page is simply passed over.
    if (engine::Button* button = actionButton_.get()) button->onClick.RemoveListener(actionId_);
    actionButton_ = nullptr;
    actionId_ = 0;
    tutAction = nullptr;
}

// Takes down the hand, the text, the mask and the click listener, but leaves step_ alone. A chain
// can therefore call it between two controls and go on under the same step number.
void TutSystem::CleanUp() {
    SetShown(tuthHand, false);
    SetShown(textObj, false);
    OnBrightEnd(target.get());
    RemoveTutAction();
}

// Ends the guidance for good, where CleanUp only clears the screen: time runs at normal speed
// again, the battle's stop is lifted, and raising step_ cancels whatever still waits.
void TutSystem::OnTutEnd() {
    engine::Time::SetTimeScale(1);
    ++step_;
    pending_ = 0;
    CleanUp();
    if (BattleSystem* battle = BattleSystem::Instance()) battle->timeStop = false;
}

void TutSystem::OnKasi() {
    // The count rises before the test, so the press that reaches kSkipPresses is the one that ends
    // the tutorial. The count then starts again from zero.
    if (++maxCount < kSkipPresses) return;
    maxCount = 0;
    OnTutEnd();
}

bool TutSystem::IsMaskShown() const { return mask && mask->activeSelf(); }

// ---------------------------------------------------------------- the steps

engine::Task<bool> TutSystem::Wait(int step, float delay) {
    ++pending_;
    co_await engine::Delay(delay, engine::TimeKind::Unscaled);
    if (step != step_) co_return false;
    --pending_;
    co_return true;
}

engine::Task<> TutSystem::DragHand(int step, float delay) {
    if (!co_await Wait(step, delay)) co_return;
    UIBattleMain* page = UIBattleMain::Instance();
    UIBattleSelect* bar = page ? page->uiBattleSelect.get() : nullptr;
    engine::Transform* first = bar ? ShownChild(bar->selectControl.get(), 0) : nullptr;
    engine::Camera* cam = engine::Camera::main();
    // The card is looked up after the wait, so an empty hand or a closed battle page is possible
    // here and ends the step with a warning.
    if (!first || !cam || !tuthHand) {
        engine::Log::Warning("tutorial: no card in the hand to point the drag at");
        co_return;
    }
    // The end is a point in the battle's world, turned into screen coordinates so that it can be
    // used beside the card's place in the UI. Its depth means nothing there and is dropped.
    engine::Vec3 end = cam->WorldToScreenPoint(kDragEndWorld);
    end.y -= kDragEndDrop;
    end.z = 0;
    tuthHand->SetActive(true);
    // The hand takes the card by its top edge and pulls it up onto the field, the card's face left in view.
    if (TutFingerHelper* finger = Finger(tuthHand)) finger->Init(TopEdge(*first), end);
}

engine::Task<> TutSystem::SelectCardHighlight(int step) {
    if (!co_await Wait(step, kSelectCardDelay)) co_return;
    RemoveTutAction();
    UIBattleMain* page = UIBattleMain::Instance();
    UIBattleSelect* bar = page ? page->uiBattleSelect.get() : nullptr;
    engine::Transform* button = bar && bar->selectBtnTrans ? &bar->selectBtnTrans->transform() : nullptr;
    if (!Shown(button)) {
        // The cards were confirmed before the highlight came: there is nothing left to point at.
        engine::Log::Info("tutorial: the confirm button of the offered cards is gone; no highlight");
        co_return;
    }
    // Set before the calls below, since AddTutAction takes its button from it and OnSelectCardEnd
    // uses it to undo the highlight.
    target = button;
    OnHand(button, {0, 0});
    OnBright(button);
    AddTutAction(Guarded([this] { OnSelectCardEnd(); }));
}

void TutSystem::OnSelectCardEnd() {
    RemoveTutAction();
    OnBrightEnd(target.get());
    SetShown(tuthHand, false);
}

void TutSystem::OnSelectLevelEnd() {
    RemoveTutAction();
    SetShown(tuthHand, false);
}

// Wraps a click callback so that it runs only while this object lives and the step that made it is
// still current. A tap that comes after OnTutEnd or a newer BeginStep then does nothing.
std::function<void()> TutSystem::Guarded(std::function<void()> fn) {
    engine::Ref<TutSystem> self = this;
    int step = step_;
    return [self, step, fn] {
        if (self && self->step_ == step) fn();
    };
}

void TutSystem::Point(float delay, std::function<engine::Transform*()> find, engine::Vec2 offset, const char* textKey,
                      float moveY, bool bright, std::function<void()> onClick) {
    // Later links of a chain call this from a button's click, outside the scope opened in
    // OnTutTrigger, so a scope is opened here for each call.
    engine::TaskOwnerScope scope(this);
    PointRoutine(step_, delay, std::move(find), offset, textKey, moveY, bright, std::move(onClick)).Forget();
}

engine::Task<> TutSystem::PointRoutine(int step, float delay, std::function<engine::Transform*()> find,
                                       engine::Vec2 offset, const char* textKey, float moveY, bool bright,
                                       std::function<void()> onClick) {
    if (!co_await Wait(step, delay)) co_return;
    // `find` runs only now, after the delay, so it sees the screen as the previous tap left it and
    // not as it was when the chain was set up.
    engine::Transform* t = find ? find() : nullptr;
    if (!t || !t->gameObject().GetComponent<engine::Button>()) {
        // Pointing at something that is not there (or cannot be tapped) would leave the player under a mask
        // with nothing to tap: the chain ends here.
        engine::Log::Warning("tutorial: the control of this step is missing or hidden; the guidance ends");
        CleanUp();
        co_return;
    }
    target = t;
    // With no key the text box is not touched: it stays hidden after a CleanUp, or keeps its old
    // words if the caller left it up.
    if (textKey) SetText(Localization::Get(textKey), moveY);
    if (bright) OnBright(t);
    OnHand(t, offset);
    AddTutAction(Guarded(std::move(onClick)));
}

// Leads through four taps: the card tab, a card, the upgrade button and the equip button. Each
// callback clears its own highlight before it points at the next control. The finders are captured
// by value, because the callbacks run long after this method has returned.
void TutSystem::OnTut7() {
    auto cardTab = [] { return FindTutTarget(kFooterName, kFooterCardTab); };
    // Indices count from 0, so this is the fourth card of the list; with fewer cards the result is
    // null and the chain ends there.
    auto card = [] { return ShownChild(FindTutTarget(kCardPageName, kCardList), 3); };
    auto upgrade = [] { return FindTutTarget(kCardPageName, kCardUpgrade); };
    auto equip = [] { return ShownChild(FindTutTarget(kCardPageName, kCardButtons), 0); };
    Point(kCardPlayedDelay, cardTab, {0, 0}, TutTexts::TEXT_1, 0, true, [this, card, upgrade, equip] {
        CleanUp();
        Point(0.3f, card, {0, 0}, nullptr, 0, true, [this, upgrade, equip] {
            CleanUp();
            Point(0.1f, upgrade, {0, 0}, TutTexts::TEXT_2, 0, true, [this, equip] {
                CleanUp();
                Point(0.1f, equip, {0, 0}, nullptr, 0, true, [this] { CleanUp(); });
            });
        });
    });
}

// ---------------------------------------------------------------- chains that no step starts

void TutSystem::OnTut5() { OnTutEnd(); }

void TutSystem::OnTut5End() {
    CleanUp();
    auto bigCard = [] { return FindTutTarget(kLobbyName, kLobbyBigCard); };
    // Not bright, so no mask is drawn and the rest of the screen stays open to taps. The text sits
    // 200 higher than usual.
    Point(1.5f, bigCard, {0, -200}, TutTexts::TEXT_3, 200, false, [this] { OnTut5End2(); });
}

void TutSystem::OnTut5End2() { CleanUp(); }

void TutSystem::OnTut6() {
    auto tab = [] { return FindTutTarget(kFooterName, kFooterLeaderboardTab); };
    Point(0.1f, tab, {0, 0}, TutTexts::TEXT_4, 200, true, [this] { OnTut6End(); });
}

void TutSystem::OnTut6End() {
    // Ends the highlight and the listener but not the hand or the text, which stay up until the
    // next Point replaces them 0.3 s later.
    OnBrightEnd(target.get());
    RemoveTutAction();
    auto lead = [] { return FindTutTarget(kLeaderboardName, kLeaderboardLead); };
    Point(0.3f, lead, {0, 0}, TutTexts::TEXT_5, 0, true, [this] { OnTut6End2(); });
}

void TutSystem::OnTut6End2() { CleanUp(); }

void TutSystem::OnTut8() {
    // The chain starts on the award page: it goes, and the bars it hid come back with the card tab.
    if (AwardSystem* awards = AwardSystem::Instance()) awards->OnClose();
    auto cardTab = [] { return FindTutTarget(kFooterName, kFooterCardTab); };
    Point(0.1f, cardTab, {0, 0}, TutTexts::TEXT_6, 0, true, [this] {
        CleanUp();
        auto card = [] {
            // The list is scrolled to its start before the card is looked up, so that the hand is
            // placed by the card's position after scrolling.
            if (engine::Transform* scroll = FindTutTarget(kCardPageName, kCardScroll))
                if (auto* rect = scroll->gameObject().GetComponent<engine::ScrollRect>())
                    rect->SetVerticalNormalizedPosition(1);
            return ShownChild(FindTutTarget(kCardPageName, kCardList), 1);
        };
        Point(0.1f, card, {0, 0}, nullptr, 0, true, [this] {
            CleanUp();
            auto close = [] { return FindTutTarget(kCardPageName, kCardClose); };
            // The last link calls OnTutEnd and not CleanUp, so time and the battle's stop are
            // restored as well. The hand stands 100 above the close button's top edge.
            Point(0.2f, close, {0, 100}, nullptr, 0, true, [this] { OnTutEnd(); });
        });
    });
}
