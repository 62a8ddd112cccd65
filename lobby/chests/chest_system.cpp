#include "lobby/chests/chest_system.h"

void ChestSystem::Init() {}
