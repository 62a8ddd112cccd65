// The envelope of every cloud-function reply: {"logicCode": int, "content": "<JSON text>", "message": text}.
//   std::optional<ResponseWrapper> r = ResponseWrapper::Parse(body);
//   if (r && r->logicCode == 200) Use(r->content);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ResponseWrapper {
    /// 200 and 304 success, 409 conflict, anything else failure.
    int32_t logicCode = 0;
    /// The function's payload, itself a JSON text.
    std::string content;
    /// The backend's explanation (for the log).
    std::string message;

    /// The envelope in `body`, or empty when `body` is not one: not a JSON object, `logicCode` missing or
    /// not a 32-bit integer, `content` or `message` present but not a text (absent ones read as empty).
    static std::optional<ResponseWrapper> Parse(std::string_view body);
};
