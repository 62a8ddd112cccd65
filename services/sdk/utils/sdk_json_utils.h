// Small edits and reads of JSON texts: append a member to an object's text, and read an object into a
// dictionary (nested objects as nested dictionaries).
//   std::string j = SdkJsonUtils::AddToJson("{\"a\":1}", "b", "x");   // {"a":1,"b":"x"}
//   auto dict = SdkJsonUtils::DeserializeAsDictionary(text);           // null when it is no JSON object
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/sdk/utils/analytics_value.h"

class SdkJsonUtils {
public:
    /// `json` with its last occurrence of `oldValue` replaced by `newValue`; unchanged without one.
    static std::string ReplaceLastOccurrence(const std::string& json, std::string_view oldValue,
                                             std::string_view newValue);
    /// `json` with the member "key": "value" (both escaped) put before its last '}', after a comma unless the
    /// object is empty; unchanged when it has no '}'.
    static std::string AddToJson(const std::string& json, std::string_view key, std::string_view value);
    /// Empty text: a new empty dictionary. Otherwise the JSON object read into a dictionary; null when the text
    /// is not JSON or not an object.
    static std::shared_ptr<AnalyticsDict> DeserializeAsDictionary(std::string_view json);
};
