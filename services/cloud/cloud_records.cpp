#include "services/cloud/cloud_records.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

bool ReadText(const Json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::optional<TokenData> TokenData::Parse(const std::string& content) {
    Json j = Json::parse(content, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto it = j.find("token");
    if (it == j.end() || !it->is_string()) return std::nullopt;
    TokenData t{it->get<std::string>()};
    if (t.token.empty() || t.token.size() > 512) return std::nullopt;
    for (unsigned char c : t.token)
        if (c <= 0x20 || c >= 0x7f) return std::nullopt;
    return t;
}

std::string RegisterAccountRequest::ToJson() const {
    return Json{{"action", action}, {"platform", platform}, {"openID", openID}}.dump(-1, ' ', false,
                                                                                     Json::error_handler_t::replace);
}

std::string VersionCheckRequest::ToJson() const {
    return Json{{"action", action}, {"platform", platform}, {"version", version}}.dump(-1, ' ', false,
                                                                                       Json::error_handler_t::replace);
}

std::optional<VersionCheckData> VersionCheckData::Parse(const std::string& content) {
    Json j = Json::parse(content, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto update = j.find("isUpdateNeeded");
    if (update == j.end() || !update->is_boolean()) return std::nullopt;
    VersionCheckData d;
    d.isUpdateNeeded = update->get<bool>();
    if (!ReadText(j, "platform", d.platform) || !ReadText(j, "version", d.version) ||
        !ReadText(j, "latestVersion", d.latestVersion) || !ReadText(j, "forcedVersion", d.forcedVersion))
        return std::nullopt;
    return d;
}
