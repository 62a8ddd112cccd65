/*
 * Adapts the callback-style cloud-function post to the awaitable reply the time service expects:
 * each of the four callbacks writes its outcome into one local reply, which is returned once the
 * post completes.
 */
#include "services/cloud/server_time_link.h"

#include "meta/time/time_manager.h"
#include "services/cloud/cloud_function_client.h"
#include "services/cloud/cloud_function_urls.h"

namespace {

engine::Task<TimeManager::NetReply> RequestServerTime(std::string functionName, std::string jsonBody) {
    TimeManager::NetReply reply;
    // A name missing from the endpoint table is the table's error, raised to the time service.
    std::string url = CloudFunctionUrls::GetFunctionUrl(functionName);
    // The callbacks hold the reply by reference, which works because it lives in the coroutine
    // frame across this await.
    co_await CloudFunctionClient::PostCloudFunctionAsync(
        std::move(url), std::move(jsonBody),
        [&](const std::string& content) {
            reply.outcome = TimeManager::NetOutcome::Success;
            reply.body = content;
        },
        [&] { reply.outcome = TimeManager::NetOutcome::Conflict; },
        [&] { reply.outcome = TimeManager::NetOutcome::Failure; },
        [&] { reply.outcome = TimeManager::NetOutcome::Timeout; });
    co_return reply;
}

}  // namespace

void LinkServerTime() { TimeManager::SetServerTimeRequester(&RequestServerTime); }
