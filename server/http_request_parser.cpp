/*
 * Turns a byte stream, cut at arbitrary points, into one HTTP/1.x request at a time. Feed passes
 * bytes to the head or the body reader depending on state_, and both gather lines through
 * TakeLine, whose unfinished line waits in line_ for the next call. The blank line after the
 * headers leads to EndOfHead, which settles how the body is delimited and moves on to Body or
 * straight to Complete. Each breach goes through Fail, which records a status and stops further
 * reading. Take hands out the request and resets the state for the next one.
 */
#include "server/http_request_parser.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace server {

namespace {

// A chunk-size line holds at most 8 hex digits and a few extension bytes; nobody needs more.
constexpr size_t kMaxChunkLineBytes = 1024;

bool IsTokenChar(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    // strchr also finds the terminating zero of its string, so without the first test a NUL byte
    // would count as a token character.
    return c != 0 && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool IsToken(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return IsTokenChar(static_cast<unsigned char>(c)); });
}

/// Control characters other than the tab, which no field value, target or chunk line may hold.
bool HasControl(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char ch) {
        auto c = static_cast<unsigned char>(ch);
        return (c < 0x20 && c != '\t') || c == 0x7f;
    });
}

// Changes ASCII letters only and ignores the locale, so bytes from 0x80 up compare as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The size test has to come first: this form of std::equal reads as many characters from b as a
// holds.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view TrimSpace(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

/// The comma-separated items of a list header, trimmed, lower case, empty items dropped.
void ListItems(std::string_view value, std::vector<std::string>& out) {
    // For "Keep-Alive, ,Close" this appends "keep-alive" and "close". It appends to what `out`
    // already holds, so a header sent on several lines adds up to one list.
    while (true) {
        size_t comma = value.find(',');
        std::string_view item = TrimSpace(value.substr(0, comma));
        if (!item.empty()) {
            std::string lower(item);
            for (char& c : lower) c = Lower(c);
            out.push_back(std::move(lower));
        }
        if (comma == std::string_view::npos) return;
        value.remove_prefix(comma + 1);
    }
}

/// The path of an origin-form ("/a?b"), absolute-form ("http://host/a?b") or asterisk-form target.
std::optional<std::string> TargetPath(std::string_view target) {
    // The target must not be empty, since front() is read below; RequestLine refuses an empty one
    // beforehand.
    if (target == "*") return std::string("*");
    if (target.front() != '/') {
        size_t scheme = target.find("://");
        if (scheme == std::string_view::npos ||
            !(SameText(target.substr(0, scheme), "http") || SameText(target.substr(0, scheme), "https")))
            return std::nullopt;
        size_t slash = target.find('/', scheme + 3);
        if (slash == std::string_view::npos) return std::string("/");
        target.remove_prefix(slash);
    }
    // "/a?b#c" gives "/a"; with neither mark present, find_first_of returns npos and substr keeps
    // the whole target. Percent escapes are left undecoded.
    return std::string(target.substr(0, target.find_first_of("?#")));
}

}  // namespace

// When a name occurs more than once, the value that arrived first is returned.
std::optional<std::string> HttpRequest::Header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (SameText(n, name)) return v;
    return std::nullopt;
}

HttpRequestParser::HttpRequestParser(Limits limits) : limits_(limits) {}

void HttpRequestParser::Fail(int status, std::string message) {
    state_ = State::Failed;
    errorStatus_ = status;
    errorMessage_ = std::move(message);
    line_.clear();
}

// Returns how many bytes were used, which can be fewer than `size`: reading stops at the end of a
// request or at an error. The rest, perhaps the start of a following request, stays with the
// caller. The loop lets one call pass from the head into the body.
size_t HttpRequestParser::Feed(const char* data, size_t size) {
    size_t used = 0;
    while (used < size && (state_ == State::Idle || state_ == State::Head || state_ == State::Body)) {
        size_t n = state_ == State::Body ? FeedBody(data + used, size - used) : FeedHead(data + used, size - used);
        used += n;
        if (n == 0) break;
    }
    return used;
}

