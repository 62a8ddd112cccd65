/*
 * Ties the debug panel's template name to BuildDebugger and marks it as UI.
 */
#include "debug/register.h"

#include "debug/debugger.h"
#include "engine/core/scene.h"
#include "ui/shell/ui_main.h"

namespace debug {

void RegisterTemplates() { engine::Templates::Register(UIMain::kDebugPanelName, BuildDebugger, /*ui=*/true); }

}  // namespace debug
