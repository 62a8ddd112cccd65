/*
 * Enabling the object again cancels the running countdown and starts a full one; the callback
 * holds a Ref, so an object destroyed meanwhile is skipped.
 */
#include "meta/fx/vfx_dg.h"

#include "engine/core/game_object.h"

void VFXDG::OnEnable() {
    gameObject().SetActive(true);
    pending_.Stop();
    engine::Ref<engine::GameObject> go = &gameObject();
    pending_ = CoroutineTimer::StartRealtime(*this, showDuration, [go] {
        if (engine::GameObject* g = go.get()) g->SetActive(false);
    });
}

void VFXDG::OnDisable() { pending_.Stop(); }
