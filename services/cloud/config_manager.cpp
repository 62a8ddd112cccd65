#include "services/cloud/config_manager.h"

#include "engine/core/log.h"

void ConfigManager::CheckLatestVersion(std::function<void()> /*onPass*/, std::function<void()> /*onUpdateNeeded*/,
                                       std::function<void()> onNetworkError) {
    // TODO(account): post the version request to the backend's configuration function.
    engine::Log::Warning("version check: no cloud-function client yet; reported as a network error");
    if (onNetworkError) onNetworkError();
}
