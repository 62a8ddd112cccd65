/*
 * Maps the persona's fields to their record names in a schema built on the first call and shared
 * by later ones.
 */
#include "core/save/persona_data.h"

#include "core/data/record_schema.h"

const RecordSchema<PersonaData>& PersonaData::Schema() {
    static const auto s = RecordSchema<PersonaData>()
                              .Field("serverID", &PersonaData::serverID)
                              .Field("displayName", &PersonaData::displayName)
                              .Field("power", &PersonaData::power)
                              .Field("level", &PersonaData::level);
    return s;
}
