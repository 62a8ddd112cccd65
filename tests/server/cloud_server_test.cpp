// The backend over loopback HTTP: what its HTTP layer refuses (limits, framing, deadlines), what keeps a
// connection and what closes it, that slow clients leave the others served, the refresh window of tokens,
// and what the request log holds.
#include "server/cloud_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

/// A client connection that sends exactly the bytes given and reads replies as they come.
class Raw {
public:
    // A failed connect is kept in connected_ for the test to check, because gtest's ASSERT macros
    // cannot be used in a constructor.
    explicit Raw(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~Raw() { close(fd_); }
    // A copy would close the same descriptor a second time.
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;
    bool connected() const { return connected_; }
    int fd() const { return fd_; }

    // send may take a part of the bytes, so the loop goes on from where it stopped. With
    // MSG_NOSIGNAL a connection closed by the server gives false here instead of a SIGPIPE that
    // would kill the test process. After false, some of the bytes may still have gone out.
    bool Send(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }
    /// Reads what arrives until the server closes the connection or `quiet` passes without a byte.
    std::string ReadAll(std::chrono::milliseconds quiet = 5000ms) {
        // Starts with what an earlier ReadReply had received beyond its own reply, so no bytes get
        // lost between the two.
        std::string out = std::move(buffer_);
        buffer_.clear();
        while (Fill(quiet, out)) {
        }
        return out;
    }
    /// The next whole reply (status line, headers and the Content-Length body); empty when none came.
    std::string ReadReply(std::chrono::milliseconds quiet = 5000ms) {
        while (true) {
            size_t end = buffer_.find("\r\n\r\n");
            if (end != std::string::npos) {
                // A head without a Content-Length counts as a reply without a body.
                size_t length = 0;
                size_t at = buffer_.find("Content-Length: ");
                // The position must lie before the end of the head, or a match in the body or in
                // the next reply would be taken. 16 is the length of the searched text, so the
                // number starts there.
                if (at != std::string::npos && at < end) length = std::stoul(buffer_.substr(at + 16));
                // With the head's end at 100 and a length of 50 the reply is whole at 154 bytes.
                // Bytes beyond that belong to the next reply and stay in buffer_.
                if (buffer_.size() >= end + 4 + length) {
                    std::string reply = buffer_.substr(0, end + 4 + length);
                    buffer_.erase(0, end + 4 + length);
                    return reply;
                }
            }
            // On silence or a close the partial reply stays in buffer_, where ReadAll can still
            // fetch it.
            if (!Fill(quiet, buffer_)) return {};
        }
    }
    /// True when the server has closed the connection (a read finds its end, or a reset).
    bool ClosedByServer(std::chrono::milliseconds wait = 5000ms) {
        // Bytes that still arrive are thrown away, so replies of interest must be read before this
        // call.
        std::string rest;
        while (Fill(wait, rest)) {
        }
        // Fill returns false for silence as well; only the flag tells a closed connection from a
        // quiet one.
        return closed_;
    }

private:
    // One wait and one read, appended to `out`. False means either that `quiet` passed without
    // data or that the connection ended; closed_ is set in the second case alone.
    bool Fill(std::chrono::milliseconds quiet, std::string& out) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(quiet.count())) <= 0) return false;
        char chunk[65536];
        ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        // 0 is an orderly close, a negative value an error such as a reset; both count as closed.
        if (n <= 0) {
            closed_ = true;
            return false;
        }
        out.append(chunk, static_cast<size_t>(n));
        return true;
    }
    int fd_ = -1;
    bool connected_ = false;
    bool closed_ = false;
    std::string buffer_;
};

// In "HTTP/1.1 200 OK" the code stands at offset 9, after the version and a space. A missing or
// cut-off reply gives 0, which no expected status equals.
int StatusOf(const std::string& reply) { return reply.size() > 12 ? std::stoi(reply.substr(9, 3)) : 0; }

