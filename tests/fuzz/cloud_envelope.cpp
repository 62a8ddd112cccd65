// Fuzzes the reading of cloud-function replies: any body must give an envelope or none without a crash,
// and any content must give the payload records or none.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/cloud/cloud_records.h"
#include "services/cloud/response_wrapper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string body(reinterpret_cast<const char*>(data), size);
    if (auto envelope = ResponseWrapper::Parse(body)) {
        (void)TokenData::Parse(envelope->content);
        (void)VersionCheckData::Parse(envelope->content);
    }
    // The body itself as a payload too, for the cases the envelope rarely lets through.
    if (auto token = TokenData::Parse(body)) {
        if (token->token.empty() || token->token.size() > 512) abort();
        for (unsigned char c : token->token)
            if (c <= 0x20 || c >= 0x7f) abort();  // it goes into a header
    }
    (void)VersionCheckData::Parse(body);
    return 0;
}
