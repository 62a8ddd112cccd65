// Opening new cards.
#pragma once

#include "core/singleton.h"

class OpenCardSystem : public Singleton<OpenCardSystem> {};
