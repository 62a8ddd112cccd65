/*
 * Ties the bullet table's column names to the fields of BulletData through a schema built on first
 * use.
 */
#include "core/data/bullet_data.h"

#include "core/data/record_schema.h"

const RecordSchema<BulletData>& BulletData::Schema() {
    // A new member needs its own Field entry here, or no column can fill it from the table.
    static const auto s = RecordSchema<BulletData>()
                              .Field("bulletName", &BulletData::bulletName)
                              .Field("bulletType", &BulletData::bulletType)
                              .Field("bulletImpactType", &BulletData::bulletImpactType)
                              .Field("radius", &BulletData::radius)
                              .Field("speed", &BulletData::speed)
                              .Field("vfxbomb", &BulletData::vfxbomb)
                              .Field("isPenetrate", &BulletData::isPenetrate)
                              .Field("penetrateCount", &BulletData::penetrateCount);
    return s;
}
