// The award track by trophy rank.
#pragma once

#include "core/base/singleton.h"

class AwardSystem : public Singleton<AwardSystem> {};
