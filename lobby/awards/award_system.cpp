#include "lobby/awards/award_system.h"
