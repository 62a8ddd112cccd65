#include "battle_ui/register.h"

#include "core/flow/game.h"
#include "engine/core/scene.h"
#include "ui/common/ui_build.h"
#include "ui/shell/ui_main.h"

namespace battle_ui {

void RegisterTemplates() {
    // The battle screen (hand of cards, room, coins) comes with the battle UI. Until then the battle mode's
    // first sub-page is an empty, see-through page over the battlefield.
    engine::Templates::Register(UIMain::ModeSubPageAddress(UIMain::kBattleMode, Game::kSceneName),
                                [](engine::GameObject& root) { ui::Stretch(root); }, /*ui=*/true);
}

}  // namespace battle_ui
