/*
 * Runs the tournament page as a chain of callbacks and coroutines: a refresh leads through the
 * optional search to the grid, the slots report in, and the last report starts the results and
 * then the payload's callback. The scene's steps share one cancellation token, which a new refresh
 * cancels, and a copy of the payload. Callbacks and coroutines hold the page by reference and
 * check it after a wait, since it can be destroyed meanwhile. The builder at the end lays out the
 * children that the grid code finds by position.
 */
#include "competition/match/ui_match.h"

#include <fmt/format.h>

#include <algorithm>

#include "competition/match/match_loading.h"
#include "competition/match/match_view_duel.h"
#include "competition/match/match_view_find.h"
#include "competition/match/match_view_grid.h"
#include "competition/match/match_view_matching.h"
#include "competition/match/match_view_out.h"
#include "competition/match/match_view_slot.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"

void UIMatch::Awake() {
    EventManager::StartListening<MatchRefreshArgs>(MatchEvents::EVENT_MATCH_REFRESH_UI, this, &UIMatch::OpenMatch);
    EventManager::StartListening<MatchRefreshArgs>(MatchEvents::EVENT_MATCH_ON_DUEL, this, &UIMatch::OnDuel);
    EventManager::StartListening<MatchRefreshArgs>(MatchEvents::EVENT_MATCH_CLOSE_UI, this, &UIMatch::CloseUI);
}

void UIMatch::OnDestroy() {
    EventManager::StopListening<MatchRefreshArgs>(MatchEvents::EVENT_MATCH_REFRESH_UI, this, &UIMatch::OpenMatch);
    EventManager::StopListening<MatchRefreshArgs>(MatchEvents::EVENT_MATCH_ON_DUEL, this, &UIMatch::OnDuel);
    EventManager::StopListening<MatchRefreshArgs>(MatchEvents::EVENT_MATCH_CLOSE_UI, this, &UIMatch::CloseUI);
    if (sceneCts_) sceneCts_->Cancel();
    engine::Tween::KillAll(&transform());
    if (pageCanvasGroup) engine::Tween::KillAll(pageCanvasGroup.get());
    if (mainCanvasGroup) engine::Tween::KillAll(mainCanvasGroup.get());
}

// Cancels the old token before replacing it. Slot reports and waits that still hold the old one
// then see the cancellation and end without touching the new scene.
engine::CancellationToken UIMatch::NewScene() {
    if (sceneCts_) sceneCts_->Cancel();
    sceneCts_ = std::make_unique<engine::CancellationTokenSource>();
    return sceneCts_->Token();
}

void UIMatch::RestorePage() {
    // The tweens must stop before the values are set, or a running zoom would overwrite the scale
    // on its next step.
    engine::Tween::KillAll(&transform());
    transform().SetLocalScale({1, 1, 1});
    if (pageCanvasGroup) {
        engine::Tween::KillAll(pageCanvasGroup.get());
        pageCanvasGroup->SetAlpha(1);
    }
}

// Null for a negative index, one past the last child, or a child without the component, so callers
// test the result instead of the range.
MatchViewGrid* UIMatch::GridSlot(int index) const {
    if (!tran_gridContainer || index < 0 || index >= tran_gridContainer->childCount()) return nullptr;
    return tran_gridContainer->GetChild(index)->gameObject().GetComponent<MatchViewGrid>();
}

// Each falling card is created as a child of that view and destroyed at the end of its fall, so
// the child count is the number still falling.
int UIMatch::FallingCards() const { return matchViewOut ? matchViewOut->transform().childCount() : 0; }

// ---------------------------------------------------------------- the stage's scene

