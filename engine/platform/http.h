// HTTP requests (cpp-httplib) off the main thread. Each request runs on a worker thread; its result is
// handed back through the main-thread queue, so the awaiting task resumes inside the frame loop.
// Failures are outcomes, not exceptions: a status of 400 or more is HttpError (with status, error text
// and body), and a refused connection, a time-out and other transport failures are told apart.
//   engine::Task<> Fetch() {
//       engine::HttpResponse r = co_await engine::Http::Post("http://127.0.0.1:8080/f", R"({"zone":1})",
//                                                            {{"Authorization", "Bearer x"}}, 15);
//       if (r.ok()) Use(r.body);
//       else engine::Log::Warning("{} ({})", r.error, r.status);
//   }
// A request still running when the engine resets ends with OperationCanceled.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/task/task.h"

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

enum class HttpOutcome {
    Success,           // a reply with a status below 400
    HttpError,         // a reply with a status of 400 or more
    ConnectionFailed,  // nobody answered at that address (refused, unreachable, unknown host)
    Timeout,           // no complete reply within the time-out
    NetworkError,      // the connection broke, TLS failed, or the request was stopped
    InvalidRequest,    // not sent: bad URL, unsupported scheme, bad header
};

/// Text name of an outcome ("Timeout"), for logs.
const char* ToString(HttpOutcome outcome);

struct HttpRequest {
    std::string method = "GET";  // GET or POST
    std::string url;             // http:// or https://
    HttpHeaders headers;
    std::string body;                              // POST only
    std::string contentType = "application/json";  // POST only
    float timeoutSeconds = 15;                     // connect, and each wait for reply data
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::NetworkError;
    int status = 0;     // the HTTP status when a reply arrived, else 0
    std::string body;   // the reply body, also on HttpError
    std::string error;  // empty on success; e.g. "HTTP/1.1 404 Not Found", "Request timeout"
    HttpHeaders headers;
    bool ok() const { return outcome == HttpOutcome::Success; }
    /// The first header of that name (case-insensitive), or empty.
    std::string header(std::string_view name) const;
};

class Http {
public:
    /// Sends a request on a worker thread; the result resumes the caller on the main thread.
    static Task<HttpResponse> Send(HttpRequest request);
    /// GET `url` with `headers`.
    static Task<HttpResponse> Get(std::string url, HttpHeaders headers = {}, float timeoutSeconds = 15);
    /// POST a JSON text to `url` (content type application/json).
    static Task<HttpResponse> Post(std::string url, std::string jsonBody, HttpHeaders headers = {},
                                   float timeoutSeconds = 15);
    /// Whether https:// addresses can be used (the HTTP library was built with TLS).
    static bool httpsSupported();
    /// Requests sent whose results have not reached the main thread yet.
    static int inFlightCount();
};

}  // namespace engine
