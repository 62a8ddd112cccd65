#include "services/cloud/response_wrapper.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace {

bool ReadText(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::optional<ResponseWrapper> ResponseWrapper::Parse(std::string_view body) {
    nlohmann::json j = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto code = j.find("logicCode");
    if (code == j.end()) return std::nullopt;
    ResponseWrapper r;
    if (code->is_number_unsigned()) {
        auto v = code->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        r.logicCode = static_cast<int32_t>(v);
    } else if (code->is_number_integer()) {
        auto v = code->get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
        r.logicCode = static_cast<int32_t>(v);
    } else {
        return std::nullopt;
    }
    if (!ReadText(j, "content", r.content) || !ReadText(j, "message", r.message)) return std::nullopt;
    return r;
}
