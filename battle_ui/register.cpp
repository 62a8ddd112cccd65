#include "battle_ui/register.h"

#include "battle_ui/cards/card_ui.h"
#include "battle_ui/cards/ui_battle_select.h"
#include "battle_ui/indicator/skill_indicator.h"
#include "battle_ui/main/ui_battle_main.h"
#include "core/flow/game.h"
#include "engine/core/scene.h"
#include "ui/shell/ui_main.h"

namespace battle_ui {

void RegisterTemplates() {
    // The battle mode's first sub-page: a see-through page over the battlefield with the run's coins, the
    // weather banner and the card bar (the room's pages come with the rest of the battle UI).
    engine::Templates::Register(UIMain::ModeSubPageAddress(UIMain::kBattleMode, Game::kSceneName), BuildUIBattleMain,
                                /*ui=*/true);
    engine::Templates::Register(UIBattleSelect::kTemplateAddress, BuildUIBattleSelect, /*ui=*/true);
    engine::Templates::Register(CardUI::kTemplateAddress, BuildCardUI, /*ui=*/true);
    engine::Templates::Register(SkillIndicator::kTemplateAddress, BuildSkillIndicator);
}

}  // namespace battle_ui
