#include "battle_ui/input/battle_input_control.h"

#include "engine/core/game_object.h"

void BattleInputControl::Init() {
    // TODO(battle input): create the component's input-action set.
    engine::Transform* child = transform().Find(kChildName);
    if (!child) child = &engine::GameObject::Create(kChildName, &transform()).transform();
    inputRoot = child;
}
