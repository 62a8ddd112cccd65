// Filling and cleaning event dictionaries: add an entry only when it has a value, and copy a dictionary
// without its null values (nested dictionaries cleaned the same way).
//   DictionaryExtension::AddIfNotNull(data, "level_definition_id", params.levelDefinitionID);
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/data/enum_info.h"
#include "services/sdk/utils/analytics_value.h"

class DictionaryExtension {
public:
    /// Adds an object that is not null.
    static void AddIfNotNull(AnalyticsDict& dictionary, const std::string& key, const AnalyticsValue& value);
    /// Adds a text that is not empty; otherwise `defaultValue`, when given.
    static void AddIfNotNull(AnalyticsDict& dictionary, const std::string& key, const std::optional<std::string>& value,
                             const std::optional<std::string>& defaultValue = std::nullopt);
    /// Adds an enum value's name; without a value, `defaultValue` when given.
    template <NamedEnum E>
    static void AddIfNotNull(AnalyticsDict& dictionary, const std::string& key, const std::optional<E>& value,
                             const std::optional<std::string>& defaultValue = std::nullopt) {
        if (value)
            dictionary[key] = std::string(EnumName(*value));
        else if (defaultValue)
            dictionary[key] = *defaultValue;
    }
    /// Adds an optional number or bool when it is present.
    template <class T>
    static void AddIfNotNull(AnalyticsDict& dictionary, const std::string& key, const std::optional<T>& value) {
        if (value) dictionary[key] = AnalyticsValue(*value);
    }
    /// A new dictionary without the null values, nested dictionaries cleaned too; null for null.
    static std::shared_ptr<AnalyticsDict> RemoveNullValues(const std::shared_ptr<AnalyticsDict>& dictionary);
};
