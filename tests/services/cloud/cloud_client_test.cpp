// The cloud-function client: one outcome per request, decided from the status and the envelope; the
// shared loading overlay; the headers; what it refuses to send.
#include <stdexcept>

#include "engine/platform/encrypted_store.h"
#include "engine/platform/http.h"
#include "services/cloud/cloud_config.h"
#include "services/cloud/cloud_function_client.h"
#include "services/cloud/cloud_function_urls.h"
#include "services/cloud/response_wrapper.h"
#include "tests/services/cloud/cloud_fixture.h"
#include "tests/support/log_recorder.h"

namespace {

using cloudtest::Envelope;
using cloudtest::Outcomes;
using cloudtest::Scripted;

// Sends requests to the scripted server, whose replies each test sets by path, and counts the
// callbacks in Outcomes and the overlay's openings and closings in the probe.
class CloudClientTest : public cloudtest::CloudTest {
protected:
    engine::Task<> Post(const std::string& path, Outcomes& o, std::string body = "{}") {
        return CloudFunctionClient::PostCloudFunctionAsync(ScriptedUrl(path), std::move(body), o.onSuccess(),
                                                           o.onConflict(), o.onFailure(), o.onTimeout());
    }
    // A GET has no conflict callback, which is why the same 409 ends differently for the two
    // methods in the table below.
    engine::Task<> Get(const std::string& path, Outcomes& o) {
        return CloudFunctionClient::GetCloudFunctionAsync(ScriptedUrl(path), o.onSuccess(), o.onFailure(),
                                                          o.onTimeout());
    }
};

TEST_F(CloudClientTest, EachReplyEndsInExactlyOneOutcomeAndClosesTheOverlayOnce) {
    struct Case {
        const char* name;
        bool post;
        Scripted reply;
        int success, conflict, failure;
    };
    const std::string content = R"({"timespan":5})";
    // The numbers are the expected successes, conflicts and failures, and each row adds up to one.
    // The HTTP status and the envelope's logicCode both count: a 500 status fails whatever its
    // body says, and a 200 status still fails with logicCode 500. Code 304 is a success for POST
    // only. 4294967496 is 2^32 + 200, so a reader that cut it to 32 bits would see 200 and report
    // a success.
    const Case cases[] = {
        {"POST 200", true, {200, Envelope(200, content)}, 1, 0, 0},
        {"POST 304", true, {200, Envelope(304, content)}, 1, 0, 0},
        {"GET 200", false, {200, Envelope(200, content)}, 1, 0, 0},
        {"GET 304", false, {200, Envelope(304, content)}, 0, 0, 1},
        {"POST 409", true, {200, Envelope(409, "", "taken")}, 0, 1, 0},
        {"GET 409", false, {200, Envelope(409, "", "taken")}, 0, 0, 1},
        {"POST logic 500", true, {200, Envelope(500, "", "broken")}, 0, 0, 1},
        {"HTTP 500", true, {500, Envelope(500, "", "broken")}, 0, 0, 1},
        {"HTTP 401 without the marker", true, {401, Envelope(401, "", "who are you")}, 0, 0, 1},
        {"empty body", true, {200, ""}, 0, 0, 1},
        {"not an object", true, {200, "[200]"}, 0, 0, 1},
        {"logicCode a text", true, {200, R"({"logicCode":"200","content":"{}"})"}, 0, 0, 1},
        {"content not a text", true, {200, R"({"logicCode":200,"content":{"a":1}})"}, 0, 0, 1},
        {"logicCode beyond 32 bits", true, {200, R"({"logicCode":4294967496,"content":"{}"})"}, 0, 0, 1},
        // Texts in the body decide nothing: a time-out word or the marker inside a failure stay a failure.
        {"marker in a 200 reply", true, {200, Envelope(500, "", std::string(kMarker) + " Request timeout")}, 0, 0, 1},
        {"marker in a 500 reply", true, {500, Envelope(500, "", kMarker)}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script("/f", c.reply);
        Outcomes o;
        // The probe counts over the whole test, so each case compares with the numbers from just
        // before its own request.
        int opened = probe_->opened, closed = probe_->closed;
        auto task = c.post ? Post("/f", o) : Get("/f", o);
        // Checked before any pumping, so the overlay must open within the call itself and not when
        // the reply comes.
        EXPECT_EQ(probe_->opened, opened + 1) << "the overlay opens as the request starts";
        ASSERT_TRUE(Await(task));
        EXPECT_EQ(o.success, c.success);
        EXPECT_EQ(o.conflict, c.conflict);
        EXPECT_EQ(o.failure, c.failure);
        EXPECT_EQ(o.timeout, 0);
        if (c.success) {
            EXPECT_EQ(o.content, content);
        }
        EXPECT_EQ(probe_->closed, closed + 1);
        EXPECT_FALSE(tokens_->isRefreshing()) << "no refresh without a 401 carrying the marker";
    }
    // No case may leave its request counted as open, since a leftover would keep the overlay up
    // for later requests.
    EXPECT_EQ(CloudFunctionClient::openRequestCount(), 0);
}

TEST_F(CloudClientTest, ASlowReplyTimesOutAndANobodyThereFails) {
    Script("/slow", {200, Envelope(200, "{}"), true});
    Outcomes slow;
    auto task = Post("/slow", slow);
    // The reply is held back, so only the client's own time-out can end the task, and it must do
    // so before this wait gives up.
    ASSERT_TRUE(Await(task, 5));
    EXPECT_EQ(slow.timeout, 1);
    EXPECT_EQ(slow.total(), 1);
    // Lets the held reply go now that the client has given up on it.
    Release();

    Outcomes refused;
    // A port where nobody listens refuses the connection, which has to be told apart from silence:
    // it ends as a failure, not as a time-out.
    auto closedPort =
        CloudFunctionClient::PostCloudFunctionAsync("http://127.0.0.1:1/F_GET_TIME", "{}", refused.onSuccess(),
                                                    refused.onConflict(), refused.onFailure(), refused.onTimeout());
    ASSERT_TRUE(Await(closedPort));
    EXPECT_EQ(refused.failure, 1);
    EXPECT_EQ(refused.total(), 1);
    EXPECT_EQ(probe_->opened, 2);
    EXPECT_EQ(probe_->closed, 2);
}

TEST_F(CloudClientTest, AThrowingCallbackIsLoggedAndIsStillTheOnlyOutcome) {
    // The envelope itself is valid and only its content is not JSON. The client passes content on
    // unparsed, so this is a success, and the trouble starts in the callback.
    Script("/f", {200, Envelope(200, "{not json")});
    testsupport::LogRecorder log;
    Outcomes o;
    auto task = CloudFunctionClient::PostCloudFunctionAsync(
        ScriptedUrl("/f"), "{}",
        [&](const std::string&) {
            ++o.success;
            throw std::runtime_error("cannot parse the content");
        },
        o.onConflict(), o.onFailure(), o.onTimeout());
    ASSERT_TRUE(Await(task));
    EXPECT_EQ(o.success, 1);
    // If the exception led to the failure path, the caller would hear two outcomes for one request
    // and the total would be 2.
    EXPECT_EQ(o.total(), 1) << "no failure follows the success";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot parse the content"));
    EXPECT_EQ(probe_->closed, 1);

    Script("/g", {500, ""});
    Outcomes g;
    // The same rule from the other side: a failure handler that throws must not be called again
    // for its own exception, and the task must still complete.
    auto second = CloudFunctionClient::GetCloudFunctionAsync(
        ScriptedUrl("/g"), g.onSuccess(),
        [&] {
            ++g.failure;
            throw std::logic_error("failure handler broke");
        },
        g.onTimeout());
    ASSERT_TRUE(Await(second));
    EXPECT_EQ(g.total(), 1);
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(probe_->closed, 2) << "the overlay still closes";
}

TEST_F(CloudClientTest, TheOverlayStaysOpenUntilTheLastRequestEnds) {
    Script("/slow", {200, Envelope(200, "{}"), true});
    Script("/fast", {200, Envelope(200, "{}")});
    Outcomes a, b;
    // Started first and held back, so it is still open when the fast request ends; the overlay
    // then depends on the count going from 2 to 1 and not on either request alone.
    auto slow = Get("/slow", a);
    auto fast = Get("/fast", b);
    ASSERT_TRUE(Pump([&] { return fast.IsCompleted(); }));
    EXPECT_EQ(probe_->opened, 1) << "one overlay for both";
    EXPECT_EQ(probe_->closed, 0) << "the first to finish leaves it open";
    EXPECT_EQ(CloudFunctionClient::openRequestCount(), 1);
    // The slow request ends only after this, which brings the count to 0 and closes the shared
    // overlay once.
    Release();
    ASSERT_TRUE(Await(slow));
    EXPECT_EQ(probe_->closed, 1);
    EXPECT_EQ(a.success + b.success, 2);
}

TEST_F(CloudClientTest, HeadersCarryThePrefixAndTheStoredTokenAndTheContentTypeOnPostOnly) {
    Script("/f", {200, Envelope(200, "{}")});
    Outcomes o;
    auto anonymous = Post("/f", o, R"({"zone":"UTC"})");
    ASSERT_TRUE(Await(anonymous));
    // Written between the two requests, so the second must read the store when it is sent; a token
    // remembered from the first would still be missing.
    ASSERT_TRUE(TokenManager::Store().SetString(CloudConfig::Get().tokenKey, "tok-123"));
    auto withToken = Get("/f", o);
    ASSERT_TRUE(Await(withToken));

    auto seen = Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, R"({"zone":"UTC"})");
    EXPECT_EQ(seen[0].get_header_value("Content-Type"), "application/json");
    EXPECT_TRUE(seen[0].has_header("Authorization"));
    // Searching backwards from position 0 can only match at the start, so this tests that the
    // header begins with the prefix.
    EXPECT_EQ(seen[0].get_header_value("Authorization").rfind("Bearer", 0), 0u) << "the prefix alone";
    // The argument is a set of characters, not a word, so a trailing blank is allowed; a token
    // such as "tok-123" would be caught at its first "t".
    EXPECT_EQ(seen[0].get_header_value("Authorization").find_first_not_of("Bearer "), std::string::npos);
    EXPECT_EQ(seen[1].method, "GET");
    EXPECT_FALSE(seen[1].has_header("Content-Type"));
    EXPECT_EQ(seen[1].get_header_value("Authorization"), "Bearer tok-123");
}

TEST_F(CloudClientTest, TheTokenNeverGoesOverPlainHttpToAnotherHost) {
    ASSERT_TRUE(TokenManager::Store().SetString(CloudConfig::Get().tokenKey, "tok-123"));
    testsupport::LogRecorder log;
    // Apart from plain foreign hosts, the list has a name that merely begins with 127 and so must
    // not pass for loopback, and an upper-case scheme with an IPv6 host, which must not slip past
    // the comparison.
    for (const char* url : {"http://192.0.2.7:8080/F_GET_TIME", "http://example.invalid/F_GET_TIME",
                            "http://127.evil.example/F_GET_TIME", "HTTP://[2001:db8::1]/F_GET_TIME"}) {
        SCOPED_TRACE(url);
        Outcomes o;
        auto task = CloudFunctionClient::PostCloudFunctionAsync(url, "{}", o.onSuccess(), o.onConflict(), o.onFailure(),
                                                                o.onTimeout());
        // Nothing has been pumped yet, so a task that is already complete was refused inside the
        // call.
        EXPECT_TRUE(task.IsCompleted()) << "refused before anything is sent";
        EXPECT_EQ(engine::Http::inFlightCount(), 0);
        EXPECT_EQ(o.failure, 1);
        EXPECT_EQ(o.total(), 1);
    }
    // Compared with each other and not with a number: whether or not a refused request shows the
    // overlay, it may not leave it open.
    EXPECT_EQ(probe_->opened, probe_->closed);
    for (const auto& e : log.entries()) EXPECT_EQ(e.message.find("tok-123"), std::string::npos) << e.message;

    // This machine, by any of its loopback names, is fine.
    Script("/f", {200, Envelope(200, "{}")});
    // The rule goes by host and not by scheme alone: plain HTTP with a token stored is still
    // allowed here.
    for (std::string host : {"127.0.0.1", "localhost"}) {
        Outcomes o;
        auto task = CloudFunctionClient::GetCloudFunctionAsync(
            "http://" + host + ":" + std::to_string(scriptedPort_) + "/f", o.onSuccess(), o.onFailure(), o.onTimeout());
        ASSERT_TRUE(Await(task));
        EXPECT_EQ(o.success, 1) << host;
    }
}

TEST_F(CloudClientTest, TheEndpointTableHoldsTheTenNamesExactly) {
    const auto& urls = CloudFunctionUrls::functionUrls();
    ASSERT_EQ(urls.size(), 10u);
    // F_TOKEN comes first although F_SERVER sorts before it, so the table is not sorted by name,
    // and code that walks it meets this order.
    EXPECT_EQ(urls.begin()->first, "F_TOKEN");
    EXPECT_EQ(CloudFunctionUrls::GetFunctionUrl("F_SERVER"), BackendUrl("/F_SERVER"));
    // The constant's identifier ends in ORFER while the endpoint it leads to ends in OFFER. The
    // lookup uses the constant's text, so the identifier written as a string is rejected below.
    EXPECT_EQ(CloudFunctionUrls::GetFunctionUrl(CloudFunctionNames::F_WECHAT_IOS_IAP_ORFER),
              BackendUrl("/F_WECHAT_IOS_IAP_OFFER"));
    // Names are matched by exact case, and an unknown one throws instead of giving an empty
    // address that would be requested.
    EXPECT_THROW(CloudFunctionUrls::GetFunctionUrl("f_token"), std::invalid_argument);
    EXPECT_THROW(CloudFunctionUrls::GetFunctionUrl("F_WECHAT_IOS_IAP_ORFER"), std::invalid_argument);
    // The switch is remembered, but the address of F_TOKEN is the same with it on.
    CloudFunctionUrls::SetCDNUsage(true);
    EXPECT_TRUE(CloudFunctionUrls::useCDN());
    EXPECT_EQ(CloudFunctionUrls::GetFunctionUrl("F_TOKEN"), BackendUrl("/F_TOKEN"));
}

TEST(ResponseWrapperTest, AbsentTextsReadEmptyAndMistypedOnesAreNoEnvelope) {
    // Only logicCode is required, and a negative one is valid; content that is absent reads as an
    // empty text, and a null is accepted as well.
    auto r = ResponseWrapper::Parse(R"({"logicCode":-3})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->logicCode, -3);
    EXPECT_EQ(r->content, "");
    EXPECT_TRUE(ResponseWrapper::Parse(R"({"logicCode":200,"content":null,"message":"m"})"));
    // Each text breaks one rule: no JSON object, no logicCode, a fraction or a boolean in its
    // place, a message that is a number, a code one below the smallest 32-bit value, and an object
    // that is never closed.
    for (const char* bad : {"", "null", "{}", R"({"logicCode":2.5})", R"({"logicCode":true})",
                            R"({"logicCode":200,"message":7})", R"({"logicCode":-2147483649})", "{\"logicCode\":200"})
        EXPECT_FALSE(ResponseWrapper::Parse(bad)) << bad;
}

}  // namespace
