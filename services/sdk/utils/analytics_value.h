// The values of the SDK's event dictionaries: a small typed "object" (null, bool, a character, integers,
// floats, text, a nested dictionary or list), so that the JSON writers can apply their per-type rules.
// Dictionaries keep insertion order, as the writers print members in the order they were added.
//   AnalyticsDict data;
//   data["level"] = "7";
//   data["game_count"] = 2;
//   data["best_score"] = 12.5f;
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct AnalyticsValue;
/// A string-to-object dictionary in insertion order.
using AnalyticsDict = tsl::ordered_map<std::string, AnalyticsValue>;
using AnalyticsList = std::vector<AnalyticsValue>;

struct AnalyticsValue {
    using Storage = std::variant<std::monostate, bool, char, int32_t, int64_t, uint64_t, float, double, std::string,
                                 std::shared_ptr<AnalyticsDict>, std::shared_ptr<AnalyticsList>>;
    Storage value;

    AnalyticsValue() = default;
    AnalyticsValue(std::nullptr_t) {}
    AnalyticsValue(bool v) : value(v) {}
    AnalyticsValue(char v) : value(v) {}
    AnalyticsValue(int32_t v) : value(v) {}
    AnalyticsValue(int64_t v) : value(v) {}
    AnalyticsValue(uint64_t v) : value(v) {}
    AnalyticsValue(uint32_t v) : value(static_cast<uint64_t>(v)) {}
    AnalyticsValue(float v) : value(v) {}
    AnalyticsValue(double v) : value(v) {}
    AnalyticsValue(std::string v) : value(std::move(v)) {}
    AnalyticsValue(std::string_view v) : value(std::string(v)) {}
    AnalyticsValue(const char* v) : value(v ? Storage(std::string(v)) : Storage()) {}
    AnalyticsValue(std::shared_ptr<AnalyticsDict> v) : value(v ? Storage(std::move(v)) : Storage()) {}
    AnalyticsValue(AnalyticsDict v) : value(std::make_shared<AnalyticsDict>(std::move(v))) {}
    AnalyticsValue(AnalyticsList v) : value(std::make_shared<AnalyticsList>(std::move(v))) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(value);
    }
    template <class T>
    const T* Get() const {
        return std::get_if<T>(&value);
    }
    /// True for the integer alternatives (char counts as a character, not an integer).
    bool IsInteger() const { return Is<int32_t>() || Is<int64_t>() || Is<uint64_t>(); }
    /// The nested dictionary, or null.
    const AnalyticsDict* Dict() const {
        auto* p = Get<std::shared_ptr<AnalyticsDict>>();
        return p ? p->get() : nullptr;
    }

    /// The value's plain text form: numbers in the invariant culture (a float as its shortest exact digits),
    /// bools as True/False, text unchanged, a dictionary or list as its JSON; null gives the empty text.
    std::string DefaultText() const;

    friend bool operator==(const AnalyticsValue& a, const AnalyticsValue& b);
};
