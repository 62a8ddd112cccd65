/*
 * Defines an Init with an empty body, so calling it changes nothing.
 */
#include "ui/tip_manager.h"

void TipManager::Init() {}
