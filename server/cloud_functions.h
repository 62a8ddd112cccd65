// The cloud functions themselves, apart from any socket: one request in, one reply out. Every reply body
// is the envelope {"logicCode": int, "content": "<JSON text>", "message": text}; the HTTP status is 200
// for every answer of a function, 401 for a rejected token, and 404/405/413 for what is no function call.
//
// Tokens. The authorization header is the prefix followed by the token. A header that is absent or holds
// the prefix alone is anonymous, which registration, the time, the configuration and the token function
// accept. A token that is present but unknown, or expired, is answered with HTTP 401 whose envelope's
// message is the expired-token marker; only the token function takes an expired token, to rotate it (the
// old one stops working at once), and only within the refresh window after its expiry. Past the window a
// token is as unknown as a forged one, and RemoveStaleTokens deletes it from the store. A token issued to
// an anonymous caller belongs to no account until a registration is sent with it; the account fetch
// answers only the token that belongs to the account.
//   server::CloudFunctions functions(store, options);
//   server::Reply r = functions.Handle({"POST", "/F_GET_TIME", "Bearer ", R"({"zone":"UTC"})"});
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/cloud_store.h"

namespace server {

struct FunctionOptions {
    /// Lifetime of an issued token, in seconds.
    int64_t tokenTtl = 3600;
    /// How long after its expiry a token can still be swapped for a new one (seconds): 30 days, so a player
    /// who comes back within a month keeps the account the token belongs to.
    int64_t tokenRefreshWindow = 30 * 24 * 3600;
    /// A client version below this one must update first.
    std::string forcedVersion = "0.1.0";
    /// The server time reported (and used for account times) instead of the clock, when set.
    std::optional<int64_t> fixedTime;
    /// The clock that token lifetimes are measured on (Unix seconds); the system clock when empty.
    std::function<int64_t()> tokenClock;
    std::string tokenPrefix = "Bearer ";
    std::string expiredTokenMarker = "token expired or invalid";
    std::string registerAction = "register";
    std::string fetchAction = "fetch";
    std::string versionAction = "version";
    /// Request bodies above this size are refused (413).
    size_t maxBodyBytes = 16 * 1024;
};

struct Request {
    std::string method;  // "GET", "POST", ...
    std::string path;    // "/F_TOKEN"
    std::optional<std::string> authorization;
    std::string body;
};

struct Reply {
    int httpStatus = 200;
    int logicCode = 200;
    std::string body;  // the envelope
    /// The function's name for the request log, or empty when the path named none.
    std::string function;
    /// What went wrong inside for a logicCode 500 (for the server's log, never for the caller).
    std::string internalError;
};

/// Compares two version texts of dot-separated decimal numbers ("1.10.2"); missing parts count as 0.
/// -1, 0 or 1; empty when either is not such a text (at most 8 parts of at most 9 digits).
std::optional<int> CompareVersions(const std::string& a, const std::string& b);

class CloudFunctions {
public:
    /// The ten function paths, in the order of the client's endpoint table.
    static const std::vector<std::string>& FunctionNames();

    CloudFunctions(CloudStore& store, FunctionOptions options);

    /// Answers one request. Never throws: a storage failure is a reply with logicCode 500.
    Reply Handle(const Request& request);

    /// Deletes the tokens past their refresh window; the number deleted. `stop` ends it early.
    size_t RemoveStaleTokens(const std::function<bool()>& stop = {});

    const FunctionOptions& options() const { return options_; }

private:
    struct Caller;
    Reply Dispatch(const std::string& name, const Request& request);
    Reply Token(const Caller& caller);
    Reply Time(const Caller& caller, const std::string& body);
    Reply Config(const Caller& caller, const std::string& body);
    Reply AccountFunction(const Caller& caller, const std::string& body);
    int64_t ReportedNow() const;
    int64_t TokenNow() const;
    Reply Rejected() const;

    CloudStore& store_;
    FunctionOptions options_;
};

/// The envelope text of a reply.
std::string Envelope(int logicCode, const std::string& content, const std::string& message);

}  // namespace server
