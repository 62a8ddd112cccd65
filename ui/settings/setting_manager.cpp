#include "ui/settings/setting_manager.h"

void SettingManager::Init() {
    // TODO(settings): read the sound, music, notification and haptics preferences (default 1).
}
