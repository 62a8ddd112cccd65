#include "services/cloud/cloud_function_client.h"

#include <strings.h>

#include <exception>

#include "engine/core/log.h"
#include "engine/platform/http.h"
#include "engine/time/reset_on_engine_reset.h"
#include "meta/popups/message_manager.h"
#include "services/cloud/cloud_config.h"
#include "services/cloud/response_wrapper.h"
#include "services/cloud/token_manager.h"

namespace {

/// Requests under way that show the loading overlay.
int& OpenRequests() {
    static engine::ResetOnEngineReset<int> open;
    return *open;
}

void OpenLoading() {
    if (OpenRequests()++ == 0) {
        if (auto* messages = MessageManager::Instance())
            messages->OnLoading();
        else
            engine::Log::Warning("cloud function: no message service; the loading overlay is not shown");
    }
}

void CloseLoading() {
    int& open = OpenRequests();
    if (open <= 0) return;
    if (--open == 0) {
        if (auto* messages = MessageManager::Instance()) messages->CloseLoading();
    }
}

/// Runs a caller's callback; what it throws is logged and goes no further, so it cannot add an outcome.
template <class F>
void Guarded(const char* outcome, F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        engine::Log::Error("cloud function: the {} callback failed: {}", outcome, ex.what());
    } catch (...) {
        engine::Log::Error("cloud function: the {} callback failed", outcome);
    }
}

bool IEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

struct UrlParts {
    std::string scheme;
    std::string host;  // without brackets and port
    std::string path;  // without query and fragment
};

UrlParts SplitUrl(const std::string& url) {
    UrlParts p;
    size_t sep = url.find("://");
    if (sep == std::string::npos) return p;
    p.scheme = url.substr(0, sep);
    size_t start = sep + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        p.host = authority.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    } else {
        p.host = authority.substr(0, authority.find(':'));
    }
    if (end != std::string::npos && url[end] == '/') p.path = url.substr(end, url.find_first_of("?#", end) - end);
    if (p.path.empty()) p.path = "/";
    return p;
}

bool IsLoopbackHost(const std::string& host) {
    if (IEquals(host, "localhost") || host == "::1") return true;
    // 127.0.0.0/8, written as four decimal numbers.
    int parts = 0, value = -1;
    for (char c : host + ".") {
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
            if (value > 255) return false;
        } else if (c == '.') {
            if (value < 0 || (parts == 0 && value != 127)) return false;
            ++parts;
            value = -1;
        } else {
            return false;
        }
    }
    return parts == 4;
}

std::string Clip(const std::string& text) {
    constexpr size_t kMax = 200;
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

}  // namespace

float CloudFunctionClient::timeout() { return CloudConfig::Get().timeoutSeconds; }

int CloudFunctionClient::openRequestCount() { return OpenRequests(); }

void CloudFunctionClient::HandleSuccess(const SuccessCallback& onSuccess, const std::string& jsonData) {
    if (onSuccess) Guarded("success", [&] { onSuccess(jsonData); });
    CloseLoading();
}

void CloudFunctionClient::HandleConflict(const Callback& onConflict, int logicCode, const std::string& error) {
    if (onConflict) Guarded("conflict", onConflict);
    engine::Log::Warning("cloud function: {} (code {})", error, logicCode);
    CloseLoading();
}

void CloudFunctionClient::HandleFailure(const Callback& onFailure, int logicCode, const std::string& error) {
    if (onFailure) Guarded("failure", onFailure);
    engine::Log::Error("cloud function: {} (code {})", error, logicCode);
    CloseLoading();
}

void CloudFunctionClient::HandleTimeout(const Callback& onTimeout) {
    if (onTimeout) Guarded("time-out", onTimeout);
    engine::Log::Warning("cloud function: the request timed out");
    CloseLoading();
}

void CloudFunctionClient::HandleException(const Callback& onFailure, const std::string& exMessage) {
    if (onFailure) Guarded("failure", onFailure);
    engine::Log::Error("cloud function: unexpected error: {}", exMessage);
    CloseLoading();
}

engine::Task<> CloudFunctionClient::PostCloudFunctionAsync(std::string url, std::string jsonData,
                                                           SuccessCallback onSuccess, Callback onConflict,
                                                           Callback onFailure, Callback onTimeout) {
    return Send(true, std::move(url), std::move(jsonData), std::move(onSuccess), std::move(onConflict),
                std::move(onFailure), std::move(onTimeout));
}