void UIMatch::OpenMatch(MatchRefreshArgs* args) {
    if (!args) return;
    const engine::CancellationToken token = NewScene();
    // A close still zooming belongs to the scene before: the page stays open for this one.
    RestorePage();
    // A copy, because the search's callback reads it after this handler has returned.
    current_ = *args;
    if (duel) duel->gameObject().SetActive(false);
    if (matchViewFind) matchViewFind->gameObject().SetActive(false);
    // Later stages have no search, and a page without a search view goes straight to the grid even
    // in the first one.
    if (current_.round != 1 || !matchViewFind) {
        OnRefresh(current_);
        return;
    }
    matchViewFind->gameObject().SetActive(true);
    if (txt_title) txt_title->SetText("");  // the search has its own caption; the count comes with the grid
    // Keeps the grid invisible behind the search; OnRefresh sets it back to full opacity.
    if (mainCanvasGroup) {
        engine::Tween::KillAll(mainCanvasGroup.get());
        mainCanvasGroup->SetAlpha(0);
    }
    engine::Ref<UIMatch> self = this;
    matchViewFind->SetData(current_.player, kFindLimit, [self, token] {
        UIMatch* me = self.get();
        // The search may finish after the page is gone or after a newer refresh began; in both
        // cases its result must not open the grid.
        if (!me || token.IsCancellationRequested()) return;
        if (me->matchViewFind) me->matchViewFind->gameObject().SetActive(false);
        me->OnRefresh(me->current_);
    });
}

void UIMatch::OnRefresh(const MatchRefreshArgs& args) {
    // Coming from OpenMatch the scene's token exists already and is shared; a first direct call
    // makes its own.
    const engine::CancellationToken token = sceneCts_ ? sceneCts_->Token() : NewScene();
    // OpenMatch passes current_ itself, which then needs no copy.
    if (&args != &current_) current_ = args;
    isCanCallback = true;
    continuationRuns_ = 0;
    if (mainCanvasGroup) {
        // The grid may still be hidden from the search or faded out by the last duel, and a fade
        // still running would pull it down again.
        engine::Tween::KillAll(mainCanvasGroup.get());
        mainCanvasGroup->SetAlpha(1);
    }
    const int children = tran_gridContainer ? tran_gridContainer->childCount() : 0;
    const int entries = static_cast<int>(current_.listGrid.size());
    // All flags are cleared before the first slot starts, so a slot that reports at once cannot
    // complete the set while later ones are still to be laid out.
    loadArray.assign(static_cast<size_t>(children), false);
    if (entries > children)
        engine::Log::Warning("the tournament page has {} grid slots for {} entrants: {} are not shown", children,
                             entries, entries - children);
    engine::Ref<UIMatch> self = this;
    for (int i = 0; i < children; ++i) {
        engine::GameObject& child = tran_gridContainer->GetChild(i)->gameObject();
        MatchViewGrid* slot = child.GetComponent<MatchViewGrid>();
        // A child without an entrant (a smaller field) is hidden and counts as in.
        child.SetActive(i < entries);
        if (i >= entries || !slot) {
            // A hidden child never reports, so without this the scene would wait for ever. With 20
            // entrants on 32 children, 12 flags are set here.
            loadArray[static_cast<size_t>(i)] = true;
            continue;
        }
        slot->OnSetGrid(current_.listGrid[static_cast<size_t>(i)], [self, i, token] {
            if (UIMatch* me = self.get(); me && !token.IsCancellationRequested()) me->OnSlotLoaded(i);
        });
    }
    // With no slot to wait for the scene goes on at once.
    OnSlotLoaded(-1);
}

// An index outside the flags, such as -1, marks nothing and only repeats the check. With no flags
// at all the check passes, since all_of is true for an empty range.
void UIMatch::OnSlotLoaded(int i) {
    if (i >= 0 && i < static_cast<int>(loadArray.size())) loadArray[static_cast<size_t>(i)] = true;
    if (!isCanCallback || !std::all_of(loadArray.begin(), loadArray.end(), [](bool b) { return b; })) return;
    // Cleared before the continuation starts, so a slot that reports again finds it false and
    // cannot start a second one.
    isCanCallback = false;
    ++continuationRuns_;
    ContinueRoutine(current_, sceneCts_ ? sceneCts_->Token() : engine::CancellationToken{}).Forget();
}

