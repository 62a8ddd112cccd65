/*
 * Edits JSON as plain text and reads it into event dictionaries. The edits search from the end of
 * the text and do not parse it, while the read parses the whole text and converts the tree through
 * two functions that call each other, one for objects and one for values. Members keep the order
 * they have in the text.
 */
#include "services/sdk/utils/sdk_json_utils.h"

#include <nlohmann/json.hpp>

#include "services/sdk/utils/json_text.h"

namespace {
AnalyticsValue FromJson(const nlohmann::ordered_json& j);

std::shared_ptr<AnalyticsDict> JObjectToDictionary(const nlohmann::ordered_json& object) {
    // A text such as [1,2] or 7 is valid JSON but ends here as null.
    if (!object.is_object()) return nullptr;
    auto dict = std::make_shared<AnalyticsDict>();
    for (auto it = object.begin(); it != object.end(); ++it) (*dict)[it.key()] = FromJson(it.value());
    return dict;
}

AnalyticsValue FromJson(const nlohmann::ordered_json& j) {
    switch (j.type()) {
        case nlohmann::ordered_json::value_t::object:
            return AnalyticsValue(JObjectToDictionary(j));
        case nlohmann::ordered_json::value_t::array: {
            AnalyticsList list;
            for (const auto& e : j) list.push_back(FromJson(e));
            return AnalyticsValue(std::move(list));
        }
        case nlohmann::ordered_json::value_t::string:
            return AnalyticsValue(j.get<std::string>());
        case nlohmann::ordered_json::value_t::boolean:
            return AnalyticsValue(j.get<bool>());
        // The parser marks whole numbers without a minus sign as unsigned: 7 is stored as uint64_t
        // and -7 as int64_t, never as int32_t.
        case nlohmann::ordered_json::value_t::number_integer:
            return AnalyticsValue(j.get<int64_t>());
        case nlohmann::ordered_json::value_t::number_unsigned:
            return AnalyticsValue(j.get<uint64_t>());
        case nlohmann::ordered_json::value_t::number_float:
            return AnalyticsValue(j.get<double>());
        // A JSON null becomes the null value, and its key stays in the dictionary.
        default:
            return AnalyticsValue();
    }
}
}  // namespace

std::string SdkJsonUtils::ReplaceLastOccurrence(const std::string& json, std::string_view oldValue,
                                                std::string_view newValue) {
    // An empty search text would match at the very end, and newValue would be appended.
    if (oldValue.empty()) return json;
    size_t at = json.rfind(oldValue);
    if (at == std::string::npos) return json;
    std::string out = json;
    out.replace(at, oldValue.size(), newValue);
    return out;
}

std::string SdkJsonUtils::AddToJson(const std::string& json, std::string_view key, std::string_view value) {
    size_t close = json.rfind('}');
    // With close at 0, close - 1 would wrap round to the largest size_t.
    if (close == std::string::npos) return json;
    // An object without members takes no comma before its first one.
    size_t before = close == 0 ? std::string::npos : json.find_last_not_of(" \t\r\n", close - 1);
    // In "{ }" the search skips the blank and stops at '{', so no comma is written; in {"a":1} it
    // stops at the 1 and a comma is needed.
    bool empty = before == std::string::npos || json[before] == '{';
    std::string member = empty ? "" : ",";
    member += JsonString(key);
    member += ':';
    member += JsonString(value);
    std::string out = json;
    out.insert(close, member);
    return out;
}

std::shared_ptr<AnalyticsDict> SdkJsonUtils::DeserializeAsDictionary(std::string_view json) {
    if (json.empty()) return std::make_shared<AnalyticsDict>();
    nlohmann::ordered_json parsed =
        nlohmann::ordered_json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error comes back as a discarded value.
    if (parsed.is_discarded()) return nullptr;
    return JObjectToDictionary(parsed);
}
