#include "lobby/cards/open_card_system.h"
