/*
 * Each request is checked on the calling thread, transferred by a blocking call on its own worker
 * thread, and answered through the main-thread queue. Send stores a completion source in `pending`
 * under a fresh id; the worker posts Complete with that id, which resolves the source and so
 * resumes the awaiting task. Workers never touch `pending` or the worker list, which therefore
 * have no lock; a worker and the main thread share only the mutex-guarded InFlight record and the
 * atomic `done` flag. An engine reset stops the transfers and cancels the waiting tasks, while
 * exit also joins the threads.
 */
#include "engine/platform/http.h"

#include <httplib.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/time/frame_loop.h"

namespace engine {

const char* ToString(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Success:
            return "Success";
        case HttpOutcome::HttpError:
            return "HttpError";
        case HttpOutcome::ConnectionFailed:
            return "ConnectionFailed";
        case HttpOutcome::Timeout:
            return "Timeout";
        case HttpOutcome::NetworkError:
            return "NetworkError";
        case HttpOutcome::InvalidRequest:
            return "InvalidRequest";
    }
    return "?";
}

// The lengths are compared first because strncasecmp alone would accept a prefix: "Content" must
// not match "Content-Type".
std::string HttpResponse::header(std::string_view name) const {
    for (auto& [k, v] : headers)
        if (k.size() == name.size() && strncasecmp(k.data(), name.data(), k.size()) == 0) return v;
    return {};
}

namespace {

// Used when the requested time-out is zero, negative, infinite or NaN.
constexpr float kDefaultTimeout = 15;
// Longer waits are cut to this; it keeps the conversion to whole seconds defined for any float.
constexpr float kMaxTimeout = 3600;

/// What a worker thread needs; `client` is set while the transfer runs so that it can be stopped.
struct InFlight {
    // Guards the two fields below, which the worker and the main thread both use.
    std::mutex mutex;
    httplib::Client* client = nullptr;
    // Once true it stays true, so a stop that arrives before the client is attached is still
    // noticed by Perform.
    bool stopRequested = false;
};

struct Worker {
    std::thread thread;
    // Set as the thread's last step, so joining a worker whose flag is true hardly waits.
    std::shared_ptr<std::atomic<bool>> done;
    std::shared_ptr<InFlight> flight;
};

// The lock is held during stop(), so the worker cannot detach and destroy the client in the middle
// of the call.
void StopFlight(InFlight& f) {
    std::lock_guard lock(f.mutex);
    f.stopRequested = true;
    if (f.client) f.client->stop();
}

/// Main-thread state. Destroyed at exit after stopping and joining the workers; it is built after the
/// task scheduler's queue, so that queue outlives every worker that may still post to it.
struct HttpState {
    std::vector<Worker> workers;
    // Holds the requests whose result has not been delivered; an id that is gone was canceled by a
    // reset.
    std::unordered_map<uint64_t, TaskCompletionSource<HttpResponse>> pending;
    // Not set back on a reset, so a late result of a canceled request cannot match a newer one.
    uint64_t nextId = 1;
    bool hooked = false;

