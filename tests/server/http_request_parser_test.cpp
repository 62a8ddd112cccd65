// The request parser alone: what it refuses and with which status, where its limits lie, and that the
// bytes may arrive cut anywhere.
#include "server/http_request_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using server::HttpRequestParser;
using State = HttpRequestParser::State;

// Numbers the names from 0, so Lines(2) gives "X-0: v\r\nX-1: v\r\n" and no name repeats. The
// blank line that ends a head or a trailer is left to the caller, which appends its own "\r\n".
std::string Lines(int count, const std::string& prefix = "X-") {
    std::string out;
    for (int i = 0; i < count; ++i) out += prefix + std::to_string(i) + ": v\r\n";
    return out;
}

// What is left of one parser run once the parser itself is gone. request is filled in just for a
// Complete run; after a refusal it stays default-constructed and status carries the result.
struct Parsed {
    State state;
    int status;
    size_t used;
    server::HttpRequest request;
};

// With step 0 everything goes in by a single Feed call, otherwise in pieces of at most step bytes.
// used adds up what Feed reports as consumed, so bytes behind the end of a request show up as used
// < bytes.size().
Parsed Parse(const std::string& bytes, size_t step = 0) {
    HttpRequestParser p({});
    size_t used = 0;
    if (step == 0) {
        used = p.Feed(bytes.data(), bytes.size());
    } else {
        // Feeding stops as soon as the state is Complete or Failed, because the parser then has
        // its result. In the three states named here each Feed must consume at least one byte, or
        // this loop would not end.
        while (used < bytes.size() &&
               (p.state() == State::Idle || p.state() == State::Head || p.state() == State::Body))
            used += p.Feed(bytes.data() + used, std::min(step, bytes.size() - used));
    }
    // State and status are read before Take(), which returns the parser to Idle; read afterwards,
    // a completed request would look as if nothing had arrived.
    Parsed out{p.state(), p.errorStatus(), used, {}};
    if (out.state == State::Complete) out.request = p.Take();
    return out;
}

