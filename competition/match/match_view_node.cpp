/*
 * Brings an entrant's avatar frame into a bracket node, sliding it from a world position to its
 * resting place, first along x, then along y. SetData cancels the run before and starts
 * SetDataRoutine, which waits out the delay, sets the markers, slides the frame if the start is
 * far enough away and then calls back. The place read in Awake is the goal of each slide, wherever
 * the last one stopped.
 */
#include "competition/match/match_view_node.h"

#include <cmath>

#include "engine/core/rect_transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"

namespace {
constexpr float kNodeSize = 110;
/// A start closer than this to (0, 0) counts as none.
constexpr float kZeroTolerance = 1e-5f;

// Writes x alone, so y keeps its value until its own move. The lambdas hold a bare pointer, so the
// tween must not outlive the transform; the target lets KillAll on objAvatar find it.
engine::Tween MoveAnchoredX(engine::RectTransform& rt, float x, float duration) {
    engine::RectTransform* p = &rt;
    return engine::Tween::To([p] { return p->anchoredPosition.x; }, [p](float v) { p->anchoredPosition.x = v; }, x,
                             duration)
        .SetTarget(p)
        .SetUnscaled();
}
engine::Tween MoveAnchoredY(engine::RectTransform& rt, float y, float duration) {
    engine::RectTransform* p = &rt;
    return engine::Tween::To([p] { return p->anchoredPosition.y; }, [p](float v) { p->anchoredPosition.y = v; }, y,
                             duration)
        .SetTarget(p)
        .SetUnscaled();
}
}  // namespace

void MatchViewNode::Awake() {
    if (objAvatar) rest_ = objAvatar->anchoredPosition;
}

// Cancelled first, so a routine resumed by the kill finds its token cancelled and does not call
// back.
void MatchViewNode::OnDestroy() {
    if (cts_) cts_->Cancel();
    if (objAvatar) engine::Tween::KillAll(objAvatar.get());
}

// Looked up by name on each call, so the marker must keep kOutMarkerName; if it is not found,
// callers do nothing.
engine::GameObject* MatchViewNode::OutMarker() const {
    engine::Transform* marker = objAvatar ? objAvatar->Find(kOutMarkerName) : nullptr;
    return marker ? &marker->gameObject() : nullptr;
}

void MatchViewNode::SetData(const MatchNodeData& data, engine::Vec2 start, std::function<void()> callback) {
    if (cts_) cts_->Cancel();
    cts_ = std::make_unique<engine::CancellationTokenSource>();
    // Comes after the cancel for the same reason as in OnDestroy, and before the new routine so
    // that no old slide moves the frame.
    if (objAvatar) engine::Tween::KillAll(objAvatar.get());
    SetDataRoutine(data, start, std::move(callback), cts_->Token()).Forget();
}