engine::Task<> CloudFunctionClient::GetCloudFunctionAsync(std::string url, SuccessCallback onSuccess,
                                                          Callback onFailure, Callback onTimeout) {
    return Send(false, std::move(url), {}, std::move(onSuccess), {}, std::move(onFailure), std::move(onTimeout));
}

engine::Task<> CloudFunctionClient::Send(bool post, std::string url, std::string jsonData, SuccessCallback onSuccess,
                                         Callback onConflict, Callback onFailure, Callback onTimeout) {
    const CloudConfig& cfg = CloudConfig::Get();
    UrlParts parts = SplitUrl(url);
    const std::string& where = parts.path;

    engine::HttpRequest request;
    request.method = post ? "POST" : "GET";
    request.url = std::move(url);
    request.timeoutSeconds = cfg.timeoutSeconds;
    if (post) {
        request.body = std::move(jsonData);
        if (IEquals(cfg.contentTypeHeader, "Content-Type"))
            request.contentType = cfg.contentTypeValue;
        else
            request.headers.emplace_back(cfg.contentTypeHeader, cfg.contentTypeValue);
    }
    const std::string token = TokenManager::GetStoredToken();
    request.headers.emplace_back(cfg.authorizationHeader, cfg.tokenPrefix + token);
    OpenLoading();

    if (!token.empty() && IEquals(parts.scheme, "http") && !IsLoopbackHost(parts.host)) {
        HandleFailure(onFailure, 0,
                      where + ": not sent: the login token goes over plain HTTP only to this machine; use https");
        co_return;
    }

    engine::HttpResponse reply;
    try {
        reply = co_await engine::Http::Send(std::move(request));
    } catch (...) {
        // Ended from outside (the engine's reset, or the awaiting object is gone): nobody to tell.
        CloseLoading();
        throw;
    }

    switch (reply.outcome) {
        case engine::HttpOutcome::Timeout:
            HandleTimeout(onTimeout);
            co_return;
        case engine::HttpOutcome::Success: {
            std::optional<ResponseWrapper> envelope = ResponseWrapper::Parse(reply.body);
            if (!envelope) {
                HandleFailure(onFailure, 0,
                              fmt::format("{}: the reply is not an envelope (HTTP {}, {} bytes)", where, reply.status,
                                          reply.body.size()));
                co_return;
            }
            int code = envelope->logicCode;
            if (code == 200 || (post && code == 304))
                HandleSuccess(onSuccess, envelope->content);
            else if (post && code == 409)
                HandleConflict(onConflict, code, fmt::format("{}: conflict: {}", where, Clip(envelope->message)));
            else
                HandleFailure(onFailure, code, fmt::format("{}: {}", where, Clip(envelope->message)));
            co_return;
        }
        case engine::HttpOutcome::HttpError: {
            std::optional<ResponseWrapper> envelope = ResponseWrapper::Parse(reply.body);
            bool tokenRejected = reply.status == 401 && envelope && !cfg.expiredTokenMarker.empty() &&
                                 envelope->message == cfg.expiredTokenMarker;
            std::string error = where + ": " + reply.error;
            if (envelope && !envelope->message.empty()) error += ": " + Clip(envelope->message);
            HandleFailure(onFailure, 0, error);
            if (tokenRejected) {
                if (TokenManager::GetStoredToken() != token)
                    // Turned down for a token that a refresh has replaced (or dropped) meanwhile.
                    engine::Log::Info("cloud function: the login token this request carried is replaced already");
                else if (auto* tokens = TokenManager::Instance())
                    tokens->OnTokenExpired();
                else
                    engine::Log::Warning(
                        "cloud function: the login token was rejected, and there is no token "
                        "service to refresh it");
            }
            co_return;
        }
        case engine::HttpOutcome::ConnectionFailed:
        case engine::HttpOutcome::NetworkError:
        case engine::HttpOutcome::InvalidRequest:
            HandleFailure(onFailure, 0,
                          fmt::format("{}: {} ({})", where, reply.error, engine::ToString(reply.outcome)));
            co_return;
    }
}
