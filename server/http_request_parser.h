// Reads one HTTP/1.x request at a time out of the bytes of a connection, as they arrive, under fixed limits.
// It is strict where leniency lets one request be read as two (request smuggling) or lets a client make the
// server hold without bound: two Content-Length headers, Transfer-Encoding beside Content-Length, a header
// folded onto the next line, a space before the colon or a control character all end the request with 400;
// a request line, a header block or a body over its limit ends it with 414, 431 or 413. Every error means
// the connection is to be closed after the error reply, since where the next request begins is unknown.
//   server::HttpRequestParser parser(limits);
//   size_t used = parser.Feed(data, size);      // may stop before `size`: the rest is the next request's
//   if (parser.state() == server::HttpRequestParser::State::Complete) Serve(parser.Take());
//   else if (parser.state() == server::HttpRequestParser::State::Failed) Refuse(parser.errorStatus());
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct HttpRequest {
    std::string method;
    /// The request target as sent ("/F_TOKEN?x=1").
    std::string target;
    /// The target's path without the query ("/F_TOKEN").
    std::string path;
    /// 0 for HTTP/1.0, 1 for HTTP/1.1.
    int minorVersion = 1;
    /// Header fields in the order sent; names as sent.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// Whether the client wants the connection kept after the reply.
    bool keepAlive = true;

    /// The value of the first header of that name (compared without regard to case).
    std::optional<std::string> Header(std::string_view name) const;
};

class HttpRequestParser {
public:
    struct Limits {
        /// The request line, without its line end (longer: 414).
        size_t maxRequestLineBytes = 8 * 1024;
        /// Header lines of one request, and trailer lines of a chunked body (more: 431).
        size_t maxHeaderLines = 100;
        /// The request line and header lines with their line ends; trailers count alike (more: 431).
        size_t maxHeaderBytes = 16 * 1024;
        /// The body, after any chunked coding is removed (more: 413).
        size_t maxBodyBytes = 16 * 1024;
    };
    enum class State {
        /// Nothing of a request has arrived yet (blank lines between requests do not count).
        Idle,
        /// Part of the request line or headers has arrived.
        Head,
        /// The headers are complete and the body is arriving.
        Body,
        Complete,
        Failed,
    };

    explicit HttpRequestParser(Limits limits);

    /// Reads from `data` until the request is complete or refused; returns the bytes it took. Bytes after a
    /// complete request are left for the next one. Costs one pass over the bytes.
    size_t Feed(const char* data, size_t size);
    State state() const { return state_; }
    /// The status of the refusal (400, 413, 414, 417, 431, 501, 505) once Failed.
    int errorStatus() const { return errorStatus_; }
    /// What was wrong, in a few words, for the reply's message.
    const std::string& errorMessage() const { return errorMessage_; }
    /// True once the headers of a request with "Expect: 100-continue" are complete and its body has not
    /// begun: the client waits for an interim reply before it sends the body.
    bool expectsContinue() const { return expectContinue_ && state_ == State::Body && !bodyBegun_; }
    /// The method of the request being read, once its request line is read (for a log line of a refusal).
    const std::string& method() const { return request_.method; }
    /// The request, once Complete; the parser is then ready for the next one.
    HttpRequest Take();

private:
    enum class Body { None, Length, Chunked };
    enum class Chunk { Size, Data, DataEnd, Trailer };

    size_t FeedHead(const char* data, size_t size);
    size_t FeedBody(const char* data, size_t size);
    bool TakeLine(const char* data, size_t size, size_t& used, size_t maxBytes, bool& overflow);
    void HeadLine(std::string_view line);
    void RequestLine(std::string_view line);
    void EndOfHead();
    void ChunkLine(std::string_view line);
    void Fail(int status, std::string message);

    Limits limits_;
    State state_ = State::Idle;
    int errorStatus_ = 0;
    std::string errorMessage_;
    std::string line_;
    size_t headBytes_ = 0;
    size_t headerLines_ = 0;
    bool seenRequestLine_ = false;
    Body body_ = Body::None;
    Chunk chunk_ = Chunk::Size;
    size_t remaining_ = 0;
    bool expectContinue_ = false;
    bool bodyBegun_ = false;
    HttpRequest request_;
};

}  // namespace server
