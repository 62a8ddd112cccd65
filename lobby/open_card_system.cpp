#include "lobby/open_card_system.h"
