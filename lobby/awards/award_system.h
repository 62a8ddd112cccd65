// The award track by trophy rank. Not built yet: an empty service the start-up adds.
#pragma once

#include "core/base/singleton.h"

class AwardSystem : public Singleton<AwardSystem> {};
