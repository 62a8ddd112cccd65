/*
 * Swaps the material of a unit's sprites for a while, then puts their saved looks back. Init must
 * come before Flash: it fills two parallel lists, in which a renderer and its look share an index.
 * Flash does nothing while the material is null.
 */
#include "battle/units/white_flash_controller.h"

#include "core/assets/asset_names.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"

void WhiteFlashController::Init() {
    SetEnabled(false);
    whiteMaterial = UnitMaterials::Get(MaterialNames::WHITE_FLASH);
    spriteRenderers_.clear();
    originalMaterials_.clear();
    for (engine::SpriteRenderer* sr : GetComponentsInChildren<engine::SpriteRenderer>()) {
        spriteRenderers_.push_back(sr);
        // Looks are saved here and not in Flash, so a hit during a flash cannot save the white
        // one.
        originalMaterials_.push_back(RendererLook::Of(*sr));
    }
}

void WhiteFlashController::Restore() {
    remaining_ = 0;
    for (size_t i = 0; i < spriteRenderers_.size(); ++i)
        if (auto* r = spriteRenderers_[i].get()) originalMaterials_[i].ApplyTo(*r);
}

void WhiteFlashController::Flash() {
    if (!whiteMaterial) return;
    remaining_ = flashDuration;
    for (auto& sr : spriteRenderers_)
        if (auto* r = sr.get()) UnitMaterials::Apply(*r, *whiteMaterial);
    SetEnabled(true);
}

void WhiteFlashController::Update() {
    if (remaining_ <= 0) return;
    remaining_ -= engine::Time::deltaTime();
    // Six frames of 1/60 s make 0.1 s: a rounding remainder must not hold the flash for a seventh.
    if (remaining_ <= 1e-5f) {
        // Restore zeroes remaining_ first, so an OnDisable brought on by the next line does not
        // restore a second time.
        Restore();
        SetEnabled(false);
    }
}
