#include "ui/shell/header_profile_hub.h"

#include <optional>

#include "engine/time/frame_loop.h"

namespace {
std::optional<HeaderProfileHub>& Hub() {
    static std::optional<HeaderProfileHub> hub;
    static const bool hooked = [] {
        engine::FrameLoop::AddResetHook([] { Hub().reset(); });
        return true;
    }();
    (void)hooked;
    return hub;
}
}  // namespace

void HeaderProfileHub::Install(HeaderProfileHub hub) { Hub() = std::move(hub); }

const HeaderProfileHub* HeaderProfileHub::Installed() { return Hub() ? &*Hub() : nullptr; }
