/*
 * Answers the cloud-function requests for tokens, server time, version check and accounts. Handle
 * matches the path to a known name and turns exceptions into a 500 reply; Dispatch checks method,
 * size and authorization in that order and builds the Caller, so the four functions start from a
 * caller already checked. They parse the body themselves, work through the store and answer in one
 * JSON envelope. Tokens reach the store as hashes, and their expiry runs on a different clock from
 * the time reported to clients.
 */
#include "server/cloud_functions.h"

#include <chrono>
#include <nlohmann/json.hpp>

namespace server {

namespace {

using json = nlohmann::ordered_json;

constexpr const char* kToken = "F_TOKEN";
constexpr const char* kTime = "F_GET_TIME";
constexpr const char* kConfig = "F_CONFIG";
constexpr const char* kAccount = "F_ACCOUNT";

constexpr size_t kMaxShortText = 64;
constexpr size_t kMaxOpenId = 128;
constexpr size_t kMaxTokenText = 256;

int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Compact output. The replace handler substitutes invalid UTF-8, where the default handler would
// throw.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Two codes travel separately: logicCode goes into the envelope and httpStatus to the transport. A
// refusal by a function itself, as through Bad, keeps HTTP status 200 and shows its 400 only in
// the envelope.
Reply Answer(const std::string& function, int logicCode, const std::string& content, const std::string& message,
             int httpStatus = 200) {
    Reply r;
    r.httpStatus = httpStatus;
    r.logicCode = logicCode;
    r.body = Envelope(logicCode, content, message);
    r.function = function;
    return r;
}

// The content is dumped to text first and placed in the envelope as a string, so a client has to
// parse twice: the envelope, then its content.
Reply Ok(const std::string& function, const json& content) { return Answer(function, 200, Dump(content), "ok"); }

Reply Bad(const std::string& function, const std::string& message) { return Answer(function, 400, "", message); }

std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

/// A member that must be a text of at most `maxLength` bytes (at least one when `required`).
std::optional<std::string> TextField(const json& body, const char* key, size_t maxLength, bool required) {
    auto it = body.find(key);
    // Nullopt means the field is refused. A missing optional field gives an empty text instead, so
    // callers test the optional and not whether the text is empty.
    if (it == body.end()) return required ? std::nullopt : std::optional<std::string>(std::string{});
    if (!it->is_string()) return std::nullopt;
    const auto& s = it->get_ref<const std::string&>();
    if (s.size() > maxLength || (required && s.empty())) return std::nullopt;
    return s;
}

// Only udid, userID, openID, registerTime and loginTime come from the account; the other members
// are the same constants in each reply.
json AccountJson(const Account& a) {
    return json{
        {"udid", a.udid}, {"userID", a.userID},       {"openID", a.openID},      {"registerTime", a.registerTime},
        {"saveTime", 0},  {"loginTime", a.loginTime}, {"isLinkFacebook", false}, {"persona", json::object()}};
}

bool ParseVersion(const std::string& text, std::vector<uint32_t>& parts) {
    parts.clear();
    size_t i = 0;
    while (true) {
        size_t start = i;
        uint32_t value = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + static_cast<uint32_t>(text[i] - '0');
            // At most nine digits per part: 999999999 still fits in 32 bits, while ten digits
            // might not.
            if (++i - start > 9) return false;
        }
        // A part without digits is refused, which covers an empty text, "1..2" and a trailing dot
        // as in "1.".
        if (i == start) return false;
        parts.push_back(value);
        if (parts.size() > 8) return false;
        if (i == text.size()) return true;
        if (text[i] != '.') return false;
        ++i;
    }
}

}  // namespace

std::string Envelope(int logicCode, const std::string& content, const std::string& message) {
    return Dump(json{{"logicCode", logicCode}, {"content", content}, {"message", message}});
}

