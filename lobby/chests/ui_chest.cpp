/*
 * Plays a chest opening as a chain of taps and builds the page it runs on. EVENT_CHEST_REFRESH_UI
 * starts an opening, the full-page button sends its taps to OnReward, and the last steps run
 * through OnResult and CloseUI. Two flags gate the taps: open_ spans the opening, blocked_ covers
 * its animations. Callbacks given to views and tweens carry the opening_ number they were made
 * under and do nothing once OnRefresh or CloseUI has raised it. Between taps, drawItemCount and
 * isChestEmpty hold the progress.
 */
#include "lobby/chests/ui_chest.h"

#include "core/acting/acting_system.h"
#include "core/data/chest_data.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "core/save/player_action.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "lobby/chests/chest_texts.h"
#include "lobby/chests/chest_views.h"
#include "lobby/common/lobby_ui.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"

void UIChest::Awake() {
    EventManager::StartListening<ChestArgs>(ChestEvents::EVENT_CHEST_REFRESH_UI, this, &UIChest::OnRefresh);
    EventManager::StartListening<ChestArgs>(ChestEvents::EVENT_CHEST_RESULT_UI, this, &UIChest::OnResult);
}

void UIChest::OnDestroy() {
    // Mirrors Awake pair by pair: a listener left registered would still refer to this page after
    // its end.
    EventManager::StopListening<ChestArgs>(ChestEvents::EVENT_CHEST_REFRESH_UI, this, &UIChest::OnRefresh);
    EventManager::StopListening<ChestArgs>(ChestEvents::EVENT_CHEST_RESULT_UI, this, &UIChest::OnResult);
    // A page destroyed in the middle of an animation gets no callback that would lift the block,
    // so it is lifted here.
    if (blocked_) Unblock();
}

void UIChest::Block() {
    // The flag changes even when there is no ActingSystem, so OnReward ignores taps during
    // animations with or without the overlay.
    blocked_ = true;
    if (ActingSystem* acting = ActingSystem::Instance()) acting->OnActing();
}

void UIChest::Unblock() {
    blocked_ = false;
    if (ActingSystem* acting = ActingSystem::Instance()) acting->StopActing();
}

void UIChest::ShowTapCatcher(bool shown) { lobbyui::SetActive(objActionDetector, shown); }

void UIChest::SetHint(const char* key) {
    if (textHint) textHint->SetText(Localization::Get(key));
}

bool UIChest::IsTakingTaps() const { return open_ && !blocked_ && lobbyui::IsShown(objActionDetector); }

void UIChest::OnRefresh(ChestArgs* args) {
    if (!args) return;
    // Raised before anything else, so callbacks still pending from an earlier opening no longer
    // match: one made under 3 finds 4 and returns.
    int opening = ++opening_;
    open_ = true;
    if (canvasGroup) {
        // A fade-out still running from the previous opening would otherwise work against the new
        // fade-in.
        engine::Tween::KillAll(canvasGroup.get());
        canvasGroup->SetAlpha(0);
        engine::Tween::Fade(*canvasGroup, 1, fadeInSeconds);
    }
    Block();
    // Shares the payload's list, and puts an empty one in place of null, because OnReward
    // dereferences the pointer without a check. A payload without a list therefore acts as a chest
    // with zero items.
    listChestItemArgs = args->listChestItemArgs ? args->listChestItemArgs : std::make_shared<ChestItemList>();
    isChestEmpty = false;
    drawItemCount = 0;
    // Undoes what the previous opening may have left behind, as OnResult closes the display and
    // opens the grid.
    if (viewDisplay) viewDisplay->OnOpen();
    if (viewResult) viewResult->OnClose();
    ShowTapCatcher(false);

    if (textTitle) {
        // The chest's own title when the language has one, else the chest table's name, else the name itself.
        const std::string* title = Localization::Find(ChestTexts::TITLE_PREFIX + args->chestName);
        // A row can be present and still hold a null pointer, so the choice below tests both
        // before it reads displayName.
        auto row = GameData::AllChest().find(args->chestName);
        textTitle->SetText(title                                              ? *title
                           : row != GameData::AllChest().end() && row->second ? row->second->displayName
                                                                              : args->chestName);
    }
    SetHint(ChestTexts::TAP_OPEN);

    engine::Ref<UIChest> self = this;
    // Ends the blocked phase begun above. The page may be gone, reopened or closed by the time the
    // box calls this, hence the three tests.
    auto ready = [self, opening] {
        if (!self || self->opening_ != opening || !self->open_) return;
        self->Unblock();
        self->ShowTapCatcher(true);
    };
    // Without a box there is no animation to wait for, and the page would stay blocked with its
    // tap catcher hidden if ready were not called directly.
    if (viewBox)
        viewBox->OnShow(args->chestName, static_cast<int>(listChestItemArgs->size()), ready);
    else
        ready();
}

