/*
 * Keeps both card rows as plain parent objects: views are created under a row by MakeView, and
 * later steps read the row's children back instead of holding a list of their own. A flight starts
 * each view small at the chest's screen point and tweens it to a slot from SlotX, while Select
 * moves staged views over to the hand by changing their parent. Work with pauses runs in
 * coroutines that look their row up again after each wait, because it may be gone by then. The
 * builder at the end creates the object tree and fills in the references that these methods work
 * through.
 */
#include "battle_ui/cards/ui_battle_select.h"

#include <vector>

#include "battle/context/battle_context.h"
#include "battle/run/battle_system.h"
#include "battle_ui/cards/card_drag.h"
#include "battle_ui/cards/card_texts.h"
#include "battle_ui/cards/card_ui.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/ui_localization.h"

namespace {
constexpr int kRebuildWaitMs = 100;
// The gap between staged cards is shorter than the one second flight, so several cards are in the
// air together: with four cards the last one starts at about 900 ms, just before the first one
// lands.
constexpr int kStagingGapMs = 300;
constexpr int kDirectGapMs = 500;
// Cards start at a tenth of their size and reach full size well before the move ends, so they seem
// to grow out of the chest.
constexpr float kArrivalScale = 0.1f;
constexpr float kStagingScaleSeconds = 0.3f, kDirectScaleSeconds = 0.5f, kArrivalMoveSeconds = 1.0f;
constexpr float kHandFadeSeconds = 0.5f, kConfirmFadeSeconds = 0.2f;

/// Takes every child out of `parent` at once and destroys it at the end of the frame.
void DestroyChildren(engine::Transform* parent) {
    if (!parent) return;
    // The loop walks a copy because SetParent(nullptr) takes entries out of the parent's own child
    // list.
    std::vector<engine::Transform*> children = parent->children();
    for (engine::Transform* child : children) {
        // Destruction waits for the end of the frame, so the child is hidden and detached first;
        // otherwise a layout in the same frame would still count it.
        child->gameObject().SetActive(false);
        child->SetParent(nullptr);
        engine::Object::Destroy(child->gameObject());
    }
}

// Without a main camera the world position passes through unchanged and is taken as the screen
// point. The callers use only x and y.
engine::Vec3 ScreenPointOf(engine::Vec3 worldPos) {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->WorldToScreenPoint(worldPos) : worldPos;
}

/// The local x of slot i (1-based) of n in a row `w` wide: the inner points of n + 1 equal divisions of
/// the usable width, centred on the row.
float SlotX(float w, int i, int n) {
    // For w = 1000 and n = 3 a division is 900 / 4 = 225, so the slots lie at 50 + 225 - 500 =
    // -225, then 0 and 225. A single card lands at 50 + 450 - 500 = 0, the middle.
    return UIBattleSelect::kMargin * w +
           UIBattleSelect::kUsable * w / static_cast<float>(n + 1) * static_cast<float>(i) - 0.5f * w;
}

// Copies the list but shares the card records. The flights walk this copy across their waits, so a
// change of the hand in between can't shift their indices. A null list counts as an empty one.
std::vector<std::shared_ptr<BattleCardArgs>> Cards(const std::shared_ptr<const CardHand>& list) {
    return list ? std::vector<std::shared_ptr<BattleCardArgs>>(list->begin(), list->end())
                : std::vector<std::shared_ptr<BattleCardArgs>>{};
}
}  // namespace

// Returns null when the template is missing or its instance carries no CardUI, so callers test the
// result before they place the view.
CardUI* UIBattleSelect::MakeView(engine::Transform& row, const std::shared_ptr<BattleCardArgs>& card) {
    const engine::Template* templ = engine::Templates::Find(cardViewTemplate);
    if (!templ) {
        engine::Log::Error("the card view template '{}' is missing", cardViewTemplate);
        return nullptr;
    }
    engine::GameObject& go = engine::Instantiate(*templ, &row);
    // Child order is card order: RefreshList hands out slots from left to right in the order of
    // the children.
    go.transform().SetAsLastSibling();
    CardUI* view = go.GetComponent<CardUI>();
    if (view) view->Init(card, this);
    return view;
}

