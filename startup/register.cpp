#include "startup/register.h"

#include "battle/register.h"
#include "battle_ui/register.h"
#include "competition/register.h"
#include "debug/register.h"
#include "lobby/register.h"
#include "meta/register.h"
#include "services/register.h"
#include "ui/register.h"

namespace game {

void RegisterSubsystemTemplates() {
    ui::RegisterTemplates();
    meta::RegisterTemplates();
    battle::RegisterTemplates();
    battle_ui::RegisterTemplates();
    lobby::RegisterTemplates();
    competition::RegisterTemplates();
    services::RegisterTemplates();
    debug::RegisterTemplates();
}

}  // namespace game
