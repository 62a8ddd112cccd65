// The request bodies and reply payloads of the cloud functions the game calls. Bodies are written with
// their keys in the order given; payloads are read strictly (a missing or mistyped member is no payload).
#pragma once

#include <optional>
#include <string>

/// The token function's payload.
struct TokenData {
    std::string token;
    /// Empty unless `content` is an object whose `token` is a non-empty text fit for a header (visible
    /// ASCII, at most 512 characters).
    static std::optional<TokenData> Parse(const std::string& content);
};

/// The account function's registration body.
struct RegisterAccountRequest {
    std::string action;
    std::string platform;
    std::string openID;
    std::string ToJson() const;
};

/// The configuration function's version-check body.
struct VersionCheckRequest {
    std::string action;
    std::string platform;
    std::string version;
    std::string ToJson() const;
};

/// The version check's payload.
struct VersionCheckData {
    std::string platform;
    bool isUpdateNeeded = false;
    std::string version;
    std::string latestVersion;
    std::string forcedVersion;
    /// Empty unless `content` is an object with a boolean `isUpdateNeeded`; the texts may be absent (read
    /// as empty) but not of another type.
    static std::optional<VersionCheckData> Parse(const std::string& content);
};
