#include "battle_ui/register.h"

#include "battle_ui/main/ui_battle_main.h"
#include "core/flow/game.h"
#include "engine/core/scene.h"
#include "ui/shell/ui_main.h"

namespace battle_ui {

void RegisterTemplates() {
    // The battle mode's first sub-page: a see-through page over the battlefield with the run's coins and the
    // weather banner (the hand of cards and the room's pages come with the rest of the battle UI).
    engine::Templates::Register(UIMain::ModeSubPageAddress(UIMain::kBattleMode, Game::kSceneName), BuildUIBattleMain,
                                /*ui=*/true);
}

}  // namespace battle_ui
