#include "lobby/awards/award_system.h"

#include "engine/core/log.h"

void AwardSystem::Open() { engine::Log::Warning("the award track is not built yet: nothing opens"); }
