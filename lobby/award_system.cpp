#include "lobby/award_system.h"
