#include "battle/units/white_flash_controller.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"

void WhiteFlashController::Init() {
    SetEnabled(false);
    spriteRenderers_.clear();
    for (engine::SpriteRenderer* sr : GetComponentsInChildren<engine::SpriteRenderer>()) spriteRenderers_.push_back(sr);
}

void WhiteFlashController::Apply(float amount) {
    for (auto& sr : spriteRenderers_)
        if (auto* r = sr.get()) r->SetFlashAmount(amount);
}

void WhiteFlashController::Restore() {
    if (remaining_ <= 0) return;
    remaining_ = 0;
    Apply(0);
}

void WhiteFlashController::Flash() {
    remaining_ = flashDuration;
    Apply(1);
    SetEnabled(true);  // it runs only while a flash is on
}

void WhiteFlashController::Update() {
    if (remaining_ <= 0) return;
    remaining_ -= engine::Time::deltaTime();
    if (remaining_ <= 0) {
        remaining_ = 0;
        Apply(0);
        SetEnabled(false);
    }
}
