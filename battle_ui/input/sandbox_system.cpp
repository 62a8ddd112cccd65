/*
 * Creates the drag input on its own object at scene start, then initializes and enables the
 * registered instance, or the new one if none is registered.
 */
#include "battle_ui/input/sandbox_system.h"

#include "battle_ui/input/battle_input_control.h"
#include "engine/core/game_object.h"
#include "engine/input/finger.h"

void SandBoxSystem::Start() {
    auto& input = engine::GameObject::Create(BattleInputControl::kChildName).AddComponent<BattleInputControl>();
    BattleInputControl* instance = BattleInputControl::Instance();
    if (!instance) instance = &input;
    instance->Init();
    engine::Fingers::Enable();
    instance->OnEnableControl();
}
