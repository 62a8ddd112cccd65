/*
 * Sets and bounds the talent level.
 */
#include "core/save/user_talent_data.h"

#include <algorithm>

#include "engine/core/log.h"

void UserTalentData::InitData() { talentLevel = 0; }

bool UserTalentData::ClampLevel(int trackLength) {
    // A negative track length counts as 0, since std::clamp needs low <= high. With a track of 10,
    // level 14 becomes 10 and -2 becomes 0.
    const int clamped = std::clamp(talentLevel, 0, std::max(trackLength, 0));
    if (clamped == talentLevel) return false;
    engine::Log::Warning("the saved talent level {} lies outside 0..{}; clamped to {}", talentLevel, trackLength,
                         clamped);
    talentLevel = clamped;
    return true;
}