// ---------------------------------------------------------------- the hand row

void UIBattleSelect::Refresh(std::shared_ptr<const CardHand> cardList) {
    engine::TaskOwnerScope scope(this);
    // Returns before the new views exist, since the routine still has its wait ahead; a caller
    // can't count on the row's children yet.
    RefreshRoutine(std::move(cardList)).Forget();
}

engine::Task<> UIBattleSelect::RefreshRoutine(std::shared_ptr<const CardHand> cardList) {
    // Each rebuild remembers its own number. If a second call comes 40 ms after the first, the
    // first wakes up holding 1 while the counter says 2 and stops, and only the second one builds.
    const int generation = ++refreshGeneration_;
    DestroyChildren(selectControl.get());
    // The copies on the follower layer belong to views that were just removed, so they go too. The
    // staging row is left alone.
    DestroyChildren(move.get());
    co_await engine::DelayMs(kRebuildWaitMs);
    // Two rebuilds within the wait would otherwise both build the row: every card twice.
    if (generation != refreshGeneration_) co_return;
    // The list is read after the wait, so the row shows the hand as it stands now, not as it was
    // when the rebuild was asked for.
    if (engine::RectTransform* row = selectControl.get())
        for (const auto& card : Cards(cardList)) MakeView(*row, card);
    if (CardDrag* drag = CardDrag::Current()) drag->ForceReset();
    RefreshList(kPlayedRelayoutSeconds);
}

void UIBattleSelect::Init(std::shared_ptr<const CardHand> cardList) {
    Refresh(std::move(cardList));
    if (engine::RectTransform* row = selectControl.get()) row->gameObject().SetActive(true);
    if (engine::CanvasGroup* group = selectControlGroup.get()) {
        // The fade starts together with the rebuild's wait, so the row is still empty for the
        // first 100 ms of the 500 ms; the cards then come in and settle while the fade goes on.
        group->SetAlpha(0);
        engine::Tween::Fade(*group, 1, kHandFadeSeconds);
    }
}

void UIBattleSelect::RefreshList(float time) {
    engine::RectTransform* row = selectControl.get();
    if (!row) return;
    std::vector<engine::Transform*> views;
    // Inactive views take no slot. A dragged card is hidden, so a layout during the drag with four
    // cards in hand spreads the other three as if n were 3.
    for (engine::Transform* child : row->children())
        if (child->gameObject().activeSelf() && child->gameObject().GetComponent<CardUI>()) views.push_back(child);
    int n = static_cast<int>(views.size());
    if (n == 0) return;
    engine::Rect r = row->rect();
    float w = r.width;
    // The row's world height plus half its own height, used as the cards' local height: with the row's
    // pivot on the screen's bottom edge this is the middle of the row.
    float y = row->position().y + 0.5f * r.height;
    for (int i = 1; i <= n; ++i) {
        engine::Transform& view = *views[static_cast<size_t>(i - 1)];
        // A flight or an earlier layout may still be moving this view; two tweens on one position
        // would fight over it.
        engine::Tween::KillAll(&view);
        engine::Tween::LocalMove(view, {SlotX(w, i, n), y, 0}, time).SetEase(engine::Ease::OutQuint);
        // The kill above may have stopped an arrival while the card was still small, so the layout
        // also has to bring it to full size.
        engine::Tween::Scale(view, 1.0f, time);
    }
}

void UIBattleSelect::Inspect() {
    BattleSystem* battle = BattleSystem::Instance();
    // A missing battle or a null list counts as no cards left.
    bool cardsLeft = battle && battle->cardList && !battle->cardList->empty();
    engine::GameObject* row = selectControl ? &selectControl->gameObject() : nullptr;
    // The sandbox test stands apart from the battle, so there the row stays up even with an empty
    // hand or no battle at all.
    if (cardsLeft || BattleContext::isSandBox) {
        if (row) row->SetActive(true);
        return;
    }
    if (row) row->SetActive(false);
    if (battle)
        battle->OnSelectDoor();
    else
        engine::Log::Warning("the hand is empty but there is no battle to go on with");
}

