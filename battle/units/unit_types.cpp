#include "battle/units/unit_types.h"

#include "engine/physics/physics2d.h"

std::string UnitNames::Staged(std::string_view unitName, int stage) {
    std::string s(unitName);
    s += STAGE_SEPARATOR;
    s += std::to_string(stage);
    return s;
}

std::string UnitNames::BulletName(std::string_view unitName, int stage, bool boss) {
    std::string s = boss ? std::string(unitName) : Staged(unitName, stage);
    s += BULLET_SUFFIX;
    return s;
}

int EnsureUnitLayer() {
    int layer = engine::Physics2D::NameToLayer(UnitNames::UNIT_LAYER);
    if (layer >= 0) return layer;
    engine::Physics2D::SetLayerName(UnitNames::UNIT_LAYER_INDEX, UnitNames::UNIT_LAYER);
    // Pawns are damped circles that never turn: crowds of them are kept apart by the physics' own pass,
    // far cheaper than Box2D's contacts; walls, doors and the knights' capsules still meet them in Box2D.
    engine::Physics2D::SetCrowdLayers(1u << UnitNames::UNIT_LAYER_INDEX);
    return UnitNames::UNIT_LAYER_INDEX;
}
