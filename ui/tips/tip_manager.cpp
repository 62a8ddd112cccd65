/*
 * Supplies the empty body of Init; a call returns at once.
 */
#include "ui/tips/tip_manager.h"

void TipManager::Init() {}