// Takes one step per accepted tap. With two items, tap 1 opens the box and draws item 0, tap 2
// draws item 1, tap 3 raises the grid and tap 4 fades the page out. With no items, tap 1 opens the
// box and raises the grid at once, and tap 2 closes.
void UIChest::OnReward() {
    // Taps arrive only while the page takes them; a tap in the middle of an animation is not a step.
    if (!open_ || blocked_) return;
    // Tested before the draw steps, because drawItemCount stays at the item count once the grid is
    // up and a further tap would raise the grid again.
    if (isChestEmpty) {
        Block();
        ShowTapCatcher(false);
        int opening = opening_;
        engine::Ref<UIChest> self = this;
        auto done = [self, opening] {
            if (!self || self->opening_ != opening || !self->open_) return;
            self->Unblock();
            self->CloseUI();
            // Sent from this path only: a page closed by a direct call to CloseUI raises
            // EVENT_CHEST_CLOSE_UI but not this action.
            PlayerActionArgs action;
            action.action = ActionType::ChestOpened;
            EventManager::TriggerEvent(ActionEvents::EVENT_ON_ACTION, &action);
        };
        if (canvasGroup) {
            engine::Tween::KillAll(canvasGroup.get());
            engine::Tween::Fade(*canvasGroup, 0, fadeOutSeconds).SetEase(engine::Ease::OutSine).OnComplete(done);
        } else {
            done();
        }
        return;
    }
    // The count is 0 only at the first accepted tap, since that tap either draws an item or sets
    // isChestEmpty, so the box opens once per opening.
    if (drawItemCount == 0 && viewBox) viewBox->OnOpen();
    const int count = static_cast<int>(listChestItemArgs->size());
    if (drawItemCount >= count) {
        isChestEmpty = true;
        SetHint(ChestTexts::TAP_CLOSE);
        if (ChestSystem* chests = ChestSystem::Instance()) {
            chests->OnResult();
        } else {
            // No service to raise the grid: the page brings it up itself, with the items it holds.
            ChestArgs args;
            args.listChestItemArgs = listChestItemArgs;
            OnResult(&args);
        }
        return;
    }
    if (viewBox) viewBox->OnDraw();
    // The test above guarantees drawItemCount is below the list's size. It is raised after use, so
    // the first draw takes index 0.
    if (viewDisplay) viewDisplay->OnDraw((*listChestItemArgs)[static_cast<size_t>(drawItemCount)]);
    ++drawItemCount;
    SetHint(ChestTexts::TAP_NEXT);
}

void UIChest::OnResult(ChestArgs* args) {
    if (!args || !open_) return;
    // The tap catcher stays active here; blocked_ alone makes OnReward drop taps until the grid
    // reports that it is up.
    Block();
    int opening = opening_;
    engine::Ref<UIChest> self = this;
    if (viewResult)
        viewResult->OnOpen(args->listChestItemArgs, [self, opening] {
            if (self && self->opening_ == opening && self->open_) self->Unblock();
        });
    else
        Unblock();
    if (viewDisplay) viewDisplay->OnClose();
}

void UIChest::CloseUI() {
    // Kept so that closing a page that is already closed does not announce the close a second
    // time.
    bool wasOpen = open_;
    open_ = false;
    ++opening_;  // what an animation of this opening still has to call finds the page closed
    // Raising opening_ has just cut off the callbacks that would have lifted the block, so it has
    // to be lifted here.
    if (blocked_) Unblock();
    if (canvasGroup) engine::Tween::KillAll(canvasGroup.get());
    if (viewResult) viewResult->OnClose();
    ShowTapCatcher(false);
    UIBase::CloseUI();
    if (wasOpen) EventManager::TriggerEvent<UIArgs>(ChestEvents::EVENT_CHEST_CLOSE_UI, nullptr);
}

// ---------------------------------------------------------------- template

