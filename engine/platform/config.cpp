/*
 * Loads JSON settings over caller-supplied defaults and answers typed lookups by dotted path. Load
 * parses the file and Merge lays it over the defaults key by key, so lookups see one finished tree
 * in values_. The typed getters go through Find and turn an absent or wrongly typed value into the
 * fallback.
 */
#include "engine/platform/config.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/paths.h"

namespace engine {

namespace {
// Integers and floats count as one kind, so a default of 15 accepts 2.5 from the file; nlohmann
// gives them different types.
bool SameKind(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) return true;
    return a.type() == b.type();
}
}  // namespace

nlohmann::json Config::Merge(const nlohmann::json& defaults, const nlohmann::json& file, const std::string& where) {
    if (!defaults.is_object()) return file;
    nlohmann::json out = defaults;
    for (auto it = file.begin(); it != file.end(); ++it) {
        auto d = defaults.find(it.key());
        // A key with no default, or a null one, takes whatever type the file gives.
        if (d == defaults.end() || d->is_null()) {
            out[it.key()] = it.value();
        } else if (!SameKind(*d, it.value())) {
            Log::Warning("config {}: '{}' has the wrong type; using its default", where, it.key());
        } else if (d->is_object()) {
            out[it.key()] = Merge(*d, it.value(), where);
        } else {
            out[it.key()] = it.value();
        }
    }
    return out;
}

Config Config::Load(const std::string& fileName, nlohmann::json defaults) {
    Config cfg(defaults.is_object() ? std::move(defaults) : nlohmann::json::object());
    cfg.path_ = Paths::configPath() + "/" + fileName;
    std::string text;
    if (!ReadFile(cfg.path_, text)) return cfg;  // no file: the defaults
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("config {} is not a JSON object; using the defaults", cfg.path_);
        return cfg;
    }
    cfg.values_ = Merge(cfg.values_, parsed, cfg.path_);
    return cfg;
}

const nlohmann::json* Config::Find(std::string_view path) const {
    const nlohmann::json* node = &values_;
    // "store.password" is looked up as "store", then "password". An empty path gives the root, and
    // a key that itself contains a dot cannot be reached.
    while (!path.empty()) {
        size_t dot = path.find('.');
        std::string key(path.substr(0, dot));
        if (!node->is_object()) return nullptr;
        auto it = node->find(key);
        if (it == node->end()) return nullptr;
        node = &*it;
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return node;
}

std::string Config::GetString(std::string_view path, const std::string& fallback) const {
    auto* v = Find(path);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}
int Config::GetInt(std::string_view path, int fallback) const {
    auto* v = Find(path);
    if (!v || !v->is_number()) return fallback;
    double d = v->get<double>();
    // Checked before the cast, because converting an out-of-range double to int is undefined. 3e9
    // gives the fallback; 2.9 passes and is cut to 2.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) return fallback;
    return static_cast<int>(d);
}
double Config::GetDouble(std::string_view path, double fallback) const {
    auto* v = Find(path);
    return v && v->is_number() ? v->get<double>() : fallback;
}
bool Config::GetBool(std::string_view path, bool fallback) const {
    auto* v = Find(path);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace engine
