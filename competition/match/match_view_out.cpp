/*
 * Spawns a copy of a card template under the view, gives it an avatar and starts one sequence that
 * moves, turns and shrinks it. The sequence destroys the card when it completes, so the caller
 * gets a pointer that is good only for the length of the fall. The builder makes a matching
 * template from the avatar slot.
 */
#include "competition/match/match_view_out.h"

#include "competition/match/match_view_player_slot.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "ui/common/ui_build.h"

namespace {
/// The height of the logical screen, for a view outside any canvas.
constexpr float kScreenHeight = 1920;
/// How far below the canvas's lower half the cards end.
constexpr float kBelow = 100;
}  // namespace

engine::GameObject* MatchViewOut::OnOut(float x, float y, const std::string& avatar, bool isPlayer) {
    const engine::Template* templ = engine::Templates::Find(outTemplate);
    if (!templ) {
        engine::Log::Error("no falling-card template '{}'", outTemplate);
        return nullptr;
    }
    engine::GameObject& card = engine::Instantiate(*templ, &transform());
    engine::Transform& t = card.transform();
    t.SetPosition({x, y, 0});
    if (auto* slot = card.GetComponent<MatchViewPlayerSlot>()) slot->SetAvatar(avatar, isPlayer, false);

    // With the fallback of 1920 the card ends at y = -960 - 100 = -1060.
    float h = kScreenHeight;
    engine::Canvas* nearest = gameObject().GetComponentInParent<engine::Canvas>(true);
    if (engine::Canvas* canvas = nearest ? nearest->rootCanvas() : nullptr)
        if (auto* rt = canvas->gameObject().rectTransform()) h = rt->rect().height;

    // The completion runs a whole fall later, when the card may already be gone with its parent;
    // the reference lets it check before destroying.
    engine::Ref<engine::GameObject> ref = &card;
    engine::Sequence::Create()
        .Append(engine::Tween::Move(t, {x, -h / 2 - kBelow, 0}, fallDuration).SetEase(engine::Ease::InQuad))
        .Join(engine::Tween::LocalRotate(t, rotationAmount, fallDuration).SetRelative())
        .Join(engine::Tween::Scale(t, endScale, fallDuration))
        .SetUnscaled()
        .SetTarget(&card)
        .OnComplete([ref] {
            if (ref) engine::Object::Destroy(ref.get());
        });
    return &card;
}

void BuildMatchViewOutCard(engine::GameObject& root) {
    ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {MatchViewOut::kCardSize, MatchViewOut::kCardSize});
    BuildMatchViewPlayerSlot(root, MatchViewOut::kCardSize);
}
