#include "ui/popups/rate_manager.h"

void RateManager::Init() {
    // No store review service on this platform: preparing it finishes at once without doing anything.
}
