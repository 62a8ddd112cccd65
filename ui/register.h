// The templates of the UI shell (the mode pages, the header and footer bars, the loading page, the transition
// cover, the acting overlay), registered with the engine by their addresses. The composition root calls this
// once per scene registration.
#pragma once

namespace ui {

/// Registers every template of the shell under its address, and lets the acting overlay be created by the
/// page manager. Safe to call more than once.
void RegisterTemplates();

}  // namespace ui
