#include "battle_ui/register.h"

#include "battle/map/door_bubble.h"
#include "battle_ui/cards/card_ui.h"
#include "battle_ui/cards/ui_battle_select.h"
#include "battle_ui/countdown/ui_battle_execute.h"
#include "battle_ui/countdown/ui_battle_ready.h"
#include "battle_ui/formation/ui_battle_grid.h"
#include "battle_ui/gauge/ui_execute.h"
#include "battle_ui/hud/hud.h"
#include "battle_ui/hud/hud_gate_bubble.h"
#include "battle_ui/indicator/skill_indicator.h"
#include "battle_ui/main/ui_battle_main.h"
#include "battle_ui/rooms/ui_battle_item.h"
#include "core/flow/game.h"
#include "engine/core/scene.h"
#include "ui/shell/ui_main.h"

namespace battle_ui {

void RegisterTemplates() {
    // The battle mode's first sub-page: a see-through page over the battlefield with the run's coins, the
    // weather banner, the card bar, the door buttons, the relic bar with the special-room panels, the banner and
    // the pause and speed buttons.
    engine::Templates::Register(UIMain::ModeSubPageAddress(UIMain::kBattleMode, Game::kSceneName), BuildUIBattleMain,
                                /*ui=*/true);
    engine::Templates::Register(UIBattleSelect::kTemplateAddress, BuildUIBattleSelect, /*ui=*/true);
    engine::Templates::Register(CardUI::kTemplateAddress, BuildCardUI, /*ui=*/true);
    engine::Templates::Register(SkillIndicator::kTemplateAddress, BuildSkillIndicator);
    // The world HUD's widgets (the HUD falls back on the same builders in a scene registered without them).
    engine::Templates::Register(HudNames::TEMPLATE_TEXT_DAMAGE, BuildHudTextDamage);
    engine::Templates::Register(HudNames::TEMPLATE_HP, BuildHudHp);
    engine::Templates::Register(HudNames::TEMPLATE_EMOJI, BuildHudEmoji);
    // Pieces offered to the battle screen that nothing opens yet: the countdown, the clash, the execute
    // gauge and the formation page.
    engine::Templates::Register(UIBattleReady::kTemplateAddress, BuildUIBattleReady, /*ui=*/true);
    engine::Templates::Register(UIBattleExecute::kTemplateAddress, BuildUIBattleExecute, /*ui=*/true);
    engine::Templates::Register(UIExecute::kTemplateAddress, BuildUIExecute, /*ui=*/true);
    engine::Templates::Register(UIMain::PageAddress(UIBattleGrid::kPageName), BuildUIBattleGrid, /*ui=*/true);
    engine::Templates::Register(UIBattleItem::kTemplateAddress, BuildUIBattleItem, /*ui=*/true);
    InstallBattleViews();
}

void InstallBattleViews() {
    HUD::Install();
    engine::Templates::Register(DoorBubble::kTemplate, BuildHudGateBubble);
}

}  // namespace battle_ui
