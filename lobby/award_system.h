// The award track by trophy rank.
#pragma once

#include "core/singleton.h"

class AwardSystem : public Singleton<AwardSystem> {};
