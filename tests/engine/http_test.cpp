// The HTTP client against a server started here on 127.0.0.1 (an ephemeral port); nothing else is contacted.
#include "engine/platform/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace {

using engine::HttpOutcome;
using engine::HttpResponse;

// Runs a real server on its own thread while the test thread plays the engine's main thread and
// steps frames. The handlers run on the server's threads, so what they share with the test
// (release_) is guarded by mutex_.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // With exceptions switched off, a body that is not JSON parses to a discarded value
            // instead of throwing inside the handler.
            nlohmann::json reply{{"got", nlohmann::json::parse(req.body, nullptr, false)},
                                 {"contentType", req.get_header_value("Content-Type")},
                                 {"auth", req.get_header_value("Authorization")}};
            res.set_content(reply.dump(), "application/json");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(R"({"message":"no such function"})", "application/json");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Waiting gives up mutex_, which lets TearDown take it and set release_. Without a
            // release the handler answers after 10 s by itself.
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        // Binding happens before the thread starts, so port_ is already known, and never written
        // again, when Url is first used.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Listening begins on the other thread at some later moment; this polls for up to 500 x 2
        // ms, about one second, so that no test sends before the server accepts.
        for (int i = 0; i < 500 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(server_.is_running());
    }
    void TearDown() override {
        {
            // Setting the flag under the lock closes the gap between the handler's check of
            // release_ and its going to sleep; otherwise the notification could fall in between
            // and be lost.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        // The order matters: the slow handler is let go first, then stop makes listen_after_bind
        // return, and only then can the join finish. With a handler still waiting, the join could
        // take up to 10 s.
        server_.stop();
        // Not joinable when SetUp gave up before it started the thread.
        if (thread_.joinable()) thread_.join();
        engine::ResetEngine();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    /// Steps frames until the task is done (real time passes meanwhile; at most about 10 s).
    static HttpResponse Await(engine::Task<HttpResponse>& task) {
        for (int i = 0; i < 5000 && !task.IsCompleted(); ++i) {
            engine::Step(1.0f / 60);
            // Skipped once the step has finished the task, so a completed request costs no extra
            // sleep.
            if (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(task.IsCompleted()) << "the request never completed";
        // An ASSERT macro can't be used in a function that returns a value, so the failure is
        // recorded above and an empty response returned, which keeps GetResult away from an
        // unfinished task.
        if (!task.IsCompleted()) return {};
        return task.GetResult();
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

TEST_F(HttpTest, PostWithJsonBodyResumesOnTheMainThreadInsideAFrame) {
    auto mainThread = std::this_thread::get_id();
    std::thread::id resumedOn;
    int resumedFrame = -1;
    // The coroutine reaches its captures through the closure object, so the lambda is kept in a
    // named variable that outlives the task; a temporary one would be gone before the resumption.
    auto call = [&]() -> engine::Task<HttpResponse> {
        engine::HttpHeaders headers{{"Authorization", "Bearer t0k"}};
        HttpResponse r = co_await engine::Http::Post(Url("/echo"), R"({"zone":8})", headers);
        resumedOn = std::this_thread::get_id();
        resumedFrame = engine::Time::frameCount();
        co_return r;
    };
    int frameBefore = engine::Time::frameCount();
    auto task = call();
    EXPECT_FALSE(task.IsCompleted()) << "the transfer runs off the main thread";
    HttpResponse r = Await(task);
    EXPECT_EQ(r.outcome, HttpOutcome::Success) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.error.empty());
    // Asked for in lower case although the server library sends it as Content-Type: the lookup
    // must not depend on the sender's spelling.
    EXPECT_EQ(r.header("content-type"), "application/json");
    auto reply = nlohmann::json::parse(r.body);
    EXPECT_EQ(reply["got"]["zone"], 8);
    // The call passed no content type, so this is the one Post puts in by default.
    EXPECT_EQ(reply["contentType"], "application/json");
    EXPECT_EQ(reply["auth"], "Bearer t0k");
    EXPECT_EQ(resumedOn, mainThread);
    // Strictly greater: the continuation has to run in a frame stepped by Await, not within the
    // call that started it.
    EXPECT_GT(resumedFrame, frameBefore);
}

TEST_F(HttpTest, ClientErrorStatusCarriesStatusErrorTextAndBody) {
    auto task = engine::Http::Get(Url("/missing"), {{"Authorization", "Bearer "}});
    HttpResponse r = Await(task);
    // An error status is still a complete answer, so the status and body are kept, and the error
    // text is the status line.
    EXPECT_EQ(r.outcome, HttpOutcome::HttpError);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(r.body, R"({"message":"no such function"})");
}

TEST_F(HttpTest, ServerSlowerThanTheTimeOutIsATimeout) {
    auto start = std::chrono::steady_clock::now();
    // The handler holds its answer for up to 10 s, so the limit of 0.3 s is reached first.
    auto task = engine::Http::Get(Url("/slow"), {}, 0.3f);
    HttpResponse r = Await(task);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.outcome, HttpOutcome::Timeout) << r.error;
    EXPECT_EQ(r.status, 0);
    // The lower bound leaves a little room under 0.3 s for timer differences. The upper one lies
    // well below the handler's 10 s, so a client that waited for the answer would fail here.
    EXPECT_GE(seconds, 0.25);
    EXPECT_LT(seconds, 5.0);
}

TEST_F(HttpTest, NobodyListeningIsAConnectionFailure) {
    // A port that was free a moment ago: bound, then closed without listening.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The address was zeroed, so its port is 0 and the system picks a free one; getsockname then
    // reads back which, in network byte order.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);
    ::close(fd);

    auto task = engine::Http::Post("http://127.0.0.1:" + std::to_string(port) + "/echo", "{}", {}, 2);
    HttpResponse r = Await(task);
    EXPECT_EQ(r.outcome, HttpOutcome::ConnectionFailed) << r.error;
    EXPECT_FALSE(r.error.empty());
}

// Each request must be turned down inside Send itself: the task is complete on return, with no
// frame stepped, and nothing is left in flight afterwards.
TEST_F(HttpTest, MalformedRequestsAreRefusedWithoutSending) {
    struct Case {
        const char* what;
        engine::HttpRequest request;
    } cases[] = {
        {"other scheme", {"GET", "ftp://127.0.0.1/x", {}, "", "", 1}},
        {"no scheme", {"GET", "127.0.0.1/x", {}, "", "", 1}},
        {"no host", {"GET", "http:///x", {}, "", "", 1}},
        {"credentials", {"GET", "http://user:pw@127.0.0.1/x", {}, "", "", 1}},
        {"line break in URL", {"GET", Url("/echo\r\nX-Evil: 1"), {}, "", "", 1}},
        {"line break in header", {"GET", Url("/echo"), {{"X-A", "v\r\nX-Evil: 1"}}, "", "", 1}},
        {"bad header name", {"GET", Url("/echo"), {{"X A:", "v"}}, "", "", 1}},
        {"other method", {"DELETE", Url("/echo"), {}, "", "", 1}},
        // A port the library's constructor would throw on, on the worker thread: that ended the process.
        {"port beyond int", {"GET", "http://127.0.0.1:99999999999999/x", {}, "", "", 1}},
        {"port above 65535", {"GET", "http://127.0.0.1:65536/x", {}, "", "", 1}},
        {"port not numeric", {"GET", "http://127.0.0.1:8o/x", {}, "", "", 1}},
        {"port empty", {"GET", "http://127.0.0.1:/x", {}, "", "", 1}},
        {"leading zero", {"GET", "http://127.0.0.1:080/x", {}, "", "", 1}},
        {"signed port", {"GET", "http://127.0.0.1:+80/x", {}, "", "", 1}},
        {"open bracket", {"GET", "http://[::1/x", {}, "", "", 1}},
        {"byte above ASCII in URL", {"GET", Url("/caf\xC3\xA9"), {}, "", "", 1}},
        {"byte above ASCII in header", {"GET", Url("/echo"), {{"X-A", "caf\xC3\xA9"}}, "", "", 1}},
        {"DEL in header", {"GET", Url("/echo"), {{"X-A", "a\x7f"}}, "", "", 1}},
        {"separator in header name", {"GET", Url("/echo"), {{"X(A)", "v"}}, "", "", 1}},
        {"line break in content type", {"POST", Url("/echo"), {}, "{}", "application/json\r\nX-Evil: 1", 1}},
    };
    for (auto& c : cases) {
        auto task = engine::Http::Send(c.request);
        // Fatal, because GetResult below needs a finished task.
        ASSERT_TRUE(task.IsCompleted()) << c.what;
        HttpResponse r = task.GetResult();
        EXPECT_EQ(r.outcome, HttpOutcome::InvalidRequest) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
    }
    EXPECT_EQ(engine::Http::inFlightCount(), 0);
}

TEST_F(HttpTest, PortsAndTimeOutsAtTheirLimitsStillWork) {
    // A time-out far beyond any real wait is cut to the longest one, never converted out of range.
    for (float timeout : {1e30f, 3.4e38f, 1e9f}) {
        // The server answers at once, so success shows that the huge value was accepted as a
        // limit; 3.4e38 is just under the largest finite float.
        auto task = engine::Http::Post(Url("/echo"), "[1]", {}, timeout);
        HttpResponse r = Await(task);
        EXPECT_EQ(r.outcome, HttpOutcome::Success) << timeout << ": " << r.error;
    }
    // A tab is a control character but is allowed inside a header value, unlike the DEL and line
    // breaks refused above. The 404 proves that the request really went out.
    auto tabInValue = engine::Http::Get(Url("/missing"), {{"X-A", "a\tb c"}}, 2);
    EXPECT_EQ(Await(tabInValue).status, 404);
}

TEST_F(HttpTest, HttpsToAPlainServerFailsWithoutCrashing) {
    // Without TLS support, https is refused at once like any other unsupported scheme, so no frame
    // is stepped before the result is read.
    if (!engine::Http::httpsSupported()) {
        auto task = engine::Http::Get("https://127.0.0.1:" + std::to_string(port_) + "/missing");
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.GetResult().outcome, HttpOutcome::InvalidRequest);
        return;
    }
    auto task = engine::Http::Get("https://127.0.0.1:" + std::to_string(port_) + "/missing", {}, 2);
    HttpResponse r = Await(task);
    // The handshake can't succeed against a plain server. Which failure it ends in is left open,
    // but neither of the two outcomes that need an HTTP answer may appear.
    EXPECT_NE(r.outcome, HttpOutcome::Success);
    EXPECT_NE(r.outcome, HttpOutcome::HttpError);
}

TEST_F(HttpTest, ResetCancelsARequestInFlight) {
    bool canceled = false;
    auto call = [&]() -> engine::Task<> {
        try {
            co_await engine::Http::Get(Url("/slow"), {}, 10);
        } catch (const engine::OperationCanceled&) {
            canceled = true;
        }
    };
    // Runs up to the co_await and returns with the request started; the slow handler keeps it
    // pending through the three frames below.
    auto task = call();
    engine::StepFrames(3);
    EXPECT_EQ(engine::Http::inFlightCount(), 1);
    // The coroutine must be resumed with the exception during this call, since no frame is stepped
    // between it and the checks.
    engine::ResetEngine();
    EXPECT_TRUE(canceled);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(engine::Http::inFlightCount(), 0);
}

TEST_F(HttpTest, SeveralRequestsInFlightAllComplete) {
    std::vector<engine::Task<HttpResponse>> tasks;
    // All four are started before the first is awaited. The frames stepped for one task also move
    // the others on, so later waits may end at once.
    for (int i = 0; i < 4; ++i) tasks.push_back(engine::Http::Post(Url("/echo"), "[" + std::to_string(i) + "]"));
    for (int i = 0; i < 4; ++i) {
        HttpResponse r = Await(tasks[static_cast<size_t>(i)]);
        ASSERT_EQ(r.outcome, HttpOutcome::Success) << r.error;
        // Request 2 posts "[2]" and must get 2 back: each task receives the answer to its own
        // request, whatever order they finish in.
        EXPECT_EQ(nlohmann::json::parse(r.body)["got"][0], i);
    }
}

}  // namespace