    // Function-local statics are destroyed in reverse order of construction; this call has the
    // scheduler's queue built first, so it goes last.
    HttpState() { (void)PendingWaitCount(); }
    ~HttpState() {
        // All stops go out before the first join, so the transfers wind down side by side instead
        // of one after another.
        for (auto& w : workers) StopFlight(*w.flight);
        for (auto& w : workers)
            if (w.thread.joinable()) w.thread.join();
    }
    // Joins and drops finished workers without waiting for running ones. The index advances only
    // when nothing was erased, since erasing moves the next worker into the same slot: with done,
    // running, done, both finished ones go in one pass.
    void Reap() {
        for (size_t i = 0; i < workers.size();) {
            if (workers[i].done->load()) {
                if (workers[i].thread.joinable()) workers[i].thread.join();
                workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
};
HttpState& St() {
    static HttpState s;
    return s;
}

// Stopped workers stay in the list; a later Reap, or the destructor, joins them.
void OnReset() {
    auto& s = St();
    for (auto& w : s.workers) StopFlight(*w.flight);
    // The entries are moved out before any is canceled, so code that reacts to a cancellation can
    // add a new request without disturbing the loop.
    auto pending = std::move(s.pending);
    // A moved-from map has an unspecified content, so it is emptied explicitly.
    s.pending.clear();
    for (auto& [id, tcs] : pending) tcs.TrySetCanceled();
}

void EnsureHooked() {
    if (St().hooked) return;
    St().hooked = true;
    FrameLoop::AddResetHook(OnReset);
}

// Runs on the main thread, from the queue the worker posted to.
void Complete(uint64_t id, HttpResponse response) {
    auto& s = St();
    auto it = s.pending.find(id);
    if (it == s.pending.end()) return;  // the engine was reset meanwhile
    // The source is copied and its entry erased before it is resolved, so resumed code finds the
    // request already gone from `pending` and may send another.
    auto tcs = it->second;
    s.pending.erase(it);
    tcs.TrySetResult(std::move(response));
    // The worker that posted this result may not have set `done` yet; in that case a later Reap
    // collects it.
    s.Reap();
}

// Reading the bytes as unsigned matters: as signed chars, those from 0x80 up would be negative. A
// space passes here, so ParseUrl tests for it separately.
bool HasControlOrNonAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c >= 0x7f) return true;
    return false;
}

/// A header name: visible ASCII without the separators of the HTTP grammar.
bool ValidHeaderName(std::string_view s) {
    if (s.empty()) return false;
    // The bound 0x20 also excludes space and tab: "X-Token" passes, "X Token" and "X:Token" do
    // not.
    for (unsigned char c : s)
        if (c <= 0x20 || c >= 0x7f ||
            std::string_view("\"(),/:;<=>?@[\\]{}").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    return true;
}

/// A header value: visible ASCII, spaces and tabs; never a line break or a byte outside ASCII.
bool ValidHeaderValue(std::string_view s) {
    // An empty value is accepted. Refusing CR and LF keeps one value from turning into further
    // header lines.
    for (unsigned char c : s)
        if ((c < 0x20 && c != '\t') || c >= 0x7f) return false;
    return true;
}

/// The port after the host: digits only (no leading zero), 1 to 65535. An authority without one is fine.
bool ValidPort(std::string_view authority) {
    size_t hostEnd = 0;
    // A bracketed IPv6 host has colons of its own, so the port is looked for after the bracket:
    // "[::1]:8080" leaves ":8080".
    if (!authority.empty() && authority.front() == '[') {
        hostEnd = authority.find(']');
        if (hostEnd == std::string_view::npos) return false;
        ++hostEnd;
    } else {
        hostEnd = authority.find(':');
        if (hostEnd == std::string_view::npos) return true;
    }
    // A port without a host, as in ":80", is refused.
    if (hostEnd == 0) return false;
    std::string_view rest = authority.substr(hostEnd);
    if (rest.empty()) return true;
    if (rest.front() != ':') return false;
    std::string_view digits = rest.substr(1);
    // At most five digits keeps the sum below far inside int; "65536" gets past this test and
    // fails the range check at the end.
    if (digits.empty() || digits.size() > 5 || digits.front() == '0' ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    int port = 0;
    for (char c : digits) port = port * 10 + (c - '0');
    return port >= 1 && port <= 65535;
}

bool IEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

struct Target {
    std::string origin;  // scheme://host[:port]
    std::string path;    // /path?query
};

bool ParseUrl(const std::string& url, Target& t, std::string& error) {
    if (HasControlOrNonAscii(url) || url.find(' ') != std::string::npos) {
        error = "URL contains spaces, control characters or bytes outside ASCII";
        return false;
    }
    size_t sep = url.find("://");
    if (sep == std::string::npos) {
        error = "URL has no scheme";
        return false;
    }
    std::string_view scheme(url.data(), sep);
    bool https = IEquals(scheme, "https");
    if (!https && !IEquals(scheme, "http")) {
        error = "only http:// and https:// URLs are supported";
        return false;
    }
    if (https && !Http::httpsSupported()) {
        error = "https is not supported by this build";
        return false;
    }
    size_t hostStart = sep + 3;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string authority =
        url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // Only the authority is searched, so an '@' in the path or query is accepted.
    if (authority.empty() || authority.find('@') != std::string::npos) {
        error = "URL has no host, or carries credentials";
        return false;
    }
    if (!ValidPort(authority)) {
        error = "URL has an invalid port (a number from 1 to 65535)";
        return false;
    }
    std::string rest = hostEnd == std::string::npos ? "" : url.substr(hostEnd);
    // The fragment is for the client side only and is not part of an HTTP request.
    if (size_t hash = rest.find('#'); hash != std::string::npos) rest.resize(hash);
    if (rest.empty() || rest.front() == '?') rest = "/" + rest;
    t.origin = std::string(https ? "https" : "http") + "://" + authority;
    t.path = std::move(rest);
    return true;
}

// Send ignores the returned bool and looks at `error`, so each false return has to fill it.
bool ValidHeaders(const HttpRequest& req, std::string& error) {
    for (auto& [name, value] : req.headers) {
        if (!ValidHeaderName(name)) {
            error = "invalid header name";
            return false;
        }
        if (!ValidHeaderValue(value)) {
            error = "header value contains a line break or a byte outside visible ASCII";
            return false;
        }
    }
    // A GET does not send the content type, so it is checked for POST only.
    if (req.method == "POST" && !ValidHeaderValue(req.contentType)) {
        error = "content type contains a line break or a byte outside visible ASCII";
        return false;
    }
    return true;
}

HttpResponse Invalid(std::string error) {
    HttpResponse r;
    r.outcome = HttpOutcome::InvalidRequest;
    r.error = std::move(error);
    return r;
}

// Runs on the worker and blocks until a reply, a failure or a stop. It uses only its arguments,
// never HttpState.
HttpResponse Perform(const HttpRequest& req, const Target& target, float timeout, InFlight& flight) {
    HttpResponse out;
    httplib::Client cli(target.origin);
    if (!cli.is_valid()) {
        out.outcome = HttpOutcome::InvalidRequest;
        out.error = "invalid host";
        return out;
    }
    // The client takes whole seconds and microseconds apart: 2.5 becomes 2 and 500000.
    auto whole = static_cast<time_t>(timeout);
    auto micros = static_cast<time_t>(std::lround((timeout - static_cast<float>(whole)) * 1e6f));
    cli.set_connection_timeout(whole, micros);
    cli.set_read_timeout(whole, micros);
    cli.set_write_timeout(whole, micros);
    {
        // Checking for a stop and attaching the client happen under one lock: an earlier stop is
        // seen here, a later one finds the client.
        std::lock_guard lock(flight.mutex);
        if (flight.stopRequested) {
            // The outcome keeps its default, NetworkError, as for a request stopped in
            // mid-transfer.
            out.error = "Request canceled";
            return out;
        }
        flight.client = &cli;
    }
    // Cleared on every way out, a throw included, so that a stop never reaches a destroyed client.
    struct Detach {
        // The guard is declared after `cli`, so it is destroyed first, while the client still
        // exists.
        InFlight& f;
        ~Detach() {
            std::lock_guard lock(f.mutex);
            f.client = nullptr;
        }
    } detach{flight};
    httplib::Headers headers;
    for (auto& [k, v] : req.headers) headers.emplace(k, v);

    // A steady clock, because the time-out test below must not be upset by changes of the system
    // time.
    auto start = std::chrono::steady_clock::now();
    httplib::Result res = req.method == "POST" ? cli.Post(target.path, headers, req.body, req.contentType)
                                               : cli.Get(target.path, headers);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bool stopped;
    {
        std::lock_guard lock(flight.mutex);
        flight.client = nullptr;
        stopped = flight.stopRequested;
    }

    // True when any reply arrived, whatever its status and even if a stop was requested meanwhile.
    // A 302 is a Success with its status; a 404 with a reason becomes "HTTP/1.1 404 Not Found".
    if (res) {
        out.status = res->status;
        out.body = res->body;
        for (auto& [k, v] : res->headers) out.headers.emplace_back(k, v);
        if (res->status >= 400) {
            out.outcome = HttpOutcome::HttpError;
            out.error = "HTTP/1.1 " + std::to_string(res->status) + (res->reason.empty() ? "" : " " + res->reason);
        } else {
            out.outcome = HttpOutcome::Success;
        }
        return out;
    }
    // The library reports a read that waited too long as a plain read error; the time it took tells a
    // time-out from a connection that broke.
    bool waitedOut = elapsed + 0.05 >= timeout;
    // The 0.05 s allows for a wait that ends slightly early: with a time-out of 15, a read error
    // after 14.96 s is a Timeout, one after 3 s a NetworkError.
    httplib::Error err = res.error();
    // Tested first, because stopping the client shows up as an ordinary transport error.
    if (stopped) {
        out.outcome = HttpOutcome::NetworkError;
        out.error = "Request canceled";
    } else if (err == httplib::Error::ConnectionTimeout ||
               ((err == httplib::Error::Read || err == httplib::Error::Write || err == httplib::Error::Connection) &&
                waitedOut)) {
        out.outcome = HttpOutcome::Timeout;
        out.error = "Request timeout";
    } else if (err == httplib::Error::Connection) {
        out.outcome = HttpOutcome::ConnectionFailed;
        out.error = "Cannot connect to destination host";
    } else {
        out.outcome = HttpOutcome::NetworkError;
        out.error = "Network error: " + httplib::to_string(err);
    }
    return out;
}

}  // namespace

bool Http::httpsSupported() {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    return true;
#else
    return false;
#endif
}

// Requests canceled by a reset no longer count, although their threads may still be winding down.
int Http::inFlightCount() { return static_cast<int>(St().pending.size()); }

// The request is taken by value because the coroutine frame must own it. A refused request returns
// before any thread or `pending` entry exists.
Task<HttpResponse> Http::Send(HttpRequest request) {
    Target target;
    std::string error;
    if (request.method != "GET" && request.method != "POST") {
        error = "unsupported method " + request.method;
    } else if (ParseUrl(request.url, target, error)) {
        ValidHeaders(request, error);
    }
    if (!error.empty()) {
        Log::Warning("HTTP request not sent: {}", error);
        co_return Invalid(std::move(error));
    }
    // NaN, 0 and -1 become 15, and 7200 becomes 3600.
    float timeout = std::isfinite(request.timeoutSeconds) && request.timeoutSeconds > 0
                        ? std::min(request.timeoutSeconds, kMaxTimeout)
                        : kDefaultTimeout;
    auto& s = St();
    EnsureHooked();
    s.Reap();
    uint64_t id = s.nextId++;
    TaskCompletionSource<HttpResponse> tcs;
    auto flight = std::make_shared<InFlight>();
    auto done = std::make_shared<std::atomic<bool>>(false);
    try {
        // Everything is captured by value, since the thread may outlive this coroutine's frame.
        // The completion source is left out and stays with the main thread.
        std::thread worker([id, request = std::move(request), target, timeout, flight, done] {
            // Nothing may escape a worker thread: that would end the process.
            HttpResponse r;
            try {
                r = Perform(request, target, timeout, *flight);
            } catch (const std::exception& ex) {
                r = HttpResponse{};
                r.outcome = HttpOutcome::NetworkError;
                r.error = std::string("Network error: ") + ex.what();
            } catch (...) {
                r = HttpResponse{};
                r.outcome = HttpOutcome::NetworkError;
                r.error = "Network error";
            }
            try {
                // The lambda is mutable so that the response can be moved on instead of copied.
                PostToMainThread([id, r = std::move(r)]() mutable { Complete(id, std::move(r)); });
            } catch (const std::exception&) {
                // Out of memory: the result is lost, the process goes on.
            }
            // Reached even when posting failed, so that the thread can still be reaped.
            done->store(true);
        });
        // Adding the entry after the start is early enough: a fast worker can only queue its
        // result, and Complete runs on this thread later.
        s.pending.emplace(id, tcs);
        s.workers.push_back({std::move(worker), done, flight});
    } catch (const std::system_error& ex) {
        // The std::thread constructor throws this when the system gives no thread; nothing has
        // been added to `pending` then.
        Log::Error("cannot start an HTTP worker: {}", ex.what());
        HttpResponse r;
        r.outcome = HttpOutcome::NetworkError;
        r.error = "cannot start the request";
        co_return r;
    }
    // Suspends until Complete delivers the response or OnReset cancels the source.
    co_return co_await tcs.GetTask();
}

// Validation is left to Send, so a bad URL comes back as an InvalidRequest response.
Task<HttpResponse> Http::Get(std::string url, HttpHeaders headers, float timeoutSeconds) {
    HttpRequest r;
    r.method = "GET";
    r.url = std::move(url);
    r.headers = std::move(headers);
    r.timeoutSeconds = timeoutSeconds;
    return Send(std::move(r));
}

// The content type keeps the default of HttpRequest, application/json.
Task<HttpResponse> Http::Post(std::string url, std::string jsonBody, HttpHeaders headers, float timeoutSeconds) {
    HttpRequest r;
    r.method = "POST";
    r.url = std::move(url);
    r.body = std::move(jsonBody);
    r.headers = std::move(headers);
    r.timeoutSeconds = timeoutSeconds;
    return Send(std::move(r));
}

}  // namespace engine
