#include "lobby/talents/talent_system.h"

engine::Task<> TalentSystem::Init() {
    // TODO(talents): co_await UIMain::CreateModeSubPage(talent page name, UIMain::kHomeMode), then
    // EVENT_TALENT_INIT_UI.
    co_return;
}
