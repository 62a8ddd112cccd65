// The device id and the login token, kept in the encrypted store (engine::EncryptedStore) whose password,
// salt and key names come from the cloud settings. Init opens the store; the client reads the token for
// every request's authorization header; a refresh asks the token function for a new token and stores it.
//   TokenManager::Instance()->Init();                       // once, at start-up
//   co_await TokenManager::Instance()->OnRefreshToken(onDone, onFailed, onTimeout);
// Refreshes are bounded: while one runs, a rejected token starts no other (OnTokenExpired only notes it),
// so a backend that keeps rejecting the token gets one refresh at a time, never a chain. When the token
// function itself rejects the stored token, that token is dropped, so later requests go out anonymous
// (the backend hands an anonymous caller a fresh token) instead of being rejected for ever. Neither the
// token nor the device id is ever logged.
#pragma once

#include <functional>
#include <string>

#include "core/base/singleton.h"
#include "engine/task/task.h"

namespace engine {
class EncryptedStore;
}
class AccountDeletedArgs;

class TokenManager : public Singleton<TokenManager> {
public:
    /// Opens the encrypted store with the configured password and salt (about a tenth of a second),
    /// connects the time service's server-time request to the cloud-function client, and listens for the
    /// account's deletion, which erases the store (device id and token, in memory and on disk).
    void Init();
    /// Asks the token function for a new token (sending the stored one) and stores it; completes once
    /// the one outcome has been handled. A reply without a usable token is a failure; a failed or timed
    /// out refresh keeps the old token.
    engine::Task<> OnRefreshToken(std::function<void()> onSuccess, std::function<void()> onFailure,
                                  std::function<void()> onTimeout);
    /// The backend rejected the token: starts a refresh in the background, unless one is running.
    void OnTokenExpired();
    /// True while a refresh is in flight.
    bool isRefreshing() const { return refreshing_ > 0; }

    // ---- the encrypted store (open once Init has run; reads give "" before) ----
    static engine::EncryptedStore& Store();
    /// The stored login token, or "".
    static std::string GetStoredToken();
    /// The stored device id, or "".
    static std::string GetDeviceId();
    /// Stores the device id; false (logged) when the store is not open or cannot be written.
    static bool SetDeviceId(const std::string& udid);

protected:
    void OnDestroy() override;

private:
    void OnAccountDeleted(AccountDeletedArgs* args);
    int refreshing_ = 0;
    bool rejectedDuringRefresh_ = false;
};
