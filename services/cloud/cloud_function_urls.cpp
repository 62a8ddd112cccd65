#include "services/cloud/cloud_function_urls.h"

#include <memory>
#include <stdexcept>

#include "engine/time/reset_on_engine_reset.h"
#include "services/cloud/cloud_config.h"

namespace {

struct Urls {
    std::unique_ptr<tsl::ordered_map<std::string, std::string>> table;
    bool cdn = false;
};

Urls& U() {
    static engine::ResetOnEngineReset<Urls> urls;
    return *urls;
}

}  // namespace

const tsl::ordered_map<std::string, std::string>& CloudFunctionUrls::functionUrls() {
    auto& table = U().table;
    if (!table) {
        table = std::make_unique<tsl::ordered_map<std::string, std::string>>();
        for (const auto& [name, url] : CloudConfig::Get().endpoints) table->emplace(name, url);
    }
    return *table;
}

const std::string& CloudFunctionUrls::GetFunctionUrl(std::string_view functionName) {
    const auto& urls = functionUrls();
    auto it = urls.find(std::string(functionName));
    if (it == urls.end())
        throw std::invalid_argument("no endpoint for the cloud function '" + std::string(functionName) + "'");
    return it->second;
}

void CloudFunctionUrls::SetCDNUsage(bool enableCDN) { U().cdn = enableCDN; }

bool CloudFunctionUrls::useCDN() { return U().cdn; }
