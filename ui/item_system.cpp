/*
 * Gives Init an empty body, so calling it changes nothing.
 */
#include "ui/item_system.h"

void ItemSystem::Init() {}
