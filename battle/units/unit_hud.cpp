/*
 * Holds the installed HUD in a slot that an engine reset renews, and warns on the first lookup
 * that finds none, once more after each reset.
 */
#include "battle/units/unit_hud.h"

#include "engine/core/log.h"
#include "engine/time/reset_on_engine_reset.h"

namespace {
std::unique_ptr<UnitHud>& Slot() {
    static engine::ResetOnEngineReset<std::unique_ptr<UnitHud>> hud;
    return *hud;
}
}  // namespace

void UnitHud::Install(std::unique_ptr<UnitHud> hud) { Slot() = std::move(hud); }

UnitHud* UnitHud::Installed() {
    UnitHud* hud = Slot().get();
    static engine::ResetOnEngineReset<bool> told;
    if (!hud && !*told) {
        *told = true;
        engine::Log::Warning("no HUD is installed: units show no health bars, damage numbers or emoji");
    }
    return hud;
}