std::optional<int> CompareVersions(const std::string& a, const std::string& b) {
    std::vector<uint32_t> pa, pb;
    if (!ParseVersion(a, pa) || !ParseVersion(b, pb)) return std::nullopt;
    size_t n = std::max(pa.size(), pb.size());
    for (size_t i = 0; i < n; ++i) {
        // Missing parts count as 0, so "1.2" equals "1.2.0". Parts compare as numbers, so "1.10"
        // is later than "1.9".
        uint32_t x = i < pa.size() ? pa[i] : 0, y = i < pb.size() ? pb[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

const std::vector<std::string>& CloudFunctions::FunctionNames() {
    static const std::vector<std::string> names{"F_TOKEN",
                                                "F_GET_TIME",
                                                "F_CONFIG",
                                                "F_ACCOUNT",
                                                "F_SERVER",
                                                "F_PROGRESS_SYNC",
                                                "F_RANK",
                                                "F_WECHAT_GET_OPEN_ID",
                                                "F_WECHAT_IOS_IAP_OFFER",
                                                "F_WECHAT_TEXT_INSPECT"};
    return names;
}

// Built by Dispatch for a single request. Once it reaches a function, hash and record are either
// both set or both empty, because a token without a stored record has been rejected by then.
struct CloudFunctions::Caller {
    /// The stored token the caller sent, when it sent one we know.
    std::optional<TokenHash> hash;
    std::optional<TokenRecord> record;
    bool anonymous() const { return !hash; }
};

CloudFunctions::CloudFunctions(CloudStore& store, FunctionOptions options)
    : store_(store), options_(std::move(options)) {}

// A fixed time changes what clients are told and the times given to new accounts, but not token
// expiry, which follows TokenNow.
int64_t CloudFunctions::ReportedNow() const { return options_.fixedTime ? *options_.fixedTime : SystemNow(); }

int64_t CloudFunctions::TokenNow() const { return options_.tokenClock ? options_.tokenClock() : SystemNow(); }

size_t CloudFunctions::RemoveStaleTokens(const std::function<bool()>& stop) {
    // The same cutoff as the stale test in Dispatch, so the clean-up leaves tokens that can still
    // be exchanged.
    return store_.RemoveTokensExpiredBy(TokenNow() - options_.tokenRefreshWindow, stop);
}

// The marker travels as the message. The function name is left empty here and filled in by the
// caller.
Reply CloudFunctions::Rejected() const {
    Reply r = Answer("", 401, "", options_.expiredTokenMarker, 401);
    return r;
}

Reply CloudFunctions::Handle(const Request& request) {
    std::string name;
    if (request.path.size() > 1 && request.path.front() == '/') {
        for (const auto& n : FunctionNames())
            if (request.path.compare(1, std::string::npos, n) == 0) name = n;
    }
    if (name.empty()) return Answer("", 404, "", "no such function", 404);
    try {
        return Dispatch(name, request);
    } catch (const std::exception& ex) {
        // The cause stays on the server; it is not the caller's business.
        Reply r = Answer(name, 500, "", "internal error", 500);
        r.internalError = ex.what();
        return r;
    }
}

Reply CloudFunctions::Dispatch(const std::string& name, const Request& request) {
    const bool served = name == kToken || name == kTime || name == kConfig || name == kAccount;
    // A listed name without an implementation gets 501 in the envelope with HTTP status 200,
    // unlike an unknown name, which gets 404 in both.
    if (!served) return Answer(name, 501, "", "not implemented");
    const char* method = name == kToken ? "GET" : "POST";
    if (request.method != method) {
        Reply r = Answer(name, 405, "", std::string("use ") + method, 405);
        return r;
    }
    if (request.body.size() > options_.maxBodyBytes) return Answer(name, 413, "", "request body too large", 413);

    // Who is calling: anonymous, or the holder of a token we issued.
    Caller caller;
    if (request.authorization) {
        const std::string& value = *request.authorization;
        std::string trimmedPrefix = Trim(options_.tokenPrefix);
        std::string token;
        // If the prefix were "P ", then "P abc" would give the token "abc", a bare "P" or a blank
        // header would count as anonymous, and "Q abc" would be rejected.
        if (value.compare(0, options_.tokenPrefix.size(), options_.tokenPrefix) == 0) {
            token = Trim(std::string_view(value).substr(options_.tokenPrefix.size()));
        } else if (Trim(value) != trimmedPrefix && !Trim(value).empty()) {
            Reply r = Rejected();
            r.function = name;
            return r;
        }
        if (!token.empty()) {
            // Limits the length before the text is hashed and looked up.
            if (token.size() > kMaxTokenText) {
                Reply r = Rejected();
                r.function = name;
                return r;
            }
            caller.hash = HashToken(token);
            caller.record = store_.FindToken(*caller.hash);
            int64_t now = TokenNow();
            // Both limits are inclusive. With expiresAt 1000 and a window of 100, the token works
            // everywhere up to 999, only for F_TOKEN from 1000 to 1099, and nowhere from 1100 on.
            bool expired = caller.record && caller.record->expiresAt <= now;
            bool stale = caller.record && caller.record->expiresAt <= now - options_.tokenRefreshWindow;
            // Only the token function takes an expired token, to replace it, and only within the window.
            if (!caller.record || stale || (expired && name != kToken)) {
                Reply r = Rejected();
                r.function = name;
                return r;
            }
        }
    }

    if (name == kToken) return Token(caller);
    if (name == kTime) return Time(caller, request.body);
    if (name == kConfig) return Config(caller, request.body);
    return AccountFunction(caller, request.body);
}

Reply CloudFunctions::Token(const Caller& caller) {
    std::string token = NewToken();
    int64_t expiresAt = TokenNow() + options_.tokenTtl;
    if (caller.anonymous()) {
        // An anonymous caller gets a token tied to no account yet; registering with it can link
        // the two. The plain token appears only in the reply, since the store is given its hash.
        store_.InsertToken(HashToken(token), std::nullopt, expiresAt);
    } else if (!store_.RotateToken(*caller.hash, HashToken(token), expiresAt)) {
        // Rotated by a request that came just before this one with the same token.
        Reply r = Rejected();
        r.function = kToken;
        return r;
    }
    return Ok(kToken, json{{"token", token}});
}

Reply CloudFunctions::Time(const Caller&, const std::string& body) {
    json j = json::parse(body, nullptr, false);
    // Parsing with exceptions off gives a discarded value for broken JSON, so this one test covers
    // both bad syntax and JSON that is not an object.
    if (!j.is_object()) return Bad(kTime, "the body is not a JSON object");
    // The zone is checked but does not affect the answer, which is in Unix seconds; leaving it out
    // is accepted.
    if (!TextField(j, "zone", kMaxShortText, false)) return Bad(kTime, "zone must be a text");
    return Ok(kTime, json{{"timespan", ReportedNow()}});
}

Reply CloudFunctions::Config(const Caller&, const std::string& body) {
    json j = json::parse(body, nullptr, false);
    if (!j.is_object()) return Bad(kConfig, "the body is not a JSON object");
    auto action = TextField(j, "action", kMaxShortText, true);
    if (!action || *action != options_.versionAction) return Bad(kConfig, "unknown action");
    auto platform = TextField(j, "platform", kMaxShortText, true);
    if (!platform) return Bad(kConfig, "platform must be a text");
    auto version = TextField(j, "version", kMaxShortText, true);
    // A missing version and a malformed one both leave order empty and share one reply. A
    // forcedVersion that cannot be parsed leads there as well.
    std::optional<int> order = version ? CompareVersions(*version, options_.forcedVersion) : std::nullopt;
    if (!order) return Bad(kConfig, "version must be numbers separated by dots");
    // An update is needed only below the forced version: against "1.2.0", "1.1.9" needs one and
    // "1.2" does not.
    return Ok(kConfig, json{{"platform", *platform},
                            {"isUpdateNeeded", *order < 0},
                            {"version", *version},
                            {"latestVersion", options_.forcedVersion},
                            {"forcedVersion", options_.forcedVersion}});
}

Reply CloudFunctions::AccountFunction(const Caller& caller, const std::string& body) {
    json j = json::parse(body, nullptr, false);
    if (!j.is_object()) return Bad(kAccount, "the body is not a JSON object");
    auto action = TextField(j, "action", kMaxShortText, true);
    if (!action) return Bad(kAccount, "unknown action");
    // Read for both actions but tested only when registering, so a fetch is not refused for
    // lacking a platform.
    auto platform = TextField(j, "platform", kMaxShortText, true);
    auto openID = TextField(j, "openID", kMaxOpenId, false);

    if (*action == options_.registerAction) {
        if (!platform) return Bad(kAccount, "platform must be a text");
        if (!openID) return Bad(kAccount, "openID must be a text");
        // Answers the plain case early from the record read in Dispatch. The store reports
        // TokenTaken itself, which covers a token that gained an account after that read.
        if (caller.record && caller.record->userID)
            return Answer(kAccount, 409, "", "this token already belongs to an account");
        // For an anonymous caller the hash is empty, so no token is handed over to be linked to
        // the new account.
        auto created = store_.CreateAccount(*platform, *openID, ReportedNow(), caller.hash);
        switch (created.outcome) {
            case CloudStore::Created::Outcome::OpenIdTaken:
                return Answer(kAccount, 409, "", "this login already has an account");
            case CloudStore::Created::Outcome::TokenTaken:
                return Answer(kAccount, 409, "", "this token already belongs to an account");
            case CloudStore::Created::Outcome::Created:
                break;
        }
        return Ok(kAccount, AccountJson(created.account));
    }
    if (*action == options_.fetchAction) {
        auto udid = TextField(j, "udid", kMaxShortText, true);
        if (!udid) return Bad(kAccount, "udid must be a text");
        // One answer for an unknown device and for somebody else's: a device id alone reveals nothing.
        const char* denied = "this token does not belong to that account";
        // The record can be dereferenced because a caller who is not anonymous has one. A token
        // that has not registered is refused before the store is searched.
        if (caller.anonymous() || !caller.record->userID) return Answer(kAccount, 403, "", denied);
        auto account = store_.FindAccountByUdid(*udid);
        if (!account || account->userID != *caller.record->userID) return Answer(kAccount, 403, "", denied);
        return Ok(kAccount, AccountJson(*account));
    }
    return Bad(kAccount, "unknown action");
}

}  // namespace server
