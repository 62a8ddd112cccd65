/*
 * Shows an entrant after a searching delay. SetData fills in the number and markers and hands the
 * avatar to SetAvatar, which cancels the entry before, hides the image and starts AvatarRoutine to
 * reveal it. The routine's token decides whether it may still finish, and the resting place read
 * in Awake is where each drop ends.
 */
#include "competition/match/match_view_mini_slot.h"

#include <string>

#include "competition/match/match_view_grid.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"

namespace {
// Side of the avatar; the root is 50 taller to leave room for the number below it.
constexpr float kSlotSize = 110;
constexpr engine::Color kYouRing = engine::Color::FromBytes(255, 214, 90);
}  // namespace

void MatchViewMiniSlot::Awake() {
    if (imgAvatar) {
        restPosition_ = imgAvatar->transform().localPosition();
        restScale_ = imgAvatar->transform().localScale();
    }
}

void MatchViewMiniSlot::OnDestroy() {
    if (cts_) cts_->Cancel();
    if (imgAvatar) engine::Tween::KillAll(&imgAvatar->transform());
}

void MatchViewMiniSlot::SetData(const MatchPlayerInfo& info, std::function<void()> callback) {
    isLoaded = false;
    // Indexes count from 0, so index 0 shows "1".
    if (index) index->SetText(std::to_string(info.index + 1));
    SetAvatar(info.avatar, info.delay, std::move(callback));
    if (objPlayer) objPlayer->SetActive(info.isPlayer);
    if (objOut) objOut->SetActive(!info.isWin);
}

void MatchViewMiniSlot::SetAvatar(const std::string& avatar, float delay, std::function<void()> callback) {
    // The cancel must come before the kill below: a killed drop resumes its routine, which has to
    // find its token cancelled.
    if (cts_) cts_->Cancel();
    cts_ = std::make_unique<engine::CancellationTokenSource>();
    if (imgAvatar) {
        engine::Tween::KillAll(&imgAvatar->transform());
        imgAvatar->transform().SetLocalPosition(restPosition_);
        imgAvatar->transform().SetLocalScale(restScale_);
        imgAvatar->gameObject().SetActive(false);
        // The picture is assigned while the image is hidden, so the entrant does not show before
        // the delay ends.
        ui::AssignIcon(avatar, imgAvatar.get());
    }
    if (find) find->SetActive(true);
    AvatarRoutine(delay, std::move(callback), cts_->Token()).Forget();
}

engine::Task<> MatchViewMiniSlot::AvatarRoutine(float delay, std::function<void()> callback,
                                                engine::CancellationToken token) {
    engine::Ref<MatchViewMiniSlot> self = this;
    try {
        co_await engine::Delay(delay, engine::TimeKind::Unscaled, token);
        if (!self) co_return;
        if (find) find->SetActive(false);
        engine::Transform* avatar = imgAvatar ? &imgAvatar->transform() : nullptr;
        if (avatar) avatar->gameObject().SetActive(true);
        // A delay of 0 shows the avatar in place with no drop. The drop borrows the grid slot's
        // constants, so both kinds of slot move alike.
        if (delay > 0 && avatar) {
            avatar->SetLocalPosition(restPosition_ + engine::Vec3{0, MatchViewGrid::kDropHeight, 0});
            avatar->SetLocalScale(restScale_ * MatchViewGrid::kDropScale);
            engine::Tween drop = engine::Tween::LocalMoveY(*avatar, restPosition_.y, MatchViewGrid::kDropDuration)
                                     .SetEase(engine::Ease::OutBounce)
                                     .SetUnscaled();
            engine::Tween::Scale(*avatar, restScale_, MatchViewGrid::kDropDuration)
                .SetEase(engine::Ease::OutBack)
                .SetUnscaled();
            co_await drop.AwaitCompletion();
            // The wait also ends when the drop is killed; this stops a superseded routine from
            // setting isLoaded and calling back.
            token.ThrowIfCancellationRequested();
        }
    } catch (const engine::OperationCanceled&) {
        // Leaves the markers as they are, since they now belong to the newer entry.
        co_return;
    }
    if (!self) co_return;
    // Set before the callback, so the callback already sees the slot as loaded.
    isLoaded = true;
    if (callback) callback();
}

void MatchViewMiniSlot::SetColor(engine::Color color) {
    if (lineRenderer) lineRenderer->SetColor(color);
}

void MatchViewMiniSlot::SetWin(bool isWin) {
    if (objOut) objOut->SetActive(!isWin);
}

// Does not cancel a waiting AvatarRoutine, which shows the image again when its delay ends.
void MatchViewMiniSlot::OnHideAvatar() {
    if (imgAvatar) imgAvatar->gameObject().SetActive(false);
}

void BuildMatchViewMiniSlot(engine::GameObject& root) {
    ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kSlotSize, kSlotSize + 50});
    auto& slot = root.AddComponent<MatchViewMiniSlot>();
    // The line's centre is at -75 and it is 40 long, so it runs from -55 to -95, 15 past the
    // root's lower edge at -80.
    engine::GameObject& line = ui::Box(root, "Line", {0, -kSlotSize / 2 - 20}, {6, 40});
    slot.lineRenderer = &ui::Panel(line, "", ui::theme::kPageTextDim);
    // The panel is 122 wide behind an avatar of 110 with the same centre, which leaves a ring of 6
    // on each side.
    engine::GameObject& you = ui::Box(root, "ObjPlayer", {0, 25}, {kSlotSize + 12, kSlotSize + 12});
    ui::Panel(you, "", kYouRing);
    you.SetActive(false);
    slot.objPlayer = &you;
    slot.imgAvatar = &ui::Icon(root, "ImgAvatar", "icon_avatar_01", {0, 25}, {kSlotSize, kSlotSize});
    engine::GameObject& indexBox = ui::Box(root, "IndexBox", {0, -kSlotSize / 2 + 10}, {kSlotSize, 40});
    slot.index = &ui::Label(indexBox, "Index", "1", ui::theme::kFontCaption, engine::TextAnchor::MiddleCenter,
                            ui::theme::kPageText);
    engine::Image& out = ui::Icon(root, "ObjOut", "icon_match_out", {0, 25}, {kSlotSize * 0.7f, kSlotSize * 0.7f});
    out.gameObject().SetActive(false);
    slot.objOut = &out.gameObject();
    // The searching icon hangs on the root, not on the avatar, because the avatar is inactive
    // while it shows.
    engine::Image& search = ui::Icon(root, "Find", "icon_match_search", {0, 25}, {kSlotSize * 0.7f, kSlotSize * 0.7f});
    search.gameObject().SetActive(false);
    slot.find = &search.gameObject();
}
