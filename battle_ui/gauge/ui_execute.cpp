/*
 * Drives a level gauge and builds its object tree. Between Awake and OnDestroy it listens for the
 * refresh event, whose payload goes to RefreshUI; Init sets the gauge to an empty level 1 and
 * Close slides it away. The `level` field remembers the last level received, so the picture and
 * the flash react to a change and not to each refresh. Pulse and closing slide both tween the
 * `main` body, while the root keeps its place.
 */
#include "battle_ui/gauge/ui_execute.h"

#include <memory>

#include "core/assets/asset_names.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/render/animator_controller.h"
#include "engine/render/sprites.h"
#include "engine/time/reset_on_engine_reset.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/enable_animation_handle.h"
#include "ui/widgets/sliced_bar.h"
#include "ui/widgets/ui_localization.h"

namespace {
// Built on the first call and then shared by the gauges; it is built again whenever the cached
// pointer is empty.
std::shared_ptr<engine::AnimatorController> TimeController() {
    static engine::ResetOnEngineReset<std::shared_ptr<engine::AnimatorController>> cached;
    std::shared_ptr<engine::AnimatorController>& ctrl = *cached;
    if (ctrl) return ctrl;
    ctrl = std::make_shared<engine::AnimatorController>();
    // The timer's hand goes round once a second.
    auto tick = std::make_shared<engine::AnimationClip>(UIExecute::kTimeStartState, 1.0f, true);
    // "Hand" must match the name of the timer's child made in BuildUIExecute. A full turn of -360
    // degrees ends at the starting angle, so the repeat shows no jump.
    tick->AddLocalRotation("Hand", {{0, 0.0f}, {1.0f, -360.0f}});
    ctrl->AddState(UIExecute::kTimeStartState, tick);
    return ctrl;
}

// The number follows the localized prefix directly, so any space between them has to be part of
// the translation.
std::string LevelText(int level) { return Localization::Get(UIExecute::kLevelPrefixKey) + std::to_string(level); }
}  // namespace

std::string UIExecute::PictureOf(int level) {
    switch (level) {
        case 1:
            return CardPackNames::SMALL;
        case 2:
            return CardPackNames::MEDIUM;
        case 3:
            return CardPackNames::LARGE;
        default:
            return {};
    }
}

void UIExecute::Awake() {
    EventManager::StartListening<BattleLevelArgs>(BattleUIEvents::EVENT_BATTLE_EXECUTE_REFRESH_UI, this,
                                                  &UIExecute::RefreshUI);
}

void UIExecute::OnDestroy() {
    // Event, listener and method are the same three as in Awake, so this removes that
    // registration.
    EventManager::StopListening<BattleLevelArgs>(BattleUIEvents::EVENT_BATTLE_EXECUTE_REFRESH_UI, this,
                                                 &UIExecute::RefreshUI);
    if (engine::Transform* body = main.get()) engine::Tween::KillAll(body);
}

void UIExecute::SetPicture(int lv) {
    // The name is recorded even when there is no image to show it.
    picture_ = PictureOf(lv);
    if (engine::Image* img = image.get()) img->SetSprite(engine::Sprites::Load(picture_));
}

// Sets the parts directly and not through RefreshUI, so opening causes no flash or pulse. The
// gauge's own object is not activated here, although Close deactivates it: a caller that opens the
// gauge again has to do that.
void UIExecute::Init() {
    SetPicture(1);
    if (engine::GameObject* effect = vfx.get()) effect->SetActive(false);
    if (engine::GameObject* timer = timeTransform.get()) {
        // Close switches the timer off, so it is activated before its animation is played.
        timer->SetActive(true);
        if (auto* anim = timer->GetComponent<engine::Animator>()) anim->Play(kTimeStartState, -1, 0);
    }
    if (engine::Transform* body = main.get()) body->gameObject().SetActive(true);
    if (engine::Text* t = levelText.get()) t->SetText(LevelText(1));
    if (SlicedBar* b = slicedBar.get()) b->OnSetFill(0);
    if (engine::GameObject* mark = max.get()) mark->SetActive(false);
    // Later refreshes are compared with this: a first one at level 1 brings no flash, one at level
    // 2 does.
    level = 1;
}

void UIExecute::RefreshUI(BattleLevelArgs* args) {
    if (!args) return;
    // This mark is switched on here and hidden again in Init.
    if (args->level == 3) {
        if (engine::GameObject* mark = max.get()) mark->SetActive(true);
    }
    if (engine::Text* t = levelText.get()) t->SetText(LevelText(args->level));
    if (SlicedBar* b = slicedBar.get()) b->OnSetFill(args->exp);
    if (args->level != level) {
        level = args->level;
        // A level outside 1 to 3 is still stored and shown in the text, but picture and flash stay
        // as they were. After a 5, for instance, a refresh at level 2 counts as a change again.
        if (level >= 1 && level <= 3) {
            SetPicture(level);
            if (engine::GameObject* effect = vfx.get()) {
                // Switching off and on gives the effect a fresh activation even if it is still
                // active from the previous change.
                effect->SetActive(false);
                effect->SetActive(true);
                ++effects_;
            }
        }
    }
    engine::Transform* body = main.get();
    // The closing slide tweens the same transform, so it holds back the pulse as well.
    if (!body || engine::Tween::IsTweening(body)) return;
    ++pulses_;
    body->SetLocalRotation(0);
    body->SetLocalScale({1, 1, 1});
    engine::Ref<engine::Transform> bodyRef = body;
    // The way back starts when the first tween completes, giving 0.05 + 0.5 = 0.55 s in all. The
    // body is held by reference because it may be gone by then.
    engine::Tween::Scale(*body, 1.2f, 0.05f).SetEase(engine::Ease::OutBack).OnComplete([bodyRef] {
        if (engine::Transform* b = bodyRef.get()) engine::Tween::Scale(*b, 1.0f, 0.5f).SetEase(engine::Ease::InBack);
    });
}

