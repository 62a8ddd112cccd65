/*
 * Animates one cell through tweens on its transform: scale for showing and hiding, local height
 * for the selection bob. Only Show reads the free flag, so a taken cell can still hide.
 */
#include "battle/grid/grid_object.h"

#include "battle/grid/battle_config.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

void GridObject::Show() {
    if (!gridArgs.available) return;
    engine::Tween::Scale(transform(), engine::Vec3{BattleConfig::cellWidth, BattleConfig::cellHeight, 1}, kShowSeconds);
}

void GridObject::Hide() {
    // The callback runs half a second later, so it holds a Ref and checks it rather than keeping a
    // bare pointer.
    engine::Ref<engine::GameObject> go = &gameObject();
    engine::Tween::Scale(transform(), engine::Vec3{0, 0, 0}, kHideSeconds).OnComplete([go] {
        if (engine::GameObject* g = go.get()) g->SetActive(false);
    });
}

void GridObject::OnSelected() {
    // The bob loops without end; a second selection would otherwise stack another on top of it.
    engine::Tween::KillAll(&transform());
    engine::Tween::LocalMoveY(transform(), transform().localPosition().y + 0.1f, 0.5f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
}

void GridObject::OnDeselected() {
    engine::Tween::KillAll(&transform());
    engine::Tween::LocalMoveY(transform(), 0, 0.3f).SetEase(engine::Ease::OutQuad);
}

void GridObject::OnDestroy() { engine::Tween::KillAll(&transform()); }