// A reply without a complete head gives null, whose logicCode equals no number, so the expectation
// fails without an exception. The false makes the parser return a discarded value for a malformed
// body instead of throwing.
json EnvelopeOf(const std::string& reply) {
    size_t end = reply.find("\r\n\r\n");
    return end == std::string::npos ? json() : json::parse(reply.substr(end + 4), nullptr, false);
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string HeaderLines(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "X-Line-" + std::to_string(i) + ": v\r\n";
    return out;
}

// The body {"zone":"UTC"} is 14 bytes long, as its Content-Length says; a change to one needs the
// other.
const std::string kTime = "POST /F_GET_TIME HTTP/1.1\r\nHost: h\r\nContent-Length: 14\r\n\r\n{\"zone\":\"UTC\"}";

// Runs a real server on a loopback port with a token clock set by the test. The log lines are
// collected under mutex_, because the server's threads write them while the test runs.
class CloudServerTest : public ::testing::Test {
protected:
    void SetUp() override { Restart({}); }
    // Replaces the server but keeps store_, so accounts and tokens carry over. The port may change
    // with it: clients must be made after this call. The old server is gone before the new one is
    // built.
    void Restart(server::ServerOptions options, server::FunctionOptions functions = {}) {
        server_.reset();
        // Read on the server's threads while the test sets it, hence the atomic.
        functions.tokenClock = [this] { return now_.load(); };
        server_ = std::make_unique<server::CloudServer>(
            store_, functions,
            [this](const std::string& l) {
                std::lock_guard lock(mutex_);
                lines_.push_back(l);
            },
            options);
        // Port 0 lets the system pick a free one, and Start returns which.
        port_ = server_->Start(0);
        ASSERT_GT(port_, 0);
    }
    // The server's threads write to lines_: they end before it goes.
    void TearDown() override { server_.reset(); }
    httplib::Client Client() {
        httplib::Client c("127.0.0.1", port_);
        c.set_read_timeout(5, 0);
        return c;
    }
    // Stops the server for good, so a test calls this after its last request.
    std::vector<std::string> Lines() {
        server_->Stop();  // every line is written once the requests are done
        std::lock_guard lock(mutex_);
        return lines_;
    }

    std::atomic<int64_t> now_{1'000'000};
    server::CloudStore store_{":memory:"};
    std::unique_ptr<server::CloudServer> server_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

TEST_F(CloudServerTest, OversizedBodiesUnknownPathsAndWrongMethodsGetEnvelopes) {
    auto c = Client();
    // 1 MiB of opening braces is also broken JSON; the 413 shows that the size is judged before
    // the content.
    auto big = c.Post("/F_ACCOUNT", std::string(1 << 20, '{'), "application/json");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    EXPECT_EQ(json::parse(big->body)["logicCode"], 413);

    auto none = c.Get("/F_NOTHING?x=1");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 404);
    EXPECT_EQ(json::parse(none->body)["message"], "no such function");

    auto wrong = c.Get("/F_ACCOUNT");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 405);
    EXPECT_EQ(wrong->get_header_value("Allow"), "POST");
    EXPECT_EQ(store_.AccountCount(), 0);
}