// Takes its arguments by value: the coroutine outlives the call, and current_ may be replaced
// while it waits.
engine::Task<> UIMatch::ContinueRoutine(MatchRefreshArgs args, engine::CancellationToken token) {
    engine::Ref<UIMatch> self = this;
    // Counts the payload's entries, not the visible slots, so entrants left out of the grid are
    // included. Exactly one left takes the singular text; zero takes the plural.
    const auto in = std::count_if(args.listGrid.begin(), args.listGrid.end(),
                                  [](const MatchGridSlotData& s) { return !s.isOut; });
    if (txt_title)
        txt_title->SetText(fmt::format("{} {}", in, Localization::Get(in == 1 ? kTitleSuffixOneKey : kTitleSuffixKey)));
    try {
        if (args.round != 1) {
            for (const MatchGridSlotData& entry : args.listGrid) {
                if (!self) co_return;
                if (MatchViewGrid* slot = GridSlot(entry.index)) {
                    if (entry.isOut) {
                        slot->OnOut();
                        // Entrants lost in earlier stages are marked out as well, but only those
                        // in listCurrentOut drop a card; otherwise each old loser would fall again
                        // in every stage.
                        const bool fell = std::find(args.listCurrentOut.begin(), args.listCurrentOut.end(),
                                                    entry.index) != args.listCurrentOut.end();
                        if (fell && matchViewOut) {
                            const engine::Vec3 at = slot->transform().position();
                            matchViewOut->OnOut(at.x, at.y, entry.avatar, entry.isPlayer);
                        }
                    } else {
                        slot->OnAdvance();
                    }
                }
                // The wait follows each entry, even one without a slot: 32 entries take at least
                // 320 ms, and the pause below brings that to 420 ms.
                co_await engine::DelayMs(kBetweenResultsMs, engine::TimeKind::Unscaled, token);
            }
        }
        co_await engine::DelayMs(kAfterEntryMs, engine::TimeKind::Unscaled, token);
    } catch (const engine::OperationCanceled&) {
        co_return;  // a newer refresh took over the page
    }
    // Reached only when no wait was cancelled, so a replaced scene does not call the tournament
    // back.
    if (self && args.callback) args.callback();
}

// ---------------------------------------------------------------- the duel

void UIMatch::OnDuel(MatchRefreshArgs* args) {
    if (!args) return;
    OnDuelAsync(*args).Forget();
}

engine::Task<> UIMatch::OnDuelAsync(MatchRefreshArgs args) {
    engine::Ref<UIMatch> self = this;
    // Shares the scene's token instead of starting a new scene, so a refresh during the wait below
    // ends the duel before its view opens.
    const engine::CancellationToken token = sceneCts_ ? sceneCts_->Token() : NewScene();
    MatchViewGrid* playerSlot = GridSlot(args.player.index);
    MatchViewGrid* opponentSlot = GridSlot(args.opponent.index);
    if (playerSlot) playerSlot->OnBattle();
    if (opponentSlot) opponentSlot->OnBattle();
    // The raw pointers are not used after the wait, as a slot may be destroyed in that second. A
    // lost slot then reads as null, and the card starts from its own place.
    engine::Ref<MatchViewGrid> playerRef = playerSlot, opponentRef = opponentSlot;
    try {
        co_await engine::DelayMs(kBeforeDuelMs, engine::TimeKind::Unscaled, token);
    } catch (const engine::OperationCanceled&) {
        co_return;
    }
    if (!self) co_return;
    if (!duel) {
        engine::Log::Warning("the tournament page has no duel view: the stage ends without it");
        // The tournament waits for this call to go on, so it is made even when there is nothing to
        // show.
        if (args.callback) args.callback();
        co_return;
    }
    duel->gameObject().SetActive(true);
    // A slot the grid does not have: the card grows where it rests.
    auto startOf = [](MatchViewGrid* slot, MatchViewSlot* card) {
        if (slot) return slot->transform().position();
        return card ? card->transform().position() : engine::Vec3{};
    };
    const engine::Vec3 playerStart = startOf(playerRef.get(), duel->player.get());
    const engine::Vec3 opponentStart = startOf(opponentRef.get(), duel->opponent.get());
    duel->SetData(args.player, args.opponent, playerStart, opponentStart, args.callback);
    // The grid stays transparent after this until the next OnRefresh restores it.
    if (mainCanvasGroup) engine::Tween::Fade(*mainCanvasGroup, 0.0f, kGridFade).SetUnscaled();
}

