// The hand-written JSON text of the publisher's analytics client: an event's data as one object, its
// context variables (keys checked, simple values only) and its custom variables (numbered name and value
// pairs), and the helpers that fill a data dictionary.
//   std::string json = AnalyticsFormatUtils::ConvertDictionaryToJson(data, "", cvarsJson, contextJson);
// Every key and text value is escaped (quotes, backslashes, control characters; bytes that are not UTF-8
// become U+FFFD), so no value can end its string early or add members; a float that is not finite is
// written as null.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "services/sdk/utils/analytics_value.h"

class AnalyticsFormatUtils {
public:
    /// The member names of numbered custom variables: "cvar_<i>_name" and "cvar_<i>_value".
    static std::string CustomVarNameKey(size_t i);
    static std::string CustomVarValueKey(size_t i);

    /// An object with one member per non-null entry of `eventCustomData`, in order, then "data", "cvars" and
    /// "context" holding `dataJson`, `customVariables` and `contextVariables`, each only when it passes
    /// ValidateJson. Values: text and characters quoted, bools true/false, floats and doubles in the
    /// invariant culture, anything else in its default text form (a nested dictionary as an object).
    static std::string ConvertDictionaryToJson(const AnalyticsDict* eventCustomData, std::string_view dataJson,
                                               std::string_view customVariables, std::string_view contextVariables);
    /// True when `json` is not empty, starts with '{' and ends with '}'.
    static bool ValidateJson(std::string_view json);
    /// The context variables as an object: keys lower-cased, kept only when they match [a-z0-9_]{1,64} and the
    /// value is not null; text, character, bool, float, double and integer values (others are dropped).
    static std::string ConvertDictionaryToContextVarJson(const AnalyticsDict* eventContextVariables);
    /// The custom variables as an object: entry i gives "cvar_<i>_name": its key and "cvar_<i>_value": its value.
    static std::string ConvertDictionaryToCustomVarJson(const AnalyticsDict* eventCustomVariables);

    /// Adds the enum value's name under `key`; without a value, `defaultValue`; without either, nothing.
    static void AddParameterEnum(AnalyticsDict& data, const std::string& key, const std::optional<std::string>& value,
                                 const std::optional<std::string>& defaultValue = std::nullopt);
    /// Adds `value` only when it is not empty.
    static void AddParameterString(AnalyticsDict& data, const std::string& key,
                                   const std::optional<std::string>& value);
    /// Adds the value only when it is present.
    template <class T>
    static void AddParameterNullable(AnalyticsDict& data, const std::string& key, const std::optional<T>& value) {
        if (value) data[key] = AnalyticsValue(*value);
    }

    /// The time as "yyyy-MM-ddTHH:mm:ss.fffZ" in UTC.
    static std::string ToIsoFormat(std::chrono::system_clock::time_point time);

    /// One value by the writer's rules (the text that follows a member's colon).
    static std::string ValueText(const AnalyticsValue& value);
};
