/*
 * Gives Init an empty body, so calling it has no effect.
 */
#include "ui/popup_manager.h"

void PopupManager::Init() {}