void UIExecute::Close() {
    // The timer disappears at once, while the body waits 1 s and then slides for 0.6 s.
    if (engine::GameObject* timer = timeTransform.get()) timer->SetActive(false);
    engine::Transform* body = main.get();
    if (!body) return;
    engine::Ref<UIExecute> self = this;
    engine::Ref<engine::Transform> bodyRef = body;
    engine::Vec3 p = body->position();
    engine::Tween::Move(*body, p + engine::Vec3{0, kCloseRise, 0}, kCloseSeconds)
        .SetDelay(kCloseDelay)
        .OnComplete([self, bodyRef] {
            // Hide first, then move the body back, so the return is not seen. A body at height 300
            // rises to 900 and is put back at 300, ready for the next opening.
            if (UIExecute* me = self.get()) me->gameObject().SetActive(false);
            if (engine::Transform* b = bodyRef.get()) b->SetPosition(b->position() - engine::Vec3{0, kCloseRise, 0});
        });
}

void BuildUIExecute(engine::GameObject& root) {
    using engine::Color;
    constexpr Color kBody = Color::FromBytes(16, 20, 34, 215);
    constexpr Color kGlowFlash = Color::FromBytes(255, 220, 120, 110);
    constexpr Color kTimerFace = Color::FromBytes(60, 70, 100);
    constexpr Color kTimerHand = Color::FromBytes(240, 240, 250);
    constexpr Color kMaxText = Color::FromBytes(255, 90, 70);
    // Under the top bar, at the left edge.
    ui::Place(root, {0, 1}, {0, 1}, {36, -200}, {460, 150});
    auto& gauge = root.AddComponent<UIExecute>();
    engine::GameObject& body = ui::Child(root, "Main");
    ui::Panel(body, "", kBody);
    // The body is a child of the root, so scaling and sliding it leave the root's own placement
    // untouched.
    gauge.main = &body.transform();

    engine::GameObject& glow = engine::GameObject::CreateUI("Vfx", &body.transform());
    ui::Place(glow, {0, 0.5f}, {0.5f, 0.5f}, {75, 0}, {150, 150});
    ui::Panel(glow, "", kGlowFlash);
    glow.AddComponent<EnableAnimationHandle>().animationType = EnableAnimationType::Scale;
    glow.SetActive(false);
    gauge.vfx = &glow;
    // Starts with the picture of level 1. Measured from the centre of a body 460 wide, -155 lies
    // 75 from the left edge, level with the glow's centre.
    gauge.image = &ui::Icon(body, "Image", CardPackNames::SMALL, {-155, 0}, {120, 120});

    // The text is empty until Init or a refresh fills it.
    engine::Text& text = ui::Label(body, "LevelText", "", ui::theme::kFontButton, engine::TextAnchor::MiddleLeft,
                                   ui::theme::kTextEmphasis);
    ui::Place(text.gameObject(), {0, 1}, {0, 1}, {160, -14}, {200, 64});
    gauge.levelText = &text;

    engine::GameObject& barGo = engine::GameObject::CreateUI("SlicedBar", &body.transform());
    ui::Place(barGo, {0, 0}, {0, 0}, {160, 26}, {180, 30});
    ui::Panel(barGo, "", ui::theme::Alpha(ui::theme::kBattleShade, 230));
    engine::GameObject& fill = ui::Child(barGo, "Fill");
    // An inset of 4 leaves 172 by 22 of the 180 by 30 bar for the fill.
    ui::Stretch(fill, 4);
    ui::Panel(fill, "", ui::theme::kSignal);
    auto& bar = barGo.AddComponent<SlicedBar>();
    // The bar works on this rectangle when RefreshUI or Init passes it a new fill.
    bar.rectBar = fill.rectTransform();
    gauge.slicedBar = &bar;

    engine::GameObject& timer = engine::GameObject::CreateUI("TimeTransform", &body.transform());
    ui::Place(timer, {1, 1}, {1, 1}, {-14, -14}, {60, 60});
    ui::Panel(timer, "", kTimerFace);
    engine::GameObject& hand = engine::GameObject::CreateUI("Hand", &timer.transform());
    // The pivot at the bottom centre sits on the middle of the timer, so the hand turns about its
    // lower end.
    ui::Place(hand, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {6, 26});
    ui::Panel(hand, "", kTimerHand);
    // The animator belongs on the hand's parent, as the clip names "Hand" relative to it.
    timer.AddComponent<engine::Animator>().SetController(TimeController());
    gauge.timeTransform = &timer;

    UILocalization& mark = ui::LocalizedLabel(body, "Max", "battle/execute_max", ui::theme::kFontDetail,
                                              engine::TextAnchor::MiddleCenter, kMaxText);
    ui::Place(mark.gameObject(), {1, 0}, {1, 0}, {-14, 18}, {90, 44});
    // Hidden until a refresh reports level 3.
    mark.gameObject().SetActive(false);
    gauge.max = &mark.gameObject();
}