// Appends to line_ up to and with the next line feed, but never more than `cap` bytes in all (the line end
// included), so that a line without end is found too long without holding more of it. True when the line
// is whole.
bool HttpRequestParser::TakeLine(const char* data, size_t size, size_t& used, size_t cap, bool& overflow) {
    const char* start = data + used;
    size_t avail = size - used;
    const void* lf = std::memchr(start, '\n', avail);
    size_t take = lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) + 1 : avail;
    // What earlier calls left in line_ counts against the cap too, so splitting a line over many
    // calls gains it no room.
    size_t room = line_.size() <= cap ? cap - line_.size() : 0;
    if (take > room) {
        overflow = true;
        // The bytes that would still have fitted are counted as used but not stored; the callers
        // fail the request on overflow.
        used += room;
        return false;
    }
    line_.append(start, take);
    used += take;
    if (!lf) return false;
    // A bare line feed is accepted as a line end. Only one carriage return is dropped, so a second
    // one stays in the line for the later checks to see.
    line_.pop_back();
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    return true;
}

size_t HttpRequestParser::FeedHead(const char* data, size_t size) {
    // Idle therefore means that no byte of the next request has come yet.
    if (state_ == State::Idle && size > 0) state_ = State::Head;
    size_t used = 0;
    while (used < size && state_ == State::Head) {
        size_t before = line_.size();
        size_t from = used;
        bool overflow = false;
        // A request line ends with at most two bytes past its limit; the header block has its byte budget.
        size_t budget = limits_.maxHeaderBytes > headBytes_ ? limits_.maxHeaderBytes - headBytes_ : 0;
        // With a limit of 100 the cap is 102, room for the line and CR LF. A line of 101
        // characters ending in a bare LF fits that cap as well, which is why the length is tested
        // again once the line end is stripped.
        size_t cap = seenRequestLine_ ? budget : std::min(limits_.maxRequestLineBytes + 2, budget);
        bool whole = TakeLine(data, size, used, cap, overflow);
        bool requestLineTooLong = !seenRequestLine_ && line_.size() > limits_.maxRequestLineBytes;
        if (overflow || (whole && requestLineTooLong)) {
            // A cap below the budget shows that the request line's own limit was the one reached;
            // otherwise the header budget ran out first.
            if (!seenRequestLine_ && cap < budget)
                Fail(414, "request line too long");
            else
                Fail(431, "request header fields too large");
            return used;
        }
        if (!whole) return used;
        // "Host: a\r\n" arriving as "Host" and ": a\r\n" counts 4 + 5 = 9 bytes. line_.size()
        // would no longer do here, because TakeLine has removed the line end.
        headBytes_ += before + (used - from);  // the raw line with its end
        // The line is moved out first because HeadLine works on a view of it and Fail clears
        // line_.
        std::string line = std::move(line_);
        line_.clear();
        HeadLine(line);
    }
    return used;
}

void HttpRequestParser::HeadLine(std::string_view line) {
    if (!seenRequestLine_) {
        // Blank lines before a request are a client's leftover line ends; they count against the budget only.
        if (!line.empty()) RequestLine(line);
        return;
    }
    if (line.empty()) {
        EndOfHead();
        return;
    }
    // Trailer lines add to the same counter. With a limit of 100, the 101st line fails.
    if (++headerLines_ > limits_.maxHeaderLines) return Fail(431, "too many header lines");
    if (line.front() == ' ' || line.front() == '\t') return Fail(400, "folded header line");
    size_t colon = line.find(':');
    // The token test also refuses an empty name and a space before the colon, as in "Host : a".
    if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) return Fail(400, "malformed header line");
    std::string_view value = TrimSpace(line.substr(colon + 1));
    if (HasControl(value)) return Fail(400, "control character in a header");
    request_.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
}

