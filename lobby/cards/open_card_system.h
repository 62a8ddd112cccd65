// Opening new cards. Not built yet: an empty service the start-up adds.
#pragma once

#include "core/base/singleton.h"

class OpenCardSystem : public Singleton<OpenCardSystem> {};