TEST(HttpRequestParser, RefusesWhatCouldBeReadTwoWaysOrBreaksTheLimits) {
    struct Case {
        const char* what;
        std::string bytes;
        int status;
    };
    // Deliberately without the closing blank line: each case adds its own headers and then ends
    // the head itself, or leaves it open.
    const std::string head = "POST /F_GET_TIME HTTP/1.1\r\nHost: h\r\n";
    // The limit cases sit one step past the edge. 16385 is 16 * 1024 + 1, and 4001 in a chunk size
    // is the same number in hex. "GET / HTTP/1.1\r\n" is 16 bytes, and "X: " with two line ends is
    // 7, so the filler makes a head of 16385 bytes. "GET /" and " HTTP/1.1" are 14 bytes, so that
    // request line has 8193 without its line end. The header line without end must fail although
    // no line feed ever comes, so the limit cannot wait for a whole line.
    const Case cases[] = {
        {"two lengths, same value", head + "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}", 400},
        {"two lengths, other values", head + "Content-Length: 2\r\ncontent-length: 20\r\n\r\n{}", 400},
        {"a length list", head + "Content-Length: 2, 2\r\n\r\n{}", 400},
        {"coding and length", head + "Transfer-Encoding: chunked\r\nContent-Length: 2\r\n\r\n", 400},
        {"length and coding", head + "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"chunked not last", head + "Transfer-Encoding: chunked, gzip\r\n\r\n", 400},
        {"chunked twice", head + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"an unknown coding only", head + "Transfer-Encoding: gzip\r\n\r\n", 400},
        {"a coding before chunked", head + "Transfer-Encoding: gzip, chunked\r\n\r\n", 501},
        {"a coding in HTTP/1.0", "POST / HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"a signed length", head + "Content-Length: +2\r\n\r\n{}", 400},
        {"a negative length", head + "Content-Length: -1\r\n\r\n", 400},
        {"a huge length", head + "Content-Length: 99999999999999999999\r\n\r\n", 400},
        {"a body over the limit", head + "Content-Length: 16385\r\n\r\n", 413},
        {"a chunk over the limit", head + "Transfer-Encoding: chunked\r\n\r\n4001\r\n", 413},
        {"a bad chunk size", head + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
        {"a chunk longer than said", head + "Transfer-Encoding: chunked\r\n\r\n1\r\nab\r\n0\r\n\r\n", 400},
        {"a space before the colon", head + "Content-Length : 2\r\n\r\n{}", 400},
        {"a folded header", head + "X-A: 1\r\n  continued\r\n\r\n", 400},
        {"no colon", head + "X-A 1\r\n\r\n", 400},
        {"a control character",
         head + std::string("X-A: a\x01"
                            "b\r\n\r\n"),
         400},
        {"a bare carriage return", head + "X-A: a\rb\r\n\r\n", 400},
        {"two spaces in the request line", "GET  /F_TOKEN HTTP/1.1\r\n\r\n", 400},
        {"no version", "GET /F_TOKEN\r\n\r\n", 400},
        {"a relative target", "GET F_TOKEN HTTP/1.1\r\n\r\n", 400},
        {"HTTP/2", "GET / HTTP/2.0\r\n\r\n", 505},
        {"a made-up version", "GET / HTCPCP/1.0\r\n\r\n", 400},
        {"an expectation we cannot meet", head + "Expect: coffee\r\n\r\n", 417},
        {"101 header lines", "GET / HTTP/1.1\r\n" + Lines(101) + "\r\n", 431},
        {"16 KiB of headers and more", "GET / HTTP/1.1\r\nX: " + std::string(16 * 1024, 'a') + "\r\n\r\n", 431},
        {"16 KiB of head and one byte", "GET / HTTP/1.1\r\nX: " + std::string(16 * 1024 - 16 - 7 + 1, 'a') + "\r\n\r\n",
         431},
        {"a request line one byte over", "GET /" + std::string(8 * 1024 - 14 + 1, 'a') + " HTTP/1.1\r\n\r\n", 414},
        {"a header line without end", "GET / HTTP/1.1\r\nX: " + std::string(1 << 20, 'a'), 431},
        {"a request line over 8 KiB", "GET /" + std::string(8 * 1024, 'a') + " HTTP/1.1\r\n\r\n", 414},
        {"101 trailer lines", head + "Transfer-Encoding: chunked\r\n\r\n0\r\n" + Lines(101) + "\r\n", 431},
    };
    for (const Case& c : cases) {
        // Whole and byte by byte must give the same status, which shows that a refusal does not
        // depend on where the input was cut.
        for (size_t step : {size_t{0}, size_t{1}}) {
            Parsed p = Parse(c.bytes, step);
            EXPECT_EQ(p.state, State::Failed) << c.what << " (step " << step << ")";
            EXPECT_EQ(p.status, c.status) << c.what << " (step " << step << ")";
        }
    }
}

TEST(HttpRequestParser, TakesRequestsUpToItsLimitsCutAnywhere) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string path, body;
        bool keepAlive;
    };
    // The request line and Host take part of the 16 KiB; the rest of the budget is one long header.
    std::string line = "POST /F_CONFIG?x=1 HTTP/1.1\r\n";
    // 10 is "X-Fill: " plus its line end, and 2 is the blank line that closes the head. With the
    // 29 bytes of line that leaves 16343 letters: 29 + 8 + 16343 + 2 + 2 = 16384, exactly the
    // limit.
    std::string fill = "X-Fill: " + std::string(16 * 1024 - line.size() - 10 - 2, 'f') + "\r\n";
    // These sit on the accepted side of the same edges. Chunk sizes are hex: 2, A (ten bytes) and
    // 1 join into a body of 13 bytes, without the extension or the trailer. The path loses its
    // query and, in absolute form, the scheme and host. keepAlive follows the version, on for
    // HTTP/1.1 and off for HTTP/1.0, unless a Connection header says otherwise in any letter case.
    const Case cases[] = {
        {"100 header lines", "GET /F_TOKEN HTTP/1.1\r\n" + Lines(100) + "\r\n", "/F_TOKEN", "", true},
        {"exactly 16 KiB of head", line + fill + "\r\n", "/F_CONFIG", "", true},
        {"a request line of 8 KiB", "GET /" + std::string(8 * 1024 - 14, 'a') + " HTTP/1.1\r\n\r\n",
         "/" + std::string(8 * 1024 - 14, 'a'), "", true},
        {"a body of its length", "POST /F_GET_TIME HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}", "/F_GET_TIME", "{}", true},
        {"a body of the largest length",
         "POST /a HTTP/1.1\r\nContent-Length: 16384\r\n\r\n" + std::string(16 * 1024, 'b'), "/a",
         std::string(16 * 1024, 'b'), true},
        {"chunks with an extension and a trailer",
         "POST /a HTTP/1.1\r\nTransfer-Encoding: "
         "Chunked\r\n\r\n2;x=y\r\n{\"\r\nA\r\nzone\":\"UTC\r\n1\r\n}\r\n0\r\nX-T: "
         "1\r\n\r\n",
         "/a", "{\"zone\":\"UTC}", true},
        {"bare line feeds", "GET /F_TOKEN HTTP/1.1\nHost: h\n\n", "/F_TOKEN", "", true},
        {"blank lines before", "\r\n\r\nGET /F_TOKEN HTTP/1.1\r\n\r\n", "/F_TOKEN", "", true},
        {"absolute form", "GET http://127.0.0.1:8080/F_TOKEN?a HTTP/1.1\r\n\r\n", "/F_TOKEN", "", true},
        {"asked to close", "GET / HTTP/1.1\r\nConnection: Close\r\n\r\n", "/", "", false},
        {"HTTP/1.0", "GET / HTTP/1.0\r\n\r\n", "/", "", false},
        {"HTTP/1.0 kept", "GET / HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", "/", "", true},
    };
    for (const Case& c : cases) {
        // Pieces of 7 bytes put the cuts at other places than single bytes do, with several
        // characters on each side of a cut.
        for (size_t step : {size_t{0}, size_t{1}, size_t{7}}) {
            Parsed p = Parse(c.bytes, step);
            // Stops the test here on failure, since the request compared below is empty unless the
            // parser completed.
            ASSERT_EQ(p.state, State::Complete) << c.what << " (step " << step << ") status " << p.status;
            // The closing blank line, and for chunks the trailer too, must be consumed with the
            // request; a leftover would be read as the start of the next one.
            EXPECT_EQ(p.used, c.bytes.size()) << c.what;
            EXPECT_EQ(p.request.path, c.path) << c.what;
            EXPECT_EQ(p.request.body, c.body) << c.what;
            EXPECT_EQ(p.request.keepAlive, c.keepAlive) << c.what;
        }
    }
}

// Two requests in one buffer, as a client sends them on a kept connection. Feed must stop at the
// first one's last body byte and report that count, since the caller uses it to find where the
// second begins.
TEST(HttpRequestParser, LeavesTheNextRequestForLaterAndStartsAfresh) {
    std::string first = "POST /F_GET_TIME HTTP/1.1\r\nContent-Length: 2\r\nExpect: 100-continue\r\n\r\n{}";
    std::string second = "GET /F_TOKEN HTTP/1.1\r\nAuthorization: Bearer t\r\n\r\n";
    std::string both = first + second;
    HttpRequestParser p({});
    size_t used = p.Feed(both.data(), both.size());
    EXPECT_EQ(used, first.size());
    ASSERT_EQ(p.state(), State::Complete);
    // Take() hands the request over and also resets the parser, so the next Feed starts a new
    // request on the same object.
    EXPECT_EQ(p.Take().body, "{}");
    EXPECT_EQ(p.state(), State::Idle);
    EXPECT_EQ(p.Feed(both.data() + used, both.size() - used), second.size());
    ASSERT_EQ(p.state(), State::Complete);
    server::HttpRequest r = p.Take();
    EXPECT_EQ(r.method, "GET");
    // The header was sent as "Authorization"; the lower-case lookup shows that names match without
    // regard to case.
    EXPECT_EQ(r.Header("authorization"), "Bearer t");
    EXPECT_EQ(r.body, "") << "nothing of the first request is left";
}

// expectsContinue() holds between the end of the head and the first body byte. One body byte of
// two is enough to clear it, because a client that is already sending no longer waits for an
// answer.
TEST(HttpRequestParser, AsksForTheBodyOnlyWhenTheClientWaitsForThat) {
    std::string head = "POST /a HTTP/1.1\r\nContent-Length: 2\r\nExpect: 100-Continue\r\n\r\n";
    HttpRequestParser p({});
    p.Feed(head.data(), head.size());
    EXPECT_TRUE(p.expectsContinue());
    p.Feed("{", 1);
    EXPECT_FALSE(p.expectsContinue()) << "the body has begun";
    p.Feed("}", 1);
    EXPECT_EQ(p.state(), State::Complete);

    // Here the body comes in the same Feed as the head, so the request is finished by the time the
    // caller can ask and no interim answer is due.
    HttpRequestParser q({});
    std::string whole = head + "{}";
    q.Feed(whole.data(), whole.size());
    EXPECT_FALSE(q.expectsContinue());
}

}  // namespace
