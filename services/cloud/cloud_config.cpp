#include "services/cloud/cloud_config.h"

#include <cmath>
#include <memory>

#include "engine/platform/config.h"
#include "engine/time/reset_on_engine_reset.h"
#include "services/cloud/cloud_function_names.h"

namespace {

nlohmann::json Defaults() {
    nlohmann::json endpoints = nlohmann::json::object();
    for (const char* name : CloudFunctionNames::kAll) endpoints[name] = std::string("http://127.0.0.1:8080/") + name;
    return {
        {"endpoints", endpoints},
        {"headers", {{"authorization", "Authorization"}, {"contentType", "Content-Type"}}},
        {"contentTypeValue", "application/json"},
        {"tokenPrefix", "Bearer "},
        {"timeoutSeconds", 15},
        {"expiredTokenMarker", "token expired or invalid"},
        // The store only keeps the secrets from being read off the disk by others; a deployment that wants
        // more sets its own password and salt here.
        {"store",
         {{"password", "battle-game-secure-store"},
          {"salt", "battle-game-secure-store-salt"},
          {"deviceIdKey", "cloud_device_id"},
          {"tokenKey", "cloud_login_token"}}},
        {"account", {{"registerAction", "register"}, {"platform", "desktop"}}},
        {"version", {{"action", "version"}, {"platform", "desktop-sdl"}}},
    };
}

CloudConfig Read() {
    engine::Config file = engine::Config::Load(CloudConfig::kFileName, Defaults());
    CloudConfig c;
    for (const char* name : CloudFunctionNames::kAll)
        c.endpoints.emplace_back(name, file.GetString(std::string("endpoints.") + name));
    c.authorizationHeader = file.GetString("headers.authorization");
    c.contentTypeHeader = file.GetString("headers.contentType");
    c.contentTypeValue = file.GetString("contentTypeValue");
    c.tokenPrefix = file.GetString("tokenPrefix");
    double timeout = file.GetDouble("timeoutSeconds", 15);
    c.timeoutSeconds = std::isfinite(timeout) && timeout > 0 && timeout <= 3600 ? static_cast<float>(timeout) : 15.0f;
    c.expiredTokenMarker = file.GetString("expiredTokenMarker");
    c.storePassword = file.GetString("store.password");
    c.storeSalt = file.GetString("store.salt");
    c.deviceIdKey = file.GetString("store.deviceIdKey");
    c.tokenKey = file.GetString("store.tokenKey");
    c.registerAction = file.GetString("account.registerAction");
    c.registerPlatform = file.GetString("account.platform");
    c.versionAction = file.GetString("version.action");
    c.versionPlatform = file.GetString("version.platform");
    return c;
}

}  // namespace

const CloudConfig& CloudConfig::Get() {
    static engine::ResetOnEngineReset<std::unique_ptr<CloudConfig>> loaded;
    return *loaded.Get([] { return std::make_unique<CloudConfig>(Read()); });
}