void UIBattleSelect::Show() { gameObject().SetActive(true); }
void UIBattleSelect::Hide() { gameObject().SetActive(false); }

void UIBattleSelect::NextRound() {
    if (BattleSystem* battle = BattleSystem::Instance()) battle->OnNextRound();
}

// ---------------------------------------------------------------- the staging row

engine::Task<> UIBattleSelect::AddCardToSelectAtWorldPosition(engine::Vec3 worldPos,
                                                              std::shared_ptr<const CardHand> cardData) {
    std::vector<std::shared_ptr<BattleCardArgs>> cards = Cards(cardData);
    // Hiding the button here is what makes RefreshCardRefreshInfo fade it in again, because that
    // method skips the fade for a button that is already active.
    if (engine::GameObject* button = selectBtnTrans.get()) button->SetActive(false);
    if (engine::GameObject* panel = refreshCard.get()) panel->SetActive(true);
    // Inspect may have hidden the hand row after the last card was played; the staged cards will
    // need it in Select.
    if (selectControl) selectControl->gameObject().SetActive(true);
    DestroyChildren(refreshCardControl.get());
    // The screen point is taken once, so all cards start from the same spot even if the camera
    // moves during the waits.
    engine::Vec3 p = ScreenPointOf(worldPos);
    int n = static_cast<int>(cards.size());
    for (int i = 0; i < n; ++i) {
        engine::RectTransform* row = refreshCardControl.get();
        if (!row) co_return;
        float w = row->rect().width;
        CardUI* view = MakeView(*row, cards[static_cast<size_t>(i)]);
        if (view) {
            engine::Transform& t = view->transform();
            // The screen point serves directly as a world position, which relies on an overlay
            // canvas, where world units are screen pixels.
            t.SetPosition({p.x, p.y, 0});
            t.SetLocalScale({kArrivalScale, kArrivalScale, kArrivalScale});
            engine::Tween::Scale(t, 1.0f, kStagingScaleSeconds).SetEase(engine::Ease::OutBack);
            // Slots are computed for the full count from the first card on, so cards that have
            // landed need not move when the next one comes.
            engine::Tween::LocalMove(t, {SlotX(w, i + 1, n), 0, 0}, kArrivalMoveSeconds)
                .SetEase(engine::Ease::OutQuint);
        }
        // There is no wait after the last card: with three cards the task ends at about 600 ms,
        // while the last one is still flying.
        if (i < n - 1) co_await engine::DelayMs(kStagingGapMs);
    }
}

void UIBattleSelect::RefreshCardRefreshInfo() {
    if (engine::RectTransform* row = refreshCardControl.get())
        for (engine::Transform* child : row->children())
            if (CardUI* view = child->gameObject().GetComponent<CardUI>()) view->SetRefresh();
    engine::GameObject* button = selectBtnTrans.get();
    if (!button) return;
    // The state is read before the button is switched on. On a repeated call the button is already
    // up, so its fade and its clickable state are left as they are.
    bool wasActive = button->activeSelf();
    button->SetActive(true);
    if (wasActive) return;
    engine::Button* confirm = selectBtnBtn.get();
    // The button can't be pressed while it fades in; the fade's completion turns it on again.
    if (confirm) confirm->SetInteractable(false);
    engine::CanvasGroup* group = button->GetComponent<engine::CanvasGroup>();
    // Without a fade group no completion would ever come, so the button is made clickable at once.
    if (!group) {
        if (confirm) confirm->SetInteractable(true);
        return;
    }
    group->SetAlpha(0);
    // The callback holds a Ref, not a pointer, because the button may be destroyed during the
    // fade.
    engine::Ref<engine::Button> ref = confirm;
    engine::Tween::Fade(*group, 1, kConfirmFadeSeconds).OnComplete([ref] {
        if (engine::Button* b = ref.get()) b->SetInteractable(true);
    });
}

