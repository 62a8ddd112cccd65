/*
 * Keeps the device id and the login token in one encrypted store that Init opens; the accessors
 * and the refresh check that it is open before using it. A refresh is a coroutine: it remembers
 * the token held at its start, awaits the token function, stores the new token in the success
 * callback and settles its bookkeeping after the await. The counter refreshing_ and the flag
 * rejectedDuringRefresh_ link it with OnTokenExpired, which may be called while a refresh waits
 * and then just leaves a note.
 */
#include "services/cloud/token_manager.h"

#include <memory>

#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/platform/encrypted_store.h"
#include "engine/time/reset_on_engine_reset.h"
#include "meta/settings/setting_events.h"
#include "services/cloud/cloud_config.h"
#include "services/cloud/cloud_function_client.h"
#include "services/cloud/cloud_function_names.h"
#include "services/cloud/cloud_function_urls.h"
#include "services/cloud/cloud_records.h"
#include "services/cloud/server_time_link.h"

namespace {

// Creates the store on demand inside a holder tied to the engine's reset, so fetch it through here
// each time instead of keeping the reference.
engine::EncryptedStore& TheStore() {
    static engine::ResetOnEngineReset<std::unique_ptr<engine::EncryptedStore>> store;
    return *store.Get([] { return std::make_unique<engine::EncryptedStore>(); });
}

}  // namespace

engine::EncryptedStore& TokenManager::Store() { return TheStore(); }

std::string TokenManager::GetStoredToken() {
    engine::EncryptedStore& s = TheStore();
    return s.isOpen() ? s.GetString(CloudConfig::Get().tokenKey) : std::string{};
}

std::string TokenManager::GetDeviceId() {
    engine::EncryptedStore& s = TheStore();
    return s.isOpen() ? s.GetString(CloudConfig::Get().deviceIdKey) : std::string{};
}

bool TokenManager::SetDeviceId(const std::string& udid) {
    engine::EncryptedStore& s = TheStore();
    if (!s.isOpen()) {
        engine::Log::Error("account: the encrypted store is not open; the device id is not kept");
        return false;
    }
    return s.SetString(CloudConfig::Get().deviceIdKey, udid);
}

void TokenManager::Init() {
    EventManager::StartListening<AccountDeletedArgs>(SettingEvents::EVENT_ACCOUNT_DELETED, this,
                                                     &TokenManager::OnAccountDeleted);
    // From here on the time service asks the backend through the client.
    LinkServerTime();
    const CloudConfig& cfg = CloudConfig::Get();
    engine::EncryptedStore& s = TheStore();
    // The listener and the time link are already set up above, so they are made even when the
    // store is open from before.
    if (s.isOpen()) return;
    if (!s.Open(cfg.storePassword, cfg.storeSalt))
        engine::Log::Warning("account: the encrypted store could not be read; it starts empty");
}

void TokenManager::OnDestroy() {
    EventManager::StopListening<AccountDeletedArgs>(SettingEvents::EVENT_ACCOUNT_DELETED, this,
                                                    &TokenManager::OnAccountDeleted);
}

void TokenManager::OnAccountDeleted(AccountDeletedArgs* args) {
    bool erased = TheStore().Erase();
    engine::Log::Info("account: the device id and the login token are erased");
    // The flag tells whoever raised the event that the erase reported success; on a failed erase
    // it is left as it was.
    if (args && erased) args->storeErased = true;
}

engine::Task<> TokenManager::OnRefreshToken(std::function<void()> onSuccess, std::function<void()> onFailure,
                                            std::function<void()> onTimeout) {
    engine::Log::Info("account: refreshing the login token");
    std::string url = CloudFunctionUrls::GetFunctionUrl(CloudFunctionNames::F_TOKEN);
    // Tested after the await, because the manager can be destroyed meanwhile and its members must
    // not be touched then.
    engine::Ref<TokenManager> self = this;
    const std::string sent = GetStoredToken();
    // Set by a failure or an unusable reply but not by a timeout, so a timed out refresh never
    // leads to the token being dropped.
    bool failed = false;
    // Cleared only when no other refresh is in flight; an overlapping one must not wipe a
    // rejection already noted.
    if (refreshing_ == 0) rejectedDuringRefresh_ = false;
    ++refreshing_;
    try {
        co_await CloudFunctionClient::GetCloudFunctionAsync(
            std::move(url),
            [&](const std::string& content) {
                std::optional<TokenData> data = TokenData::Parse(content);
                const std::string& key = CloudConfig::Get().tokenKey;
                // The order matters: the token is read from the data only after the parse is known
                // to have succeeded.
                if (!data || !TheStore().isOpen() || !TheStore().SetString(key, data->token)) {
                    engine::Log::Error("account: the token reply held no usable token, or it could not be stored");
                    failed = true;
                    if (onFailure) onFailure();
                    return;
                }
                engine::Log::Info("account: login token refreshed");
                if (onSuccess) onSuccess();
            },
            [&] {
                engine::Log::Warning("account: the token refresh failed");
                failed = true;
                if (onFailure) onFailure();
            },
            [&] {
                engine::Log::Warning("account: the token refresh timed out");
                if (onTimeout) onTimeout();
            });
    } catch (...) {
        // Without this, an exception would leave the count above zero, and OnTokenExpired would
        // take every later rejection for one during a refresh and start none.
        if (self) --self->refreshing_;
        throw;
    }
    if (!self) co_return;
    --refreshing_;
    // The token function itself turned the stored token down: it is of no use any more. Dropping it lets
    // the next request go out anonymous instead of being turned down again and again.
    if (failed && rejectedDuringRefresh_ && refreshing_ == 0) {
        rejectedDuringRefresh_ = false;
        // Only the token that was current when this refresh began is dropped. If it began with "A"
        // and "B" was stored meanwhile, "B" stays.
        if (!sent.empty() && GetStoredToken() == sent) {
            engine::Log::Warning("account: the backend no longer accepts the stored login token; it is dropped");
            TheStore().DeleteKey(CloudConfig::Get().tokenKey);
        }
    }
}

void TokenManager::OnTokenExpired() {
    if (refreshing_ > 0) {
        rejectedDuringRefresh_ = true;
        engine::Log::Info("account: the login token was rejected while a refresh runs; no second refresh");
        return;
    }
    engine::Log::Info("account: the login token was rejected; refreshing it");
    engine::TaskOwnerScope scope(this);
    // Empty callbacks are fine, since OnRefreshToken tests each one before calling it.
    OnRefreshToken({}, {}, {}).Forget();
}
