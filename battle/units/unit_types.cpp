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
    return UnitNames::UNIT_LAYER_INDEX;
}