engine::Task<> MatchViewNode::SetDataRoutine(MatchNodeData data, engine::Vec2 start, std::function<void()> callback,
                                             engine::CancellationToken token) {
    engine::Ref<MatchViewNode> self = this;
    isLoaded = false;
    // With no delay there is nothing to wait for, so the battle marker stays off.
    if (objBattle) objBattle->SetActive(data.delay > 0);
    if (objAvatar) {
        objAvatar->gameObject().SetActive(false);
        // An empty name keeps the picture from the last call.
        if (!data.avatar.empty())
            if (engine::Transform* image = objAvatar->Find(kAvatarImageName))
                ui::AssignIcon(data.avatar, image->gameObject().GetComponent<engine::Image>());
    }
    // The frame's resting place as built: a slide cut short by a new SetData does not move it.
    const engine::Vec2 final = rest_;
    try {
        co_await engine::Delay(data.delay, engine::TimeKind::Unscaled, token);
        if (!self) co_return;
        if (objBattle) objBattle->SetActive(false);
        // A frame with showAvatar false stays hidden but may still slide, and the callback waits
        // for that.
        if (objAvatar) objAvatar->gameObject().SetActive(data.showAvatar);
        // This can clear the out marker but does not set it; turning it on is left to SetOut.
        if (!data.isOut)
            if (engine::GameObject* out = OutMarker()) out->SetActive(false);
        if (engine::RectTransform* frame = objAvatar.get()) {
            // Put back at rest first, because the world position read next must be that of the
            // resting place.
            frame->anchoredPosition = final;
            // Both places in world space: the start is a world position.
            const engine::Vec3 finalWorld = frame->position();
            const float distance = std::hypot(start.x - finalWorld.x, start.y - finalWorld.y);
            // Both axes must be near zero to mean no start: (0, 200) is a real one. With the rest
            // at world (0, 0), a start of (300, 400) is 500 away and slides if minAnimDistance is
            // below 500.
            const bool none = std::abs(start.x) <= kZeroTolerance && std::abs(start.y) <= kZeroTolerance;
            if (!none && distance > minAnimDistance) {
                frame->SetPosition({start.x, start.y, finalWorld.z});
                auto seq = engine::Sequence::Create();
                // The frame travels in an L: x, a pause, then y. With the frame as target, a kill
                // takes the whole sequence, pause included.
                seq.Append(MoveAnchoredX(*frame, final.x, moveXDuration).SetEase(moveXEase))
                    .AppendInterval(moveDelay)
                    .Append(MoveAnchoredY(*frame, final.y, moveYDuration).SetEase(moveYEase))
                    .SetUnscaled()
                    .SetTarget(frame);
                co_await seq.AwaitCompletion();
                // A killed slide also ends the wait, so the token is checked before the node
                // counts as loaded.
                token.ThrowIfCancellationRequested();
            }
        }
    } catch (const engine::OperationCanceled&) {
        co_return;
    }
    if (!self) co_return;
    isLoaded = true;
    if (callback) callback();
}

void MatchViewNode::SetColor(engine::Color color) {
    if (lineRenderer) lineRenderer->SetColor(color);
}

void MatchViewNode::ShowBattle() {
    if (objBattle) objBattle->SetActive(true);
}

// Hides the whole frame, and with it the out marker, which is its child.
void MatchViewNode::HideAvatar() {
    if (objAvatar) objAvatar->gameObject().SetActive(false);
}

void MatchViewNode::SetOut(bool isOut) {
    if (engine::GameObject* out = OutMarker()) out->SetActive(isOut);
}

void BuildMatchViewNode(engine::GameObject& root) {
    ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kNodeSize, kNodeSize});
    auto& node = root.AddComponent<MatchViewNode>();
    engine::GameObject& line = ui::Box(root, "Line", {0, -kNodeSize / 2 - 20}, {6, 40});
    node.lineRenderer = &ui::Panel(line, "", ui::theme::kPageTextDim);
    engine::GameObject& frame = ui::Box(root, "ObjAvatar", {0, 0}, {kNodeSize, kNodeSize});
    ui::Panel(frame, "", ui::theme::kSlot);
    ui::Icon(frame, MatchViewNode::kAvatarImageName, "icon_avatar_01", {0, 0}, {kNodeSize - 12, kNodeSize - 12});
    // Built inside the frame, where OutMarker looks for it, so it slides along with the avatar.
    engine::Image& out = ui::Icon(frame, MatchViewNode::kOutMarkerName, "icon_match_out", {0, 0},
                                  {kNodeSize * 0.7f, kNodeSize * 0.7f});
    out.gameObject().SetActive(false);
    node.objAvatar = frame.rectTransform();
    // Built on the root, so it can show while the frame is hidden during the delay.
    engine::Image& battle = ui::Icon(root, "ObjBattle", "icon_match_battle", {0, 0}, {kNodeSize * 0.7f, kNodeSize * 0.7f});
    battle.gameObject().SetActive(false);
    node.objBattle = &battle.gameObject();
}
