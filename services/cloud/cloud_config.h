// The deployment settings of the cloud layer: `cloud.json` in the user's config folder laid over the
// defaults below (a local backend, cloud-functions on 127.0.0.1:8080). Read once on first use; the
// engine's reset forgets it, so the next use reads the file again.
//   const CloudConfig& cfg = CloudConfig::Get();
//   std::string url = cfg.endpoints.at("F_TOKEN");
// A value of the wrong type in the file keeps its default (with a warning). Nothing here is logged.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct CloudConfig {
    /// Function name -> endpoint URL, in the order of CloudFunctionNames.
    std::vector<std::pair<std::string, std::string>> endpoints;
    std::string authorizationHeader;
    std::string contentTypeHeader;
    std::string contentTypeValue;
    /// Put before the stored token in the authorization header.
    std::string tokenPrefix;
    /// Seconds a request may take (connect, and each wait for reply data).
    float timeoutSeconds = 15;
    /// The message of the backend's 401 envelope that means "your token is expired or unknown".
    std::string expiredTokenMarker;
    std::string storePassword;
    std::string storeSalt;
    std::string deviceIdKey;
    std::string tokenKey;
    std::string registerAction;
    std::string registerPlatform;
    std::string versionAction;
    std::string versionPlatform;

    /// The settings, read on first use.
    static const CloudConfig& Get();
    /// The file name below the config folder.
    static constexpr const char* kFileName = "cloud.json";
};
