// Fuzzes the backend's request handling: any path choice, authorization and body must be answered with an
// envelope and one of the statuses the functions give, never with an internal error.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "server/cloud_functions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static server::CloudStore store(":memory:");
    static server::CloudFunctions functions(store, [] {
        server::FunctionOptions o;
        o.tokenTtl = 2;
        return o;
    }());
    // A token the fuzzer can use: fresh from the token function.
    static std::string issued = [] {
        server::Reply r = functions.Handle({"GET", "/F_TOKEN", std::nullopt, ""});
        auto env = nlohmann::json::parse(r.body);
        return nlohmann::json::parse(env["content"].get<std::string>())["token"].get<std::string>();
    }();
    if (size < 1) return 0;
    const auto& names = server::CloudFunctions::FunctionNames();
    uint8_t pick = data[0];
    server::Request request;
    request.path = "/" + names[pick % names.size()];
    request.method = (pick & 0x10) ? "GET" : "POST";
    switch ((pick >> 5) & 3) {
        case 0:
            break;
        case 1:
            request.authorization = "Bearer ";
            break;
        case 2:
            request.authorization = "Bearer " + issued;
            break;
        case 3:
            request.authorization = "Bearer garbage";
            break;
    }
    request.body.assign(reinterpret_cast<const char*>(data + 1), size - 1);

    server::Reply reply = functions.Handle(request);
    switch (reply.httpStatus) {
        case 200:
        case 401:
        case 404:
        case 405:
        case 413:
            break;
        default:
            abort();  // 500: the storage failed on some input
    }
    auto env = nlohmann::json::parse(reply.body, nullptr, false);
    if (!env.is_object() || !env["logicCode"].is_number_integer() || !env["content"].is_string() ||
        !env["message"].is_string())
        abort();
    if (reply.logicCode == 200 && !env["content"].get<std::string>().empty() &&
        nlohmann::json::parse(env["content"].get<std::string>(), nullptr, false).is_discarded())
        abort();
    return 0;
}
