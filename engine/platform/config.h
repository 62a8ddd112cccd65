// Deployment settings: a JSON file in the user's config folder laid over defaults that the caller
// supplies. A missing file gives the defaults; an unreadable one is logged and gives the defaults; a
// value of the wrong type is logged and its default kept. Paths name nested keys with dots.
//   auto cfg = engine::Config::Load("cloud.json", {{"timeout", 15}, {"store", {{"password", "pw"}}}});
//   int t = cfg.GetInt("timeout");
//   std::string pw = cfg.GetString("store.password");
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class Config {
public:
    Config() = default;
    explicit Config(nlohmann::json values) : values_(std::move(values)) {}

    /// Reads configPath()/`fileName` over `defaults`.
    static Config Load(const std::string& fileName, nlohmann::json defaults = nlohmann::json::object());
    /// Lays `file` over `defaults` (what Load does once the file is parsed).
    static nlohmann::json Merge(const nlohmann::json& defaults, const nlohmann::json& file, const std::string& where);

    /// The value at a dotted path, or null when absent.
    const nlohmann::json* Find(std::string_view path) const;
    std::string GetString(std::string_view path, const std::string& fallback = "") const;
    int GetInt(std::string_view path, int fallback = 0) const;
    double GetDouble(std::string_view path, double fallback = 0) const;
    bool GetBool(std::string_view path, bool fallback = false) const;
    const nlohmann::json& values() const { return values_; }
    /// The file it was read from (empty when built in code).
    const std::string& path() const { return path_; }

private:
    nlohmann::json values_ = nlohmann::json::object();
    std::string path_;
};

}  // namespace engine
