// The device's server account: makes sure a device id issued by the backend is stored, registering a new
// account when there is none. The id lives in the encrypted store (TokenManager); nothing else of the
// registration reply is kept, and neither the id nor the reply is logged.
//   auth.Init(onSuccess, onFailure, onTimeout);   // an id already stored: onSuccess at once, nothing sent
#pragma once

#include <functional>

#include "core/base/singleton.h"
#include "engine/task/task.h"

class CloudAuth : public Singleton<CloudAuth> {
public:
    /// With a device id stored, calls `onSuccess` at once; otherwise registers (OnRegisterNewAccount).
    void Init(std::function<void()> onSuccess, std::function<void()> onFailure, std::function<void()> onTimeout);
    /// Starts a registration and returns at once. Success stores the new device id and calls `onSuccess`;
    /// a conflict or a failure (a reply without a device id included) calls `onFailure`, a time-out
    /// `onTimeout`; in those the device id stays absent.
    void OnRegisterNewAccount(std::function<void()> onSuccess, std::function<void()> onFailure,
                              std::function<void()> onTimeout);

private:
    engine::Task<> Register(std::string url, std::function<void()> onSuccess, std::function<void()> onFailure,
                            std::function<void()> onTimeout);
};
