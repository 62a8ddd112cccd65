#include "startup/register.h"

#include "battle/register.h"
#include "battle_ui/register.h"
#include "competition/register.h"
#include "lobby/register.h"
#include "meta/register.h"
#include "services/register.h"
#include "ui/register.h"
#if GAME_DEBUG_TOOLS
#include "debug/register.h"
#endif

namespace game {

void RegisterSubsystemTemplates() {
    ui::RegisterTemplates();
    meta::RegisterTemplates();
    battle::RegisterTemplates();
    battle_ui::RegisterTemplates();
    lobby::RegisterTemplates();
    competition::RegisterTemplates();
    services::RegisterTemplates();
#if GAME_DEBUG_TOOLS
    // Only a build with the debug tools has the panel; without its template the page manager makes none.
    debug::RegisterTemplates();
#endif
}

}  // namespace game