void UIBattleSelect::Select() {
    if (engine::GameObject* panel = refreshCard.get()) panel->SetActive(false);
    engine::RectTransform* staged = refreshCardControl.get();
    engine::RectTransform* hand = selectControl.get();
    // If either row is missing no card moves, but the battle is still told of the choice below.
    if (staged && hand) {
        // A copy again, since each SetParent below shortens the staging row's child list.
        std::vector<engine::Transform*> views = staged->children();
        for (engine::Transform* child : views) {
            if (CardUI* view = child->gameObject().GetComponent<CardUI>()) view->CloseRefresh();
            // Keeping the world position stops the cards from jumping as they change rows; the
            // next RefreshList glides them from the middle of the screen to their slots.
            child->SetParent(hand, /*worldPositionStays=*/true);
            // Staged cards join to the right of the cards already in hand and keep their own
            // order.
            child->SetAsLastSibling();
        }
    }
    if (BattleSystem* battle = BattleSystem::Instance())
        battle->OnSelect();
    else
        engine::Log::Warning("no battle to confirm the cards to");
}

engine::Task<> UIBattleSelect::AddCardAtWorldPosition(engine::Vec3 worldPos, std::shared_ptr<const CardHand> cardData) {
    std::vector<std::shared_ptr<BattleCardArgs>> cards = Cards(cardData);
    if (selectControl) selectControl->gameObject().SetActive(true);
    engine::Vec3 p = ScreenPointOf(worldPos);
    int n = static_cast<int>(cards.size());
    for (int i = 0; i < n; ++i) {
        engine::RectTransform* row = selectControl.get();
        if (!row) co_return;
        engine::Rect r = row->rect();
        // This is the height RefreshList uses, so a later layout moves landed cards only sideways.
        float targetY = row->position().y + 0.5f * r.height;
        CardUI* view = MakeView(*row, cards[static_cast<size_t>(i)]);
        if (view) {
            // The screen point inside the row: no camera for a canvas drawn as a screen overlay.
            const engine::Camera* cam = nullptr;
            if (engine::Canvas* canvas = row->gameObject().GetComponentInParent<engine::Canvas>())
                if (canvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay)
                    cam = canvas->worldCamera() ? canvas->worldCamera() : engine::Camera::main();
            engine::Vec2 local;
            // The row's local units can differ from screen pixels on a scaled canvas or one drawn
            // by a camera, so the start point is converted instead of being used as it is.
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*row, {p.x, p.y}, cam, local);
            engine::Transform& t = view->transform();
            t.SetLocalPosition({local.x, local.y, 0});
            t.SetLocalScale({kArrivalScale, kArrivalScale, kArrivalScale});
            engine::Tween::Scale(t, 1.0f, kDirectScaleSeconds).SetEase(engine::Ease::OutBack);
            // Here n counts the cards passed in, not the views that are already in the row.
            engine::Tween::LocalMove(t, {SlotX(r.width, i + 1, n), targetY, 0}, kArrivalMoveSeconds)
                .SetEase(engine::Ease::OutQuint);
        }
        co_await engine::DelayMs(kDirectGapMs);
    }
    // Together with the wait after the last card this makes 1000 ms, the length of a flight, so
    // the task ends about when the last card lands. With two cards that is 500 + 1000 = 1500 ms.
    // An empty list still waits 500 ms.
    co_await engine::DelayMs(kDirectGapMs);
}

void UIBattleSelect::SetInfo(const std::shared_ptr<BattleCardArgs>&) {}

void UIBattleSelect::HideInfo() {
    if (engine::GameObject* info = select_card_info.get()) info->SetActive(false);
}

void UIBattleSelectSlot::Init(bool isShow) { gameObject().SetActive(isShow); }