TEST_F(CloudServerTest, TheRequestLogHasOneLinePerRequestWithoutTokensDeviceIdsOrBodies) {
    auto c = Client();
    auto token = c.Get("/F_TOKEN", {{"Authorization", "Bearer "}});
    ASSERT_TRUE(token);
    // The envelope is JSON whose content is a string of JSON, so reaching the token takes two
    // parses.
    std::string t = json::parse(json::parse(token->body)["content"].get<std::string>())["token"];
    auto reg = c.Post("/F_ACCOUNT", {{"Authorization", "Bearer " + t}},
                      R"({"action":"register","platform":"desktop","openID":"secret-login"})", "application/json");
    ASSERT_TRUE(reg);
    std::string udid = json::parse(json::parse(reg->body)["content"].get<std::string>())["udid"];
    auto rejected =
        c.Post("/F_GET_TIME", {{"Authorization", "Bearer forged-token-text"}}, R"({"zone":"UTC"})", "application/json");
    ASSERT_TRUE(rejected);
    EXPECT_EQ(rejected->status, 401);
    // Puts the device id into the path itself. The log must show "-" for an unknown path, or the
    // id would end up in a line.
    auto odd = c.Get("/udid-" + udid);
    ASSERT_TRUE(odd);

    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    // A line is written once its reply has gone out, on the worker that served it, so two requests in a
    // row may log in either order.
    for (const char* expected : {"GET F_TOKEN 200 logic=200", "POST F_ACCOUNT 200 logic=200",
                                 "POST F_GET_TIME 401 logic=401", "GET - 404 logic=404"}) {
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(expected) != std::string::npos; }),
                  1)
            << expected;
    }
    // These reached the server, or left it, by different ways: in headers, in bodies, in a path
    // and in its own answers.
    for (const std::string& l : lines)
        for (const std::string& secret :
             {t, udid, std::string("secret-login"), std::string("forged-token"), std::string("desktop")})
            EXPECT_EQ(l.find(secret), std::string::npos) << l;
}

TEST_F(CloudServerTest, HeadersOverTheLimitsAre431AndTheConnectionIsClosed) {
    struct Case {
        const char* what;
        std::string head;
        int status;
    };
    // Already holds one header line, the Content-Length, so 99 more make 100 and 100 more make
    // 101.
    const std::string line = "POST /F_GET_TIME HTTP/1.1\r\nContent-Length: 14\r\n";
    // The 16 KiB count the whole head with its closing blank line: "X: " and the final "\r\n\r\n"
    // are the 7 bytes taken off, which gives exactly 16384. Taking off 6 gives 16385.
    const Case cases[] = {
        {"100 header lines", line + HeaderLines(99) + "\r\n", 200},
        {"101 header lines", line + HeaderLines(100) + "\r\n", 431},
        {"16 KiB of head", line + "X: " + std::string(16 * 1024 - line.size() - 7, 'a') + "\r\n\r\n", 200},
        {"one byte more", line + "X: " + std::string(16 * 1024 - line.size() - 6, 'a') + "\r\n\r\n", 431},
    };
    for (const Case& c : cases) {
        Raw raw(port_);
        ASSERT_TRUE(raw.Send(c.head + R"({"zone":"UTC"})"));
        std::string reply = raw.ReadReply();
        EXPECT_EQ(StatusOf(reply), c.status) << c.what;
        EXPECT_EQ(EnvelopeOf(reply)["logicCode"], c.status == 200 ? 200 : c.status) << c.what;
        if (c.status == 200) {
            // Within the limits the connection stays for the next request.
            ASSERT_TRUE(raw.Send(kTime)) << c.what;
            EXPECT_EQ(StatusOf(raw.ReadReply()), 200) << c.what;
        } else {
            EXPECT_TRUE(raw.ClosedByServer()) << c.what;
        }
    }
}

TEST_F(CloudServerTest, AHeaderThatNeverEndsIsCutOffLongBeforeItGrowsLarge) {
    Raw raw(port_);
    ASSERT_TRUE(raw.Send("GET /F_TOKEN HTTP/1.1\r\nX-Endless: "));
    // Keeps sending until the server stops taking bytes; the reply is read afterwards.
    const std::string chunk(64 * 1024, 'a');
    // Counts whole chunks that the socket took, which includes bytes still lying in system buffers
    // that the server has not read.
    size_t sent = 0;
    constexpr size_t kTried = 256u << 20;
    std::atomic<bool> done{false};
    // On its own thread because send blocks when the buffers are full, while the reply has to be
    // read at the same time.
    std::thread sender([&] {
        while (sent < kTried && raw.Send(chunk)) sent += chunk.size();
        done = true;
    });
    std::string reply = raw.ReadReply(10000ms);
    EXPECT_EQ(StatusOf(reply), 431);
    EXPECT_TRUE(raw.ClosedByServer(10000ms));
    // Wakes a send that may still be blocked; without it the join could wait forever.
    shutdown(raw.fd(), SHUT_RDWR);
    // sent is a plain variable, so it may be read here only once the sender has ended.
    sender.join();
    // 64 MiB of the 256 MiB tried leaves ample room for what the system buffers take without the
    // server reading it.
    EXPECT_LT(sent, size_t{64} << 20) << "the server went on reading the header";
}

