/*
 * Builds JSON text by appending to a string, without a document tree. The three Convert methods
 * open a brace, add members through Member and close the brace; ValueText turns a single value
 * into JSON text for them. The context and custom variable objects are made first, then passed as
 * finished text to ConvertDictionaryToJson, which embeds them unchanged. Nulls are left out of the
 * event and context objects, but kept as empty text in custom variables.
 */
#include "services/sdk/utils/analytics_format_utils.h"

#include <fmt/format.h>

#include <cctype>
#include <ctime>

#include "services/sdk/utils/json_text.h"

namespace {
bool ContextKeyMatches(const std::string& key) {
    if (key.empty() || key.size() > 64) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold
    // for bytes above 127; hence the cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The caller keeps `first` for the whole object, so commas fall only between members. The key is
// escaped here but valueText is appended as it stands, so it must already be JSON.
void Member(std::string& out, bool& first, std::string_view key, std::string_view valueText) {
    if (!first) out += ',';
    first = false;
    AppendJsonString(out, key);
    out += ':';
    out += valueText;
}
}  // namespace

std::string AnalyticsFormatUtils::CustomVarNameKey(size_t i) { return fmt::format("cvar_{}_name", i); }
std::string AnalyticsFormatUtils::CustomVarValueKey(size_t i) { return fmt::format("cvar_{}_value", i); }

std::string AnalyticsFormatUtils::ValueText(const AnalyticsValue& value) {
    if (auto* s = value.Get<std::string>()) return JsonString(*s);
    if (auto* c = value.Get<char>()) return JsonString(std::string_view(c, 1));
    // Has to be handled before any fallback to DefaultText, which would give True or False,
    // neither of them valid JSON.
    if (auto* b = value.Get<bool>()) return *b ? "true" : "false";
    if (auto* f = value.Get<float>()) return JsonFloat(*f);
    if (auto* d = value.Get<double>()) return JsonDouble(*d);
    // Reached from the custom variables, where a null still needs a value to complete its pair.
    if (value.IsNull()) return "\"\"";
    if (value.IsInteger()) return value.DefaultText();
    // A nested dictionary or list: its default text is its JSON.
    return value.DefaultText();
}

std::string AnalyticsFormatUtils::ConvertDictionaryToJson(const AnalyticsDict* eventCustomData,
                                                          std::string_view dataJson, std::string_view customVariables,
                                                          std::string_view contextVariables) {
    // With {level: 3}, an empty dataJson, customVariables "{}" and an empty contextVariables, the
    // result is {"level":3,"cvars":{}}. A null dictionary adds no members.
    std::string out = "{";
    bool first = true;
    if (eventCustomData)
        for (const auto& [key, value] : *eventCustomData)
            if (!value.IsNull()) Member(out, first, key, ValueText(value));
    if (ValidateJson(dataJson)) Member(out, first, "data", dataJson);
    if (ValidateJson(customVariables)) Member(out, first, "cvars", customVariables);
    if (ValidateJson(contextVariables)) Member(out, first, "context", contextVariables);
    out += '}';
    return out;
}

bool AnalyticsFormatUtils::ValidateJson(std::string_view json) {
    // Looks at the two ends only: "{}" passes, " {}" and "{" fail, and the text between is the
    // caller's duty. The empty test comes first because front() and back() need at least one
    // character.
    return !json.empty() && json.front() == '{' && json.back() == '}';
}

std::string AnalyticsFormatUtils::ConvertDictionaryToContextVarJson(const AnalyticsDict* eventContextVariables) {
    std::string out = "{";
    bool first = true;
    if (eventContextVariables)
        for (const auto& [rawKey, value] : *eventContextVariables) {
            // Lower-casing comes before the check, so "Level" is kept as "level", while "my-key"
            // is dropped for its hyphen.
            std::string key = Lower(rawKey);
            if (!ContextKeyMatches(key) || value.IsNull()) continue;
            bool simple = value.Is<std::string>() || value.Is<char>() || value.Is<bool>() || value.Is<float>() ||
                          value.Is<double>() || value.IsInteger();
            if (simple) Member(out, first, key, ValueText(value));
        }
    out += '}';
    return out;
}

std::string AnalyticsFormatUtils::ConvertDictionaryToCustomVarJson(const AnalyticsDict* eventCustomVariables) {
    std::string out = "{";
    bool first = true;
    if (eventCustomVariables) {
        size_t i = 0;
        for (const auto& [key, value] : *eventCustomVariables) {
            // The index ties name to value: a first entry skin = "blue" gives
            // "cvar_0_name":"skin","cvar_0_value":"blue".
            Member(out, first, CustomVarNameKey(i), JsonString(key));
            Member(out, first, CustomVarValueKey(i), ValueText(value));
            ++i;
        }
    }
    out += '}';
    return out;
}

void AnalyticsFormatUtils::AddParameterEnum(AnalyticsDict& data, const std::string& key,
                                            const std::optional<std::string>& value,
                                            const std::optional<std::string>& defaultValue) {
    // A present but empty value is stored and beats the default, unlike in AddParameterString.
    // With neither given, an entry already under the key stays.
    if (value)
        data[key] = *value;
    else if (defaultValue)
        data[key] = *defaultValue;
}

void AnalyticsFormatUtils::AddParameterString(AnalyticsDict& data, const std::string& key,
                                              const std::optional<std::string>& value) {
    if (value && !value->empty()) data[key] = *value;
}

std::string AnalyticsFormatUtils::ToIsoFormat(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    std::time_t t = system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // The part below a second: 1234 ms after the epoch gives 234, and the text
    // 1970-01-01T00:00:01.234Z.
    auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count() % 1000;
    if (ms < 0) ms += 1000;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, ms);
}
