/*
 * Keeps one target transform per kind and turns a reward name into a screen effect's destination.
 * A lookup first maps the name to a kind, then reads that kind's transform at the time of the
 * call, so a target that has moved gives its new position. Init empties the table, so it has to
 * run before targets register.
 */
#include "ui/widgets/dynamic_control.h"

#include "core/data/item_data.h"

void DynamicControl::Init() { uiTargetDict.clear(); }

void DynamicControl::AddUIDynamicTarget(DynamicTargetType targetType, engine::Transform* target) {
    uiTargetDict[targetType] = target;
}

// Compares the exact text, case included, and the first match wins. For example "battle_tower"
// gives BattleTower, while a name that matches no line falls through to Item.
DynamicTargetType DynamicControl::TargetTypeOf(std::string_view name) {
    if (name == ItemNames::COIN) return DynamicTargetType::Coin;
    if (name == ItemNames::GEM) return DynamicTargetType::Gem;
    if (name == ItemNames::TROPHY) return DynamicTargetType::Trophy;
    if (name == DynamicTargetNames::BATTLE_COIN) return DynamicTargetType::BattleCoin;
    if (name == DynamicTargetNames::BATTLE_TOWER) return DynamicTargetType::BattleTower;
    if (name == DynamicTargetNames::CARD_PAGE) return DynamicTargetType::Card;
    if (name == DynamicTargetNames::TOWER_PAGE) return DynamicTargetType::Tower;
    if (name == DynamicTargetNames::EXECUTION_POINT) return DynamicTargetType::UIExecutionPoint;
    return DynamicTargetType::Item;
}

engine::Vec2 DynamicControl::GetDynamicTargetPosition(std::string_view targetName) const {
    auto it = uiTargetDict.find(TargetTypeOf(targetName));
    // Two cases end here: no entry for the kind, and an entry whose reference is empty. The caller
    // can't tell this (0, 0) from a target that really stands at the origin.
    if (it == uiTargetDict.end() || !it->second) return {0, 0};
    engine::Vec3 p = it->second->position();
    return {p.x, p.y};
}
