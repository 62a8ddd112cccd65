#include "services/cloud/config_manager.h"

#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/platform/application.h"
#include "meta/popups/message_manager.h"
#include "services/cloud/cloud_config.h"
#include "services/cloud/cloud_function_client.h"
#include "services/cloud/cloud_function_names.h"
#include "services/cloud/cloud_function_urls.h"
#include "services/cloud/cloud_records.h"

namespace {

void ShowUpdateDialog(const VersionCheckData& data) {
    engine::Log::Warning("version check: an update to {} is needed (this is {})", data.forcedVersion, data.version);
    if (auto* messages = MessageManager::Instance())
        messages->OnUpdate(MessageLocKeys::MSG_LOC_UPDATE_VERSION_FORCED, data.version, data.forcedVersion);
    else
        engine::Log::Warning("version check: no message service; the update dialog is not shown");
}

}  // namespace

void ConfigManager::CheckLatestVersion(std::function<void()> onPass, std::function<void()> onUpdateNeeded,
                                       std::function<void()> onNetworkError) {
    std::string url = CloudFunctionUrls::GetFunctionUrl(CloudFunctionNames::F_CONFIG);
    engine::TaskOwnerScope scope(this);
    Check(std::move(url), std::move(onPass), std::move(onUpdateNeeded), std::move(onNetworkError)).Forget();
}

engine::Task<> ConfigManager::Check(std::string url, std::function<void()> onPass, std::function<void()> onUpdateNeeded,
                                    std::function<void()> onNetworkError) {
    const CloudConfig& cfg = CloudConfig::Get();
    VersionCheckRequest request{cfg.versionAction, cfg.versionPlatform, engine::Application::version()};
    auto networkError = [&](const char* why) {
        engine::Log::Warning("version check: {}", why);
        if (onNetworkError) onNetworkError();
    };
    co_await CloudFunctionClient::PostCloudFunctionAsync(
        std::move(url), request.ToJson(),
        [&](const std::string& content) {
            std::optional<VersionCheckData> data = VersionCheckData::Parse(content);
            if (!data) {
                engine::Log::Error("version check: the reply is no version record");
                if (onNetworkError) onNetworkError();
                return;
            }
            if (data->isUpdateNeeded) {
                ShowUpdateDialog(*data);
                if (onUpdateNeeded) onUpdateNeeded();
            } else {
                if (onPass) onPass();
            }
        },
        [&] {
            if (onNetworkError) onNetworkError();
            engine::Log::Warning("version check: the backend answered with a conflict");
        },
        [&] { networkError("the request failed"); }, [&] { networkError("the request timed out"); });
}
