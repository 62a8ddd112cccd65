/*
 * Both public calls go through Request, which raises one shared event and tells the modes apart by
 * the name in its payload.
 */
#include "ui/shell/mode_navigation.h"

#include "core/events/event_manager.h"
#include "ui/shell/mode_events.h"
#include "ui/shell/ui_main.h"

namespace {
// The payload lives only for this call, so listeners must copy the names they keep.
void Request(const char* mode, std::string_view targetPage) {
    ModeSubPageArgs args;
    args.modeName = mode;
    args.targetPage = std::string(targetPage);
    EventManager::TriggerEvent(ModeEvents::EVENT_MODE_ON_SUBPAGE_UI, &args);
}
}  // namespace

void ModeNavigation::OnOpenBattleModeUI(std::string_view targetPage) { Request(UIMain::kBattleMode, targetPage); }
void ModeNavigation::OnOpenHomeModeUI(std::string_view targetPage) { Request(UIMain::kHomeMode, targetPage); }
