/*
 * Turns a value into text in two styles and compares values by content. AppendJson and
 * AppendJsonDict call each other to walk nested dictionaries and lists, writing strict JSON.
 * DefaultText gives plain unquoted text for simple values and switches to AppendJson for
 * containers. The recursion has no depth limit, so a container must not hold itself.
 */
#include "services/sdk/utils/analytics_value.h"

#include <fmt/format.h>

#include "services/sdk/utils/json_text.h"

namespace {
// Declared ahead because AppendJsonDict and AppendJson call each other.
void AppendJson(std::string& out, const AnalyticsValue& v);

void AppendJsonDict(std::string& out, const AnalyticsDict& dict) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : dict) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, key);
        out += ':';
        AppendJson(out, value);
    }
    out += '}';
}

void AppendJson(std::string& out, const AnalyticsValue& v) {
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                // A null inside a nested container is written as null, whereas
                // AnalyticsFormatUtils::ValueText writes a top-level null as an empty string.
                out += "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                out += x ? "true" : "false";
            } else if constexpr (std::is_same_v<T, char>) {
                // A lone char has no terminator, so the view is given its length of 1.
                AppendJsonString(out, std::string_view(&x, 1));
            } else if constexpr (std::is_same_v<T, float>) {
                out += JsonFloat(x);
            } else if constexpr (std::is_same_v<T, double>) {
                out += JsonDouble(x);
            } else if constexpr (std::is_same_v<T, std::string>) {
                AppendJsonString(out, x);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<AnalyticsDict>>) {
                // The pointer is followed without a check, so a dictionary value must hold one
                // that is not null; the same goes for lists.
                AppendJsonDict(out, *x);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<AnalyticsList>>) {
                out += '[';
                for (size_t i = 0; i < x->size(); ++i) {
                    if (i) out += ',';
                    AppendJson(out, (*x)[i]);
                }
                out += ']';
            } else {
                // Types without a branch above are printed unquoted, so a new one whose text is
                // not valid JSON needs its own branch.
                out += fmt::format("{}", x);
            }
        },
        v.value);
}
}  // namespace

std::string AnalyticsValue::DefaultText() const {
    return std::visit(
        [&](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, bool>) {
                return x ? "True" : "False";
            } else if constexpr (std::is_same_v<T, char>) {
                return std::string(1, x);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return x;
            } else if constexpr (std::is_same_v<T, std::shared_ptr<AnalyticsDict>> ||
                                 std::is_same_v<T, std::shared_ptr<AnalyticsList>>) {
                std::string out;
                // Visits the same value again under the JSON rules, so a bool inside a dictionary
                // reads true where a bare one reads True.
                AppendJson(out, *this);
                return out;
            } else {
                return fmt::format("{}", x);
            }
        },
        value);
}

bool operator==(const AnalyticsValue& a, const AnalyticsValue& b) {
    // Types must match before contents count: an integer 1 and a double 1.0 are unequal. This also
    // guarantees that b holds the same kind of container when it is read below.
    if (a.value.index() != b.value.index()) return false;
    if (const AnalyticsDict* da = a.Dict()) {
        const AnalyticsDict* db = b.Dict();
        // The loop tests only ia against its end, so equal sizes are what keep ib in range.
        if (da->size() != db->size()) return false;
        auto ib = db->begin();
        for (auto ia = da->begin(); ia != da->end(); ++ia, ++ib)
            if (ia->first != ib->first || !(ia->second == ib->second)) return false;
        return true;
    }
    if (auto* la = a.Get<std::shared_ptr<AnalyticsList>>()) {
        const auto& lb = *b.Get<std::shared_ptr<AnalyticsList>>();
        if ((*la)->size() != lb->size()) return false;
        for (size_t i = 0; i < lb->size(); ++i)
            if (!((**la)[i] == (*lb)[i])) return false;
        return true;
    }
    // Containers are handled before this point because comparing shared pointers would compare
    // addresses, not contents.
    return a.value == b.value;
}
