#include "engine/platform/prefs.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/paths.h"

namespace engine {

namespace {
struct PrefsState {
    bool loaded = false;
    std::string path;
    nlohmann::json values = nlohmann::json::object();
};
PrefsState& St() {
    static PrefsState s;
    return s;
}

void EnsureLoaded() {
    auto& s = St();
    std::string path = Paths::configPath() + "/prefs.json";
    if (s.loaded && s.path == path) return;
    s.loaded = true;
    s.path = path;
    s.values = nlohmann::json::object();
    std::string text;
    if (!ReadFile(path, text)) return;  // first start: no settings yet
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        std::string aside = MoveAside(path);
        Log::Error("stored settings at {} were unreadable; moved to {} and starting empty", path, aside);
        return;
    }
    s.values = std::move(parsed);
}

void WriteThrough() {
    auto& s = St();
    WriteFileAtomic(s.path, s.values.dump(2));
}
}  // namespace

int Prefs::GetInt(const std::string& key, int defaultValue) {
    EnsureLoaded();
    auto it = St().values.find(key);
    if (it == St().values.end() || !it->is_number()) return defaultValue;
    return it->is_number_integer() ? it->get<int>() : static_cast<int>(it->get<double>());
}
void Prefs::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    St().values[key] = value;
    WriteThrough();
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    EnsureLoaded();
    auto it = St().values.find(key);
    if (it == St().values.end() || !it->is_number()) return defaultValue;
    return it->get<float>();
}
void Prefs::SetFloat(const std::string& key, float value) {
    EnsureLoaded();
    St().values[key] = value;
    WriteThrough();
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    EnsureLoaded();
    auto it = St().values.find(key);
    if (it == St().values.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    EnsureLoaded();
    St().values[key] = value;
    WriteThrough();
}
bool Prefs::HasKey(const std::string& key) {
    EnsureLoaded();
    return St().values.contains(key);
}
void Prefs::DeleteKey(const std::string& key) {
    EnsureLoaded();
    St().values.erase(key);
    WriteThrough();
}
void Prefs::DeleteAll() {
    EnsureLoaded();
    St().values = nlohmann::json::object();
    WriteThrough();
}
void Prefs::Save() {
    EnsureLoaded();
    WriteThrough();
}
void Prefs::Reload() {
    St().loaded = false;
    EnsureLoaded();
}
std::string Prefs::filePath() {
    EnsureLoaded();
    return St().path;
}

}  // namespace engine
