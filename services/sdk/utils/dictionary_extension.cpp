/*
 * Adds entries only when there is something to store, and copies a dictionary without its nulls.
 * Entries are written by key, so a repeated key takes the new value and keeps its first position.
 */
#include "services/sdk/utils/dictionary_extension.h"

void DictionaryExtension::AddIfNotNull(AnalyticsDict& dictionary, const std::string& key, const AnalyticsValue& value) {
    if (!value.IsNull()) dictionary[key] = value;
}

void DictionaryExtension::AddIfNotNull(AnalyticsDict& dictionary, const std::string& key,
                                       const std::optional<std::string>& value,
                                       const std::optional<std::string>& defaultValue) {
    // Empty text counts as absent and falls to the default; the default itself is stored even when
    // empty.
    if (value && !value->empty())
        dictionary[key] = *value;
    else if (defaultValue)
        dictionary[key] = *defaultValue;
}

std::shared_ptr<AnalyticsDict> DictionaryExtension::RemoveNullValues(const std::shared_ptr<AnalyticsDict>& dictionary) {
    if (!dictionary) return nullptr;
    auto out = std::make_shared<AnalyticsDict>();
    for (const auto& [key, value] : *dictionary) {
        if (value.IsNull()) continue;
        // A nested dictionary is rebuilt, leaving the source untouched; a list keeps its shared
        // pointer and the nulls inside it.
        if (auto* nested = value.Get<std::shared_ptr<AnalyticsDict>>())
            (*out)[key] = AnalyticsValue(RemoveNullValues(*nested));
        else
            (*out)[key] = value;
    }
    return out;
}
