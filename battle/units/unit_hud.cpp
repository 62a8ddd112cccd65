#include "battle/units/unit_hud.h"

#include "engine/time/frame_loop.h"

namespace {
std::unique_ptr<UnitHud>& Slot() {
    static std::unique_ptr<UnitHud> hud;
    static const bool hooked = [] {
        engine::FrameLoop::AddResetHook([] { hud.reset(); });
        return true;
    }();
    (void)hooked;
    return hud;
}
}  // namespace

void UnitHud::Install(std::unique_ptr<UnitHud> hud) { Slot() = std::move(hud); }

UnitHud* UnitHud::Installed() { return Slot().get(); }
