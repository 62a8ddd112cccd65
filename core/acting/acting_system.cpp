#include "core/acting/acting_system.h"

engine::Task<> ActingSystem::Init() {
    // TODO(acting overlay): co_await UIMain::CreateStaticPage of the acting overlay page.
    co_return;
}
