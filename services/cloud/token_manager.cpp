#include "services/cloud/token_manager.h"

void TokenManager::Init() {
    // TODO(account): open the encrypted store (its password and salt come from the configuration file).
}
