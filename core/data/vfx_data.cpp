/*
 * Pairs the members of a visual-effect row with their text names in one schema, built on first use
 * and then shared.
 */
#include "core/data/vfx_data.h"

#include "core/data/record_schema.h"

const RecordSchema<VFXData>& VFXData::Schema() {
    static const auto s = RecordSchema<VFXData>()
                              .Field("vfxName", &VFXData::vfxName)
                              .Field("type", &VFXData::type)
                              .Field("life", &VFXData::life)
                              .Field("isLoop", &VFXData::isLoop);
    return s;
}