TEST_F(CloudServerTest, RequestsWhoseEndIsAmbiguousAre400AndNothingAfterThemIsRead) {
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    // Behind each refused request comes a registration in the same packet: a reader that took the other
    // length would serve it.
    const std::string smuggled =
        "POST /F_ACCOUNT HTTP/1.1\r\nContent-Length: 51\r\n\r\n{\"action\":\"register\",\"platform\":\"p\","
        "\"openID\":\"\"}";
    const std::string head = "POST /F_GET_TIME HTTP/1.1\r\nHost: h\r\n";
    // With the lengths 0 and 14, for example, one reading ends the request at the blank line and
    // the other takes 14 bytes of what follows. Since no reading can be relied on, the request is
    // refused and the connection closed.
    const Case cases[] = {
        {"two lengths", head + "Content-Length: 0\r\nContent-Length: 14\r\n\r\n", 400},
        {"a length and a coding", head + "Content-Length: 14\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"a coding and a length", head + "Transfer-Encoding: chunked\r\nContent-Length: 0\r\n\r\n", 400},
        {"a length list", head + "Content-Length: 0, 14\r\n\r\n", 400},
        {"an unknown coding", head + "Transfer-Encoding: identity\r\n\r\n", 400},
        {"a space before the colon", head + "Content-Length : 0\r\n\r\n", 400},
        {"a folded line", head + "X-A: 1\r\n Content-Length: 0\r\n\r\n", 400},
        {"a broken request line", "POST  /F_GET_TIME HTTP/1.1\r\n\r\n", 400},
        {"HTTP/2", "POST /F_GET_TIME HTTP/2.0\r\n\r\n", 505},
    };
    for (const Case& c : cases) {
        Raw raw(port_);
        ASSERT_TRUE(raw.Send(c.request + smuggled));
        std::string all = raw.ReadAll();
        // A second status line before the close would mean that the request behind the refused one
        // was answered too.
        EXPECT_EQ(Count(all, "HTTP/1.1 "), 1u) << c.what << ": " << all;
        EXPECT_EQ(StatusOf(all), c.status) << c.what;
        EXPECT_EQ(EnvelopeOf(all)["logicCode"], c.status) << c.what;
        EXPECT_NE(all.find("Connection: close"), std::string::npos) << c.what;
        EXPECT_TRUE(raw.ClosedByServer()) << c.what;
    }
    EXPECT_EQ(store_.AccountCount(), 0);
    std::vector<std::string> lines = Lines();
    // The method is logged once the request line was read.
    auto logged = [&](const char* part) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    // The first seven cases have a valid request line, so their method is known. The broken line
    // and the HTTP/2 one fail on that line itself and are logged with "-" for the method.
    EXPECT_EQ(logged("POST - 400 logic=400"), 7);
    EXPECT_EQ(logged("- - 400 logic=400"), 1);
    EXPECT_EQ(logged("- - 505 logic=505"), 1);
}

TEST_F(CloudServerTest, AnswersOfTheFunctionsKeepTheConnectionInOrder) {
    Raw raw(port_);
    // Sent at once: the replies come back one by one, in the order of the requests.
    ASSERT_TRUE(
        raw.Send("GET /F_NOTHING HTTP/1.1\r\n\r\n"
                 "GET /F_ACCOUNT HTTP/1.1\r\n\r\n"
                 "POST /F_GET_TIME HTTP/1.1\r\nAuthorization: Bearer forged\r\nContent-Length: 2\r\n\r\n{}"
                 "POST /F_GET_TIME HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"
                 "5\r\n{\"zon\r\n9\r\ne\":\"UTC\"}\r\n0\r\n\r\n" +
                 kTime));
    // In order: unknown path, wrong method, forged token, the chunked request and kTime. The
    // chunks of 5 and 9 bytes join to the same 14-byte body that kTime sends.
    for (int status : {404, 405, 401, 200, 200}) {
        std::string reply = raw.ReadReply();
        EXPECT_EQ(StatusOf(reply), status) << reply;
        // Unlike the framing errors, these refusals leave no doubt where the next request starts,
        // so the connection can stay open.
        EXPECT_EQ(reply.find("Connection: close"), std::string::npos) << reply;
        if (status == 200) {
            EXPECT_EQ(EnvelopeOf(reply)["logicCode"], 200) << reply;
        }
    }
    // An HTTP/1.0 client that asks to keep the connection is told it is kept.
    ASSERT_TRUE(raw.Send("GET /F_NOTHING HTTP/1.0\r\nConnection: keep-alive\r\n\r\n"));
    EXPECT_NE(raw.ReadReply().find("Connection: keep-alive"), std::string::npos);
    ASSERT_TRUE(raw.Send("GET /F_NOTHING HTTP/1.1\r\nConnection: close\r\n\r\n"));
    // A client that asks for the close gets it confirmed in the header and then carried out.
    EXPECT_NE(raw.ReadReply().find("Connection: close"), std::string::npos);
    EXPECT_TRUE(raw.ClosedByServer());
}

TEST_F(CloudServerTest, ARequestMustArriveWholeWithinItsDeadlineHoweverSteadilyItTrickles) {
    server::ServerOptions options;
    // Short limits keep the test quick. idleTimeout concerns the connection that sends nothing,
    // requestTimeout the one that has begun a request.
    options.http.idleTimeout = 300ms;
    options.http.requestTimeout = 300ms;
    Restart(options);
    Raw idle(port_);
    Raw trickle(port_);
    ASSERT_TRUE(trickle.Send("POST /F_GET_TIME HTTP/1.1\r\n"));
    // One header line every 50 ms would go on for 10 s; each line comes well within any per-read timeout.
    std::string got;
    for (int i = 0; i < 200 && got.empty(); ++i) {
        if (!trickle.Send("X-Line-" + std::to_string(i) + ": v\r\n")) break;
        // Waiting for 50 ms of quiet also sets the pace of the lines. The loop ends at the first
        // bytes of a reply, long before its 200 rounds when the deadline holds.
        got = trickle.ReadAll(50ms);
        // Meanwhile another client is served at once.
        if (i == 2) {
            Raw other(port_);
            ASSERT_TRUE(other.Send(kTime));
            EXPECT_EQ(StatusOf(other.ReadReply()), 200);
        }
    }
    // The deadline counts from the request and not from the last byte, or the steady lines would
    // keep pushing it back.
    EXPECT_EQ(StatusOf(got), 408) << got;
    EXPECT_TRUE(trickle.ClosedByServer());
    EXPECT_EQ(idle.ReadAll(), "") << "a connection that never sent a byte is closed without a reply";
    EXPECT_TRUE(idle.ClosedByServer());
}

TEST_F(CloudServerTest, SlowAndIdleConnectionsLeaveTheOthersServedAndDoNotHoldTheStop) {
    server::ServerOptions options;
    // With one loop and one worker, a single connection that held either thread would stall
    // everybody else.
    options.http.loops = 1;
    options.http.workers = 1;
    Restart(options);
    // Held through pointers because a Raw can be neither copied nor moved. They stay open until
    // the test ends.
    std::vector<std::unique_ptr<Raw>> held;
    for (int i = 0; i < 300; ++i) {
        held.push_back(std::make_unique<Raw>(port_));
        ASSERT_TRUE(held.back()->connected());
        if (i % 2 == 0) {
            ASSERT_TRUE(held.back()->Send("POST /F_GET_TIME HTTP/1.1\r\nX-Slow: "));  // never finished
        } else {
            ASSERT_TRUE(held.back()->Send(kTime));  // answered, then the connection is kept idle
            EXPECT_EQ(StatusOf(held.back()->ReadReply()), 200);
        }
    }
    for (int i = 0; i < 5; ++i) {
        // A new client each time, so new connections must be accepted as well while the 300 are
        // held.
        auto c = Client();
        auto res = c.Post("/F_GET_TIME", R"({"zone":"UTC"})", "application/json");
        ASSERT_TRUE(res) << i;
        EXPECT_EQ(res->status, 200);
    }
    // At least 300, since connections of the clients above may still be counted.
    EXPECT_GE(server_->openConnections(), 300u);
    server_->Stop();
    // Checked after Stop has returned: unfinished requests are cut off too, not waited for.
    for (auto& c : held) EXPECT_TRUE(c->ClosedByServer(1000ms));
}

TEST_F(CloudServerTest, TokensPastTheirRefreshWindowAreRefusedAndRemoved) {
    server::ServerOptions options;
    // The sweep runs on real time, every 20 ms, while the age of a token is measured by now_.
    options.tokenSweepInterval = 20ms;
    server::FunctionOptions functions;
    functions.tokenTtl = 60;
    functions.tokenRefreshWindow = 100;
    Restart(options, functions);
    auto c = Client();
    // An empty `old` asks for a first token, any other is swapped. Returns the status with the new
    // token, or with the message when refused; status 0 means that no reply came.
    auto issue = [&](const std::string& old) -> std::pair<int, std::string> {
        auto res = c.Get("/F_TOKEN", {{"Authorization", "Bearer " + old}});
        if (!res) return {0, ""};
        json env = json::parse(res->body);
        if (res->status != 200) return {res->status, env.value("message", "")};
        return {200, json::parse(env["content"].get<std::string>())["token"].get<std::string>()};
    };
    struct Case {
        int64_t age;  // seconds since the token was issued
        int status;
    };
    // Expired at 60 s; can be swapped until 60 + 100 s; from then on it is as unknown as a forged one.
    for (Case k : {Case{59, 200}, Case{60, 200}, Case{159, 200}, Case{160, 401}, Case{100000, 401}}) {
        int64_t issued = now_.load();
        std::string token = issue("").second;
        // Ages the token at once by moving the clock. At 159 s it can still be swapped, at 160 s,
        // the sum of 60 and 100, no longer.
        now_ = issued + k.age;
        auto [status, text] = issue(token);
        EXPECT_EQ(status, k.status) << k.age;
        if (k.status == 401) {
            EXPECT_EQ(text, "token expired or invalid") << k.age;
        }
        // Sets the clock back to one second after the issue, so five rounds end 5 s after the
        // start and not at the sum of the ages.
        now_ = issued + 1;
    }
    // Three tokens swapped in time are alive; the two left behind go by the next sweep.
    now_ = now_.load() + 1000;
    // The latest swap was made 161 s after the start and its window ends at 321 s. The clock now
    // stands at 1005 s, so the tokens from before are out and this one is not.
    std::string fresh = issue("").second;
    // The sweep comes in its own time, so the count is polled for up to 10 s on a clock that now_
    // does not move.
    auto until = std::chrono::steady_clock::now() + 10s;
    while (store_.TokenCount() > 1 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(store_.TokenCount(), 1) << "only the newest token is within its window";
    // The token that was left is the fresh one: it can still be swapped.
    EXPECT_EQ(issue(fresh).first, 200);
}

}  // namespace
