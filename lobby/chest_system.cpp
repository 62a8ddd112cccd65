/*
 * Init has an empty body, so calling it changes no state.
 */
#include "lobby/chest_system.h"

void ChestSystem::Init() {}