void HttpRequestParser::RequestLine(std::string_view line) {
    size_t sp1 = line.find(' ');
    size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    // Exactly two spaces are allowed, so neither doubled spaces nor a space inside the target gets
    // through.
    if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos)
        return Fail(400, "malformed request line");
    std::string_view method = line.substr(0, sp1);
    std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    std::string_view version = line.substr(sp2 + 1);
    if (!IsToken(method) || target.empty() || HasControl(target)) return Fail(400, "malformed request line");
    // The comparison is case-sensitive. "HTTP/2.0" has the right form and gets 505, while "HTTP/2"
    // or "http/1.1" gets 400.
    if (version == "HTTP/1.1") {
        request_.minorVersion = 1;
    } else if (version == "HTTP/1.0") {
        request_.minorVersion = 0;
    } else if (version.size() == 8 && version.substr(0, 5) == "HTTP/" && version[5] >= '0' && version[5] <= '9' &&
               version[6] == '.' && version[7] >= '0' && version[7] <= '9') {
        return Fail(505, "HTTP version not supported");
    } else {
        return Fail(400, "malformed request line");
    }
    auto path = TargetPath(target);
    if (!path) return Fail(400, "malformed request target");
    request_.method = std::string(method);
    request_.target = std::string(target);
    request_.path = std::move(*path);
    // Set only after every check has passed; from here on HeadLine treats lines as headers and an
    // empty one as the end of the head.
    seenRequestLine_ = true;
}

