#include "battle/field/battle_field_system.h"

#include "engine/core/game_object.h"

void BattleFieldSystem::Init() {
    engine::GameObject& root = engine::GameObject::Create("UnitGroup", &transform());
    root.transform().SetLocalPosition({0, 0, 0});
    unitGroup = &root.transform();
    // TODO(battlefield): the own and enemy pawn lists and the bullet list.
}
