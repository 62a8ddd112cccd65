/*
 * Init leaves the popup manager untouched, so calling it changes nothing.
 */
#include "ui/popups/popup_manager.h"

void PopupManager::Init() {}
