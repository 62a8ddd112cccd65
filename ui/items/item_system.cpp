#include "ui/items/item_system.h"

void ItemSystem::Init() {}
