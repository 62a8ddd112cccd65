#include "services/cloud/cloud_control.h"

#include "engine/core/game_object.h"
#include "services/cloud/cloud_auth.h"

void CloudControl::Init(std::function<void()> onSuccess, std::function<void()> onFailure,
                        std::function<void()> onTimeout) {
    auto& auth = gameObject().AddComponent<CloudAuth>();
    auth.Init(
        [onSuccess = std::move(onSuccess)] {
            if (onSuccess) onSuccess();
        },
        [onFailure = std::move(onFailure)] {
            if (onFailure) onFailure();
        },
        [onTimeout = std::move(onTimeout)] {
            if (onTimeout) onTimeout();
        });
}
