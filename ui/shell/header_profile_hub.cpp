/*
 * Holds at most one installed profile hub, which Install overwrites and Installed exposes by
 * pointer.
 */
#include "ui/shell/header_profile_hub.h"

#include <optional>

#include "engine/time/reset_on_engine_reset.h"

namespace {
std::optional<HeaderProfileHub>& Hub() {
    static engine::ResetOnEngineReset<std::optional<HeaderProfileHub>> hub;
    return *hub;
}
}  // namespace

void HeaderProfileHub::Install(HeaderProfileHub hub) { Hub() = std::move(hub); }

// The pointer leads into the shared storage, so a later Install changes what it shows.
const HeaderProfileHub* HeaderProfileHub::Installed() { return Hub() ? &*Hub() : nullptr; }
