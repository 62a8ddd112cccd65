// Fuzzes the backend's HTTP request reader with the bytes of a connection: it must never take more than it is
// given nor stall on bytes it leaves, and the same bytes must read as the same requests (or the same refusal)
// however the network happens to cut them, since a reader that depends on the cuts can be made to see two
// requests where a proxy saw one.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "server/http_request_parser.h"

namespace {

// What a connection's bytes read as: each request in a canonical form, then the refusal or the state the
// bytes stopped in.
std::vector<std::string> Read(const server::HttpRequestParser::Limits& limits, const char* data, size_t size,
                              const std::vector<size_t>& cuts) {
    server::HttpRequestParser parser(limits);
    std::vector<std::string> out;
    size_t at = 0;
    size_t cut = 0;
    while (at < size) {
        size_t end = size;
        if (cut < cuts.size()) end = std::min(size, at + cuts[cut++]);
        while (at < end) {
            size_t used = parser.Feed(data + at, end - at);
            if (used > end - at) abort();
            at += used;
            if (parser.state() == server::HttpRequestParser::State::Complete) {
                server::HttpRequest r = parser.Take();
                std::string line = r.method + ' ' + r.target + ' ' + r.path + ' ' + std::to_string(r.minorVersion) +
                                   (r.keepAlive ? " keep" : " close");
                for (const auto& [name, value] : r.headers) line += '\n' + name + ':' + value;
                line += "\n\n" + r.body;
                out.push_back(std::move(line));
                continue;
            }
            if (parser.state() == server::HttpRequestParser::State::Failed) {
                out.push_back("failed " + std::to_string(parser.errorStatus()));
                return out;
            }
            // Not complete and not refused: the reader must have taken everything it was given.
            if (at != end) abort();
        }
    }
    out.push_back("state " + std::to_string(static_cast<int>(parser.state())));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    // The first bytes choose small limits, so that every limit is reached, and the cuts.
    server::HttpRequestParser::Limits limits;
    limits.maxRequestLineBytes = 16 + data[0] % 64;
    limits.maxHeaderLines = 1 + data[1] % 8;
    limits.maxHeaderBytes = 32 + data[1] * 2;
    limits.maxBodyBytes = data[2] % 128;
    const uint8_t seed = data[2];
    const char* bytes = reinterpret_cast<const char*>(data + 3);
    size -= 3;

    std::vector<size_t> cuts;
    uint32_t state = seed * 2654435761u + 1;
    for (size_t total = 0; total < size;) {
        state = state * 1103515245u + 12345u;
        size_t piece = 1 + (state >> 16) % 7;
        cuts.push_back(piece);
        total += piece;
    }
    if (Read(limits, bytes, size, {}) != Read(limits, bytes, size, cuts)) abort();
    return 0;
}