// ---------------------------------------------------------------- closing

void UIMatch::CloseUI(MatchRefreshArgs* /*args*/) {
    if (!gameObject().activeInHierarchy()) return;  // parked already: nothing to zoom out of
    engine::Ref<UIMatch> self = this;
    auto close = [self] {
        UIMatch* me = self.get();
        if (!me) return;
        // The page is put back to normal before it is parked, so its next opening does not start
        // enlarged and transparent.
        me->RestorePage();
        // The qualified name picks the base's close, which takes no payload, and not this handler
        // again.
        me->UIBase::CloseUI();
    };
    // A second close during the zoom drops the running tweens and starts over from scale 1.
    RestorePage();
    engine::Tween zoom = engine::Tween::Scale(transform(), kZoomScale, kZoomDuration).SetUnscaled();
    // Both tweens last equally long, but only one carries the completion, so the page closes once.
    if (pageCanvasGroup)
        engine::Tween::Fade(*pageCanvasGroup, 0.0f, kZoomDuration).SetUnscaled().OnComplete(close);
    else
        zoom.OnComplete(close);
}

// ---------------------------------------------------------------- template

namespace {
// With 4 columns and 8 rows the grid measures 960 x 1440.
constexpr float kCellWidth = 240, kCellHeight = 180;
constexpr float kGridTop = 280;  // below the title
}  // namespace

void BuildUIMatch(engine::GameObject& root) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::kHome, /*raycastTarget=*/true);
    auto& page = root.AddComponent<UIMatch>();
    page.pageCanvasGroup = &root.AddComponent<engine::CanvasGroup>();

    engine::GameObject& title = ui::Box(root, "Title", {0.5f, 1}, {0, -130}, {1000, 120});
    page.txt_title = &ui::Label(title, "TxtTitle", "", ui::theme::kFontBanner, engine::TextAnchor::MiddleCenter,
                                ui::theme::kPageAccent);

    const float gridWidth = UIMatch::kColumns * kCellWidth, gridHeight = UIMatch::kRows * kCellHeight;
    engine::GameObject& grid = ui::Box(root, "Grid", {0.5f, 1}, {0, -kGridTop}, {gridWidth, gridHeight});
    page.mainCanvasGroup = &grid.AddComponent<engine::CanvasGroup>();
    for (int r = 0; r < UIMatch::kRows; ++r)
        for (int c = 0; c < UIMatch::kColumns; ++c) {
            // Slots are made row by row, so the child order equals the entrant index that GridSlot
            // looks up. Slot 5 is row 1, column 1, at (-120, 450) from the grid's centre. Another
            // child put among them would shift the entrants.
            const int i = r * UIMatch::kColumns + c;
            const engine::Vec2 pos{-gridWidth / 2 + kCellWidth * (c + 0.5f), gridHeight / 2 - kCellHeight * (r + 0.5f)};
            engine::GameObject& cell = ui::Box(grid, fmt::format("Slot{}", i), pos, {kCellWidth, kCellHeight});
            BuildMatchViewGrid(cell, {kCellWidth - 20, kCellHeight - 10});
        }
    page.tran_gridContainer = &grid.transform();

    // This object holds nothing but falling cards, as FallingCards counts all its children.
    engine::GameObject& out = ui::Child(root, "Out");
    page.matchViewOut = &out.AddComponent<MatchViewOut>();

    engine::GameObject& find = ui::Child(root, "Find");
    page.matchViewFind = &BuildMatchViewFind(find);
    // Stays hidden until a first stage opens it.
    find.SetActive(false);

    engine::GameObject& duel = ui::Child(root, "Duel");
    page.duel = &BuildMatchViewDuel(duel);
    duel.SetActive(false);

    // The waiting views of the kit, which nothing in the game drives.
    engine::GameObject& loading = ui::Box(root, "Loading", {0.5f, 0}, {0, 120}, {700, 90});
    BuildMatchLoading(loading);
    engine::GameObject& matching = ui::Box(root, "Matching", {0.5f, 0}, {0, 120}, {500, 90});
    BuildMatchViewMatching(matching);
}
