#include "services/cloud/cloud_auth.h"

#include "core/data/record_schema.h"
#include "core/save/user_save_data.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "services/cloud/cloud_config.h"
#include "services/cloud/cloud_function_client.h"
#include "services/cloud/cloud_function_names.h"
#include "services/cloud/cloud_function_urls.h"
#include "services/cloud/cloud_records.h"
#include "services/cloud/token_manager.h"

namespace {

/// The registration reply's device id, or "" when the reply is no account record with one.
std::string ReadDeviceId(const std::string& content) {
    Json j = Json::parse(content, nullptr, false);
    if (!j.is_object()) return {};
    ServerAccountData account;
    try {
        ReadRecord(j, account);
    } catch (const std::exception&) {
        return {};
    }
    if (!account.udid) return {};
    for (unsigned char c : *account.udid)
        if (c <= 0x20 || c >= 0x7f) return {};
    return account.udid->size() <= 128 ? *account.udid : std::string{};
}

}  // namespace

void CloudAuth::Init(std::function<void()> onSuccess, std::function<void()> onFailure,
                     std::function<void()> onTimeout) {
    if (TokenManager::GetDeviceId().empty()) {
        engine::Log::Info("account: no device id stored; registering a new account");
        OnRegisterNewAccount(std::move(onSuccess), std::move(onFailure), std::move(onTimeout));
        return;
    }
    engine::Log::Info("account: device id found");
    if (onSuccess) onSuccess();
}

void CloudAuth::OnRegisterNewAccount(std::function<void()> onSuccess, std::function<void()> onFailure,
                                     std::function<void()> onTimeout) {
    std::string url = CloudFunctionUrls::GetFunctionUrl(CloudFunctionNames::F_ACCOUNT);
    engine::TaskOwnerScope scope(this);
    Register(std::move(url), std::move(onSuccess), std::move(onFailure), std::move(onTimeout)).Forget();
}

engine::Task<> CloudAuth::Register(std::string url, std::function<void()> onSuccess, std::function<void()> onFailure,
                                   std::function<void()> onTimeout) {
    const CloudConfig& cfg = CloudConfig::Get();
    RegisterAccountRequest request{cfg.registerAction, cfg.registerPlatform, ""};
    co_await CloudFunctionClient::PostCloudFunctionAsync(
        std::move(url), request.ToJson(),
        [&](const std::string& content) {
            std::string udid = ReadDeviceId(content);
            if (udid.empty()) {
                engine::Log::Error("account: the registration reply held no device id");
                if (onFailure) onFailure();
                return;
            }
            if (!TokenManager::SetDeviceId(udid) || TokenManager::GetDeviceId() != udid) {
                engine::Log::Error("account: the new device id could not be stored");
                if (onFailure) onFailure();
                return;
            }
            engine::Log::Info("account: registered; the device id is stored");
            if (onSuccess) onSuccess();
        },
        [&] {
            engine::Log::Warning("account: the registration conflicts with an existing account");
            if (onFailure) onFailure();
        },
        [&] {
            if (onFailure) onFailure();
        },
        [&] {
            if (onTimeout) onTimeout();
        });
}