void HttpRequestParser::EndOfHead() {
    // Points into request_.headers, which must not change while this function runs.
    const std::string* contentLength = nullptr;
    int lengths = 0;
    bool hasCoding = false;
    std::vector<std::string> codings, connection;
    std::optional<std::string> expect;
    for (const auto& [name, value] : request_.headers) {
        if (SameText(name, "Content-Length")) {
            ++lengths;
            contentLength = &value;
        } else if (SameText(name, "Transfer-Encoding")) {
            hasCoding = true;
            ListItems(value, codings);
        } else if (SameText(name, "Connection")) {
            ListItems(value, connection);
        } else if (SameText(name, "Expect")) {
            if (expect) return Fail(417, "expectation not supported");
            expect = value;
        }
    }
    // Two ways to say where the body ends, or one said twice: a proxy in front may have read another one.
    if (lengths > 1) return Fail(400, "more than one Content-Length");
    if (hasCoding && lengths > 0) return Fail(400, "Transfer-Encoding with Content-Length");
    if (hasCoding && request_.minorVersion == 0) return Fail(400, "Transfer-Encoding in an HTTP/1.0 request");

    // `token` must be lower case, as ListItems has lowered the items.
    auto has = [&](const char* token) {
        return std::find(connection.begin(), connection.end(), token) != connection.end();
    };
    // HTTP/1.1 keeps the connection unless told "close"; HTTP/1.0 closes it unless told
    // "keep-alive". If both words are sent, "close" wins.
    request_.keepAlive = request_.minorVersion == 1 ? !has("close") : has("keep-alive") && !has("close");
    if (expect) {
        if (!SameText(*expect, "100-continue")) return Fail(417, "expectation not supported");
        expectContinue_ = request_.minorVersion == 1;
    }

    if (hasCoding) {
        // "gzip" alone or "chunked, chunked" leaves the end of the body unclear and gets 400.
        // "gzip, chunked" has a clear end but a coding that is not decoded here, hence 501 below.
        size_t chunked = static_cast<size_t>(std::count(codings.begin(), codings.end(), "chunked"));
        if (codings.empty() || codings.back() != "chunked" || chunked > 1)
            return Fail(400, "the body's length cannot be determined");
        if (codings.size() > 1) return Fail(501, "transfer coding not supported");
        body_ = Body::Chunked;
        chunk_ = Chunk::Size;
        state_ = State::Body;
        return;
    }
    if (contentLength) {
        const std::string& v = *contentLength;
        // Eighteen digits always fit in 64 bits, so stoull cannot throw. Signs, spaces and lists
        // such as "5, 5" fail the digit test.
        if (v.empty() || v.size() > 18 || !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return Fail(400, "malformed Content-Length");
        size_t length = std::stoull(v);
        // Checked before the reserve below, so a client cannot make it allocate more than the body
        // limit by announcing a large length.
        if (length > limits_.maxBodyBytes) return Fail(413, "request body too large");
        if (length > 0) {
            body_ = Body::Length;
            remaining_ = length;
            request_.body.reserve(length);
            state_ = State::Body;
            return;
        }
    }
    // Reached without a body, or with a Content-Length of 0; the request is complete without
    // passing through Body.
    state_ = State::Complete;
}

size_t HttpRequestParser::FeedBody(const char* data, size_t size) {
    size_t used = 0;
    while (used < size && state_ == State::Body) {
        bodyBegun_ = true;
        // Body bytes are copied in bulk, without a search for line ends. remaining_ carries over
        // between calls: with 10 to go and 4 at hand, 6 are left for the next call.
        if (body_ == Body::Length || chunk_ == Chunk::Data) {
            size_t take = std::min(remaining_, size - used);
            request_.body.append(data + used, take);
            used += take;
            remaining_ -= take;
            if (remaining_ > 0) continue;
            if (body_ == Body::Length)
                state_ = State::Complete;
            else
                chunk_ = Chunk::DataEnd;
            continue;
        }
        bool overflow = false;
        size_t before = line_.size();
        size_t from = used;
        // After a chunk's data only its line end may follow, hence 2. For a size of 3 and the data
        // "abcd\r\n", the "d\r\n" left over exceeds the cap; "d\n" fits it and is caught by the
        // test for an empty line below.
        size_t cap = chunk_ == Chunk::Size                 ? kMaxChunkLineBytes
                     : chunk_ == Chunk::DataEnd            ? 2
                     : limits_.maxHeaderBytes > headBytes_ ? limits_.maxHeaderBytes - headBytes_
                                                           : 0;
        bool whole = TakeLine(data, size, used, cap, overflow);
        if (overflow) {
            if (chunk_ == Chunk::Trailer)
                Fail(431, "request header fields too large");
            else
                Fail(400, chunk_ == Chunk::Size ? "malformed chunk size" : "chunk longer than its size");
            return used;
        }
        // TakeLine has used up the input here, so the loop ends and the partial line waits in
        // line_.
        if (!whole) continue;
        std::string line = std::move(line_);
        line_.clear();
        if (chunk_ == Chunk::Size) {
            ChunkLine(line);
        } else if (chunk_ == Chunk::DataEnd) {
            if (!line.empty()) Fail(400, "chunk longer than its size");
            // After a Fail this has no effect, since the loop runs only in state Body.
            chunk_ = Chunk::Size;
        } else if (line.empty()) {
            state_ = State::Complete;
        } else {
            // Trailer fields are read under the header limits and then dropped: no function reads them.
            headBytes_ += before + (used - from);
            // Name and line checks match those for headers, and the bytes count against the same
            // budget as the head.
            if (++headerLines_ > limits_.maxHeaderLines) {
                Fail(431, "too many header lines");
            } else if (line.front() == ' ' || line.front() == '\t' || line.find(':') == std::string::npos ||
                       !IsToken(std::string_view(line).substr(0, line.find(':'))) || HasControl(line)) {
                Fail(400, "malformed trailer line");
            }
        }
    }
    return used;
}

void HttpRequestParser::ChunkLine(std::string_view line) {
    if (HasControl(line)) return Fail(400, "malformed chunk size");
    // A chunk extension is cut off unread: "1a;name=x" gives "1a", which is 26 bytes.
    std::string_view digits = TrimSpace(line.substr(0, line.find(';')));
    // Eight hex digits are at most 0xFFFFFFFF, which fits even a 32-bit unsigned long, so stoul
    // cannot throw.
    if (digits.empty() || digits.size() > 8 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return Fail(400, "malformed chunk size");
    size_t size = std::stoul(std::string(digits), nullptr, 16);
    // The chunk of size 0 ends the data; trailer lines follow until an empty one.
    if (size == 0) {
        chunk_ = Chunk::Trailer;
        return;
    }
    // Compares with the room left instead of adding, so no sum can overflow. With a limit of 100
    // and 90 bytes read, a chunk of 10 passes and one of 11 fails. The min keeps the subtraction
    // from wrapping below zero.
    if (size > limits_.maxBodyBytes - std::min(limits_.maxBodyBytes, request_.body.size()))
        return Fail(413, "request body too large");
    remaining_ = size;
    chunk_ = Chunk::Data;
}

HttpRequest HttpRequestParser::Take() {
    HttpRequest out = std::move(request_);
    // Moved-from members have unspecified contents, so a new object is assigned to keep old
    // headers out of the next request.
    request_ = HttpRequest{};
    state_ = State::Idle;
    line_.clear();
    headBytes_ = 0;
    headerLines_ = 0;
    seenRequestLine_ = false;
    body_ = Body::None;
    chunk_ = Chunk::Size;
    remaining_ = 0;
    expectContinue_ = false;
    bodyBegun_ = false;
    return out;
}

}  // namespace server