// ---------------------------------------------------------------- template

namespace {
// The shades under the hand and under the cards being offered.
constexpr engine::Color kHandShade{0.03f, 0.04f, 0.07f, 0.6f};
constexpr engine::Color kStagingShade{0.02f, 0.03f, 0.06f, 0.55f};
}  // namespace

void BuildUIBattleSelect(engine::GameObject& root) {
    ui::Stretch(root);
    auto& bar = root.AddComponent<UIBattleSelect>();
    bar.cardViewTemplate = CardUI::kTemplateAddress;

    // The hand row along the bottom edge; its pivot sits on the edge.
    auto& hand = engine::GameObject::CreateUI("SelectControl", &root.transform());
    // The card height in RefreshList depends on this pivot: with the edge at y = 0 and a height of
    // 340, the cards sit at 170.
    ui::Place(hand, {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, UIBattleSelect::kHandHeight}, /*stretchX=*/true);
    bar.selectControl = hand.rectTransform();
    bar.selectControlGroup = &hand.AddComponent<engine::CanvasGroup>();
    ui::Panel(hand, "", kHandShade);  // the cards stand out from the floor

    // The staging panel over a dimmed field: a heading, the row, the confirm button.
    auto& staging = ui::Child(root, "RefreshCard");
    // The shade takes the touches, so they don't reach the hand row beneath while cards are on
    // offer.
    ui::Panel(staging, "", kStagingShade, /*raycastTarget=*/true);
    bar.refreshCard = &staging;
    auto& heading = engine::GameObject::CreateUI("TextRefresh", &staging.transform());
    ui::Place(heading, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 330}, {900, 90});
    bar.textRefresh = ui::LocalizedLabel(heading, "Text", CardTexts::NEW_CARDS, ui::theme::kFontHeading).content.get();
    bar.textRefresh->SetFontStyle(engine::Text::FontStyle::Bold);
    auto& stagedRow = engine::GameObject::CreateUI("RefreshCardControl", &staging.transform());
    // The row's stretched width is what SlotX divides, so the staged cards spread with the screen.
    ui::Place(stagedRow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 110}, {0, 300}, /*stretchX=*/true);
    bar.refreshCardControl = stagedRow.rectTransform();
    auto& confirm = engine::GameObject::CreateUI("SelectBtn", &staging.transform());
    ui::Place(confirm, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -250}, {380, 120});
    ui::Panel(confirm, "", ui::theme::kBattleAccent);
    // RefreshCardRefreshInfo fades the button through this group.
    confirm.AddComponent<engine::CanvasGroup>();
    bar.selectBtnBtn = &ui::MakeButton(confirm);
    ui::LocalizedLabel(confirm, "Text", CardTexts::CONFIRM, ui::theme::kFontSubhead, engine::TextAnchor::MiddleCenter,
                       ui::theme::kBattleAccentInk)
        .content->SetFontStyle(engine::Text::FontStyle::Bold);
    bar.selectBtnTrans = &confirm;
    bar.selectBtnBtn->onClick.AddListener(&bar, &UIBattleSelect::Select);
    // The button must start inactive, or its first appearance would skip the fade.
    confirm.SetActive(false);
    staging.SetActive(false);

    // The card information panel (nothing shows it at present).
    auto& info = engine::GameObject::CreateUI("SelectCardInfo", &root.transform());
    ui::Place(info, {0.5f, 0}, {0.5f, 0}, {0, UIBattleSelect::kHandHeight + 20}, {700, 120});
    ui::Panel(info, "", ui::theme::kInfoPlate.WithAlpha(0.85f));
    bar.select_card_info = &info;
    bar.select_card_info_text = &ui::Label(info, "Text", "", ui::theme::kFontNote);
    info.SetActive(false);

    // The follower layer over everything else of the bar.
    auto& follow = ui::Child(root, "Move");
    // The layer is created last so that it is drawn above both rows.
    bar.move = &follow.transform();
}
