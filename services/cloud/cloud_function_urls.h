// The endpoint of each cloud function, from the deployment settings (CloudConfig): exactly the ten names
// of CloudFunctionNames, matched exactly (letter case included). Filled on first use.
//   std::string url = CloudFunctionUrls::GetFunctionUrl(CloudFunctionNames::F_TOKEN);
#pragma once

#include <tsl/ordered_map.h>

#include <string>
#include <string_view>

class CloudFunctionUrls {
public:
    /// The endpoint URL of `functionName`. Throws std::invalid_argument naming it when it is not one of the ten.
    static const std::string& GetFunctionUrl(std::string_view functionName);
    /// Stores the flag; the lookup does not consult it.
    static void SetCDNUsage(bool enableCDN);
    static bool useCDN();
    /// The table itself (name -> URL, in the order of CloudFunctionNames).
    static const tsl::ordered_map<std::string, std::string>& functionUrls();
};
