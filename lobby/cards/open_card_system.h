// Opening new cards.
#pragma once

#include "core/base/singleton.h"

class OpenCardSystem : public Singleton<OpenCardSystem> {};
