// One row of the bullet table.
#pragma once

#include <string>

#include "core/data/game_enums.h"
#include "core/data/record_schema_fwd.h"

// These initial values are what a loaded row keeps for a column that the table lacks or that a
// short row does not reach.
struct BulletData {
    std::string bulletName;
    BulletType bulletType = BulletType::Damage;
    BulletImpactType bulletImpactType = BulletImpactType::Single;
    float radius = 0;
    float speed = 0;
    std::string vfxbomb;
    bool isPenetrate = false;
    int penetrateCount = 0;

    static const RecordSchema<BulletData>& Schema();
};
