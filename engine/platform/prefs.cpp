/*
 * Settings live in memory as one JSON object, and each accepted change rewrites the whole file.
 * The public calls go through EnsureLoaded first, which reads the file on first use, after an
 * engine reset and when the config folder has changed. Getters return the caller's default when a
 * key is missing or holds another kind of value. The state has no lock, so calls must not overlap
 * between threads.
 */
#include "engine/platform/prefs.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/paths.h"
#include "engine/time/frame_loop.h"

namespace engine {

namespace {
struct PrefsState {
    bool loaded = false;
    // The file `values` was read from; it also serves to notice a changed config folder.
    std::string path;
    nlohmann::json values = nlohmann::json::object();
};
PrefsState& St() {
    static PrefsState s;
    // The initializer of a local static runs once, so repeated calls do not add more hooks.
    static const bool hooked = [] {
        // Every change is written through, so the file holds the settings: the next run reads it afresh.
        FrameLoop::AddResetHook([] { St().loaded = false; });
        return true;
    }();
    (void)hooked;
    return s;
}

void EnsureLoaded() {
    auto& s = St();
    std::string path = Paths::configPath() + "/prefs.json";
    // After Paths::SetConfigPath the paths differ, and the settings of the new folder replace
    // those in memory.
    if (s.loaded && s.path == path) return;
    // Set before reading, so an unreadable file is dealt with once and not again on each call.
    s.loaded = true;
    s.path = path;
    s.values = nlohmann::json::object();
    RemoveStaleTemporaries(path);
    std::string text;
    ReadResult read = ReadFileChecked(path, text);
    if (read.missing()) return;  // first start: no settings yet
    std::string why = read.error;
    if (read.ok()) {
        // With exceptions turned off, bad JSON yields a discarded value. Valid JSON that is not an
        // object, such as a list, is turned down too, since the code below looks values up by key.
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object()) {
            s.values = std::move(parsed);
            return;
        }
        why = "not valid JSON, or not an object";
    }
    std::string moveError;
    // The bad file is moved away before the next change writes a new one to the same path.
    std::string aside = MoveAside(path, &moveError);
    if (!aside.empty())
        Log::Error("stored settings at {} were unreadable ({}); moved to {} and starting empty", path, why, aside);
    else
        Log::Error("stored settings at {} were unreadable ({}) and could not be moved aside ({}); starting empty", path,
                   why, moveError);
}

/// Keys and values reach a JSON file, which holds only UTF-8: a bad key is refused, a bad value repaired.
bool UsableKey(const std::string& key) {
    if (IsValidUtf8(key)) return true;
    Log::Error("stored settings: a key that is not valid UTF-8 was refused");
    return false;
}

// The file is outside input: numbers beyond the target type's range are clamped, never converted blindly.
int ToInt(const nlohmann::json& v) {
    // Tested first because is_number_integer is also true for unsigned values, and the largest of
    // them would turn negative as int64_t. 3000000000 gives INT_MAX.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        return u > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(u);
    }
    if (v.is_number_integer()) return static_cast<int>(std::clamp<int64_t>(v.get<int64_t>(), INT_MIN, INT_MAX));
    double d = v.get<double>();
    // The range is checked before the cast, since converting a double outside int's range is
    // undefined. Inside it the fraction is dropped: 2.9 gives 2 and -2.9 gives -2.
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

// A stored 1e300 comes back as FLT_MAX, not infinity.
float ToFloat(const nlohmann::json& v) {
    double d = v.get<double>();
    return static_cast<float>(std::clamp(d, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

void WriteThrough() {
    auto& s = St();
    // The setters keep only UTF-8; replacing still guards the file against anything that slipped past.
    WriteFileAtomic(s.path, s.values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}
}  // namespace

// Any number will do, so a value stored by SetFloat can be read here, cut to a whole number.
int Prefs::GetInt(const std::string& key, int defaultValue) {
    EnsureLoaded();
    auto it = St().values.find(key);
    if (it == St().values.end() || !it->is_number()) return defaultValue;
    return ToInt(*it);
}
void Prefs::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    if (!UsableKey(key)) return;
    St().values[key] = value;
    WriteThrough();
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    EnsureLoaded();
    auto it = St().values.find(key);
    if (it == St().values.end() || !it->is_number()) return defaultValue;
    return ToFloat(*it);
}
void Prefs::SetFloat(const std::string& key, float value) {
    EnsureLoaded();
    if (!UsableKey(key)) return;
    St().values[key] = value;
    WriteThrough();
}
// Numbers are not turned into text: a key set with SetInt gives the default here.
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    EnsureLoaded();
    auto it = St().values.find(key);
    if (it == St().values.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    EnsureLoaded();
    if (!UsableKey(key)) return;
    if (IsValidUtf8(value)) {
        St().values[key] = value;
    } else {
        Log::Warning("stored setting '{}': the text was not valid UTF-8; bad bytes replaced", key);
        St().values[key] = ReplaceInvalidUtf8(value);
    }
    WriteThrough();
}
// Looks at the key alone; a getter for another type still returns its default.
bool Prefs::HasKey(const std::string& key) {
    EnsureLoaded();
    return St().values.contains(key);
}
// Deleting an absent key changes nothing in memory, but the file is written all the same.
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
// Clearing the flag makes EnsureLoaded replace the values in memory with those in the file.
void Prefs::Reload() {
    St().loaded = false;
    EnsureLoaded();
}
// The path is empty until the first load, hence the call.
std::string Prefs::filePath() {
    EnsureLoaded();
    return St().path;
}

}  // namespace engine
