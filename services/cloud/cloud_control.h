// The entry of the cloud layer: adds a CloudAuth beside itself and starts it with the given outcomes.
//   engine::GameObject::Create("CloudControl").AddComponent<CloudControl>().Init(onOk, onFailed, onTimeout);
#pragma once

#include <functional>

#include "engine/core/component.h"

class CloudControl : public engine::Component {
public:
    /// Adds a CloudAuth to this object and calls its Init with callbacks forwarding to these (each may be absent).
    void Init(std::function<void()> onSuccess, std::function<void()> onFailure, std::function<void()> onTimeout);
};
