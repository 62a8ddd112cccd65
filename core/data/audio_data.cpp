/*
 * Maps the audio table's single column to its field, building the schema once.
 */
#include "core/data/audio_data.h"

#include "core/data/record_schema.h"

const RecordSchema<AudioData>& AudioData::Schema() {
    static const auto s = RecordSchema<AudioData>().Field("clipName", &AudioData::clipName);
    return s;
}
