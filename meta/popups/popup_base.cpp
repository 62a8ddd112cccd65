#include "meta/popups/popup_base.h"

#include "engine/core/game_object.h"
#include "engine/core/owner_scope.h"

void PopupBase::OnClose() {
    if (closing_) return;
    closing_ = true;
    gameObject().SetActive(false);
    // Owned by the popup itself: its destruction by anyone else ends the wait.
    engine::TaskOwnerScope scope(this);
    DestroyLater().Forget();
}

void PopupBase::OnOpen(PopupArgs*) {}

engine::Task<> PopupBase::DestroyLater() {
    co_await engine::Delay(kDestroyDelay, engine::TimeKind::Unscaled);
    engine::Object::Destroy(gameObject());
}
