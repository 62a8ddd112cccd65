#include "services/cloud/cloud_control.h"

#include "engine/core/log.h"

void CloudControl::Init(std::function<void()> /*onSuccess*/, std::function<void()> onFailure,
                        std::function<void()> /*onTimeout*/) {
    // TODO(account): add a CloudAuth component and start it with the three callbacks.
    engine::Log::Warning("cloud login: no cloud-function client yet; reported as a failure");
    if (onFailure) onFailure();
}
