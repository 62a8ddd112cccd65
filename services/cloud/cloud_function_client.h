// The one way to call the backend: a JSON POST or a GET to a cloud function's endpoint, with the stored
// login token in the authorization header, the shared loading overlay while it runs, and exactly one of
// the outcomes reported through the caller's callbacks (an absent callback is skipped):
//   success   HTTP below 400 and an envelope whose logicCode is 200 (POST also 304): onSuccess(content)
//   conflict  POST only, logicCode 409: onConflict
//   time-out  no complete reply within the configured time-out: onTimeout
//   failure   everything else (another code, HTTP 400 and above, no envelope, no connection): onFailure
// An HTTP 401 whose envelope carries the configured expired-token marker is a failure that also starts
// one token refresh (TokenManager::OnTokenExpired) once the caller has been told, unless the token it
// carried has been replaced meanwhile. The outcome is decided
// from the HTTP layer's result, the status and the parsed envelope only, never from searching the text.
// A callback that throws is logged as an error; it is still the request's one outcome. The login token
// goes over plain HTTP only to this machine (loopback): a request that would send it elsewhere is not sent
// and fails. The log gets the function's path, codes and the backend's message: never headers, tokens or
// bodies.
//   engine::Task<> Fetch() {
//       co_await CloudFunctionClient::PostCloudFunctionAsync(
//           CloudFunctionUrls::GetFunctionUrl(CloudFunctionNames::F_GET_TIME), R"({"zone":"UTC"})",
//           [](const std::string& content) { Use(content); }, {}, [] { ShowError(); }, [] { ShowTimeout(); });
//   }
// The overlay opens with the first request in flight and closes when the last one has ended; a request
// ended by the engine's reset or by the destruction of the object whose code awaits it reports nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/task/task.h"

class CloudFunctionClient {
public:
    using SuccessCallback = std::function<void(const std::string& content)>;
    using Callback = std::function<void()>;

    /// POSTs `jsonData` (sent as it is, UTF-8) to `url`; completes once the one outcome has been handled.
    static engine::Task<> PostCloudFunctionAsync(std::string url, std::string jsonData, SuccessCallback onSuccess,
                                                 Callback onConflict, Callback onFailure, Callback onTimeout);
    /// GETs `url`: the same without a body and without a conflict outcome (409 is a failure).
    static engine::Task<> GetCloudFunctionAsync(std::string url, SuccessCallback onSuccess, Callback onFailure,
                                                Callback onTimeout);

    /// The time-out of every request, in seconds (configuration; 15 by default).
    static float timeout();
    /// Requests that have opened the overlay and not ended yet.
    static int openRequestCount();

    // ---- the outcome handlers: each runs the callback, then logs, then ends one request's hold on the
    // loading overlay (closing it when it was the last) ----
    static void HandleSuccess(const SuccessCallback& onSuccess, const std::string& jsonData);
    static void HandleConflict(const Callback& onConflict, int logicCode, const std::string& error);
    static void HandleFailure(const Callback& onFailure, int logicCode, const std::string& error);
    static void HandleTimeout(const Callback& onTimeout);
    /// A failure from an unexpected error; no request path uses it.
    static void HandleException(const Callback& onFailure, const std::string& exMessage);

private:
    static engine::Task<> Send(bool post, std::string url, std::string jsonData, SuccessCallback onSuccess,
                               Callback onConflict, Callback onFailure, Callback onTimeout);
};