namespace {

/// The box: the body, the closed and the open cap over each other, and the badge of the items left.
ChestViewBox& BuildBox(engine::GameObject& page) {
    engine::GameObject& view = ui::Box(page, "ViewBox", {0, -470}, {440, 440});
    auto& box = view.AddComponent<ChestViewBox>();
    // The animator and transBox both work on this inner node, while the outer one carries the view
    // component and the place and size on the page.
    engine::GameObject& inner = ui::Child(view, "Box");
    box.transBox = &inner.transform();
    box.imgChestBody = &ui::Panel(ui::Child(inner, "Body"), "");
    box.imgChestCap = &ui::Panel(ui::Child(inner, "Cap"), "");
    engine::GameObject& capOpen = ui::Child(inner, "CapOpen");
    box.imgChestCapOpen = &ui::Panel(capOpen, "");
    capOpen.SetActive(false);
    engine::GameObject& hub = ui::Box(inner, "Hub", {1, 1}, {-10, -40}, {110, 110}, {1, 1});
    ui::Panel(hub, "", ui::theme::kBadge);
    box.textRemain = &ui::Label(hub, "TextRemain", "0", ui::theme::kFontHeading, engine::TextAnchor::MiddleCenter,
                                ui::theme::kTextBright);
    box.objHub = &hub;
    hub.SetActive(false);
    inner.AddComponent<ChestViewBoxAnimationEvent>();
    auto& animator = inner.AddComponent<engine::Animator>();
    animator.SetController(ChestViewBox::Controller());
    box.animator = &animator;
    return box;
}

}  // namespace

// Sets the references that UIChest reads while it runs. The page tests its views and texts for
// null before use, so one left unset is skipped.
void BuildUIChest(engine::GameObject& root) {
    ui::Stretch(root);
    auto& page = root.AddComponent<UIChest>();
    page.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    ui::Panel(ui::Child(root, "Backdrop"), "", ui::theme::Alpha(ui::theme::kBackdrop, 235), /*raycastTarget=*/true);

    engine::GameObject& title = ui::Box(root, "Title", {0.5f, 1}, {0, -200}, {1000, 130});
    page.textTitle = &ui::Label(title, "Text", "", ui::theme::kFontBanner, engine::TextAnchor::MiddleCenter,
                                ui::theme::kWindowAccent);

    // The item just taken out, twice a grid slot's size, and its name.
    engine::GameObject& display = ui::Box(root, "ViewDisplay", {0, 250}, {900, 760});
    auto& viewDisplay = display.AddComponent<ChestViewDisplay>();
    engine::GameObject& holder = ui::Box(display, "Holder", {0, 90}, {220, 260});
    // The slot keeps the 220 x 260 size of a grid cell, so the doubled holder covers 440 x 520 of
    // the 900 x 760 view.
    holder.transform().SetLocalScale({2, 2, 1});
    engine::GameObject& slot = ui::Child(holder, "Slot");
    BuildChestViewSlot(slot);
    viewDisplay.displayChestSlotView = slot.GetComponent<ChestViewSlot>();
    engine::GameObject& name = ui::Box(display, "Name", {0.5f, 0}, {0, 0}, {900, 100});
    viewDisplay.textName =
        &ui::Label(name, "Text", "", ui::theme::kFontTitle, engine::TextAnchor::MiddleCenter, ui::theme::kPageText);
    page.viewDisplay = &viewDisplay;

    engine::GameObject& result = ui::Box(root, "ViewResult", {0, 250}, {980, 900});
    auto& viewResult = result.AddComponent<ChestViewResult>();
    engine::GameObject& container = ui::Child(result, "Container");
    auto& grid = container.AddComponent<engine::GridLayoutGroup>();
    // Four columns take 4 x 220 + 3 x 26 = 958 of the view's 980 width, and three rows take 3 x
    // 260 + 2 x 30 = 840 of its 900 height.
    grid.SetCellSize({220, 260});
    grid.SetSpacing({26, 30});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(4);
    grid.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    viewResult.container = &container.transform();
    result.SetActive(false);
    page.viewResult = &viewResult;

    page.viewBox = &BuildBox(root);

    engine::GameObject& hint = ui::Box(root, "Hint", {0.5f, 0}, {0, 170}, {1000, 90});
    page.textHint =
        &ui::Label(hint, "Text", "", ui::theme::kFontLead, engine::TextAnchor::MiddleCenter, ui::theme::kTextStatus);

    // Over everything of the page: a tap anywhere is the next step.
    engine::GameObject& detector = ui::Child(root, "ActionDetector");
    engine::Ref<UIChest> ref = &page;
    ui::MakeButton(detector).onClick.AddListener([ref] {
        if (ref) ref->OnReward();
    });
    // Stays hidden until the ready callback in OnRefresh shows it, so no tap arrives before a
    // chest has been set up.
    detector.SetActive(false);
    page.objActionDetector = &detector;
}
