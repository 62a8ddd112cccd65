// The debug panel's account tools against a scripted backend: the token refresh puts no token on the screen
// or in the log; the account fetch asks for the player's own device id and logs no reply; without a device
// id it sends nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/locale/localization.h"
#include "debug/debugger_tools.h"
#include "engine/platform/http.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/cloud/cloud_function_client.h"
#include "services/cloud/cloud_function_names.h"
#include "services/cloud/token_manager.h"
#include "tests/services/cloud/cloud_fixture.h"
#include "tests/support/log_recorder.h"

namespace {

using cloudtest::Envelope;

// Runs the account tools against canned replies by queueing a reply, triggering the tool and
// pumping until nothing is open. SetUp maps each cloud function name to a scripted URL with that
// name as its path, so a reply queued under "/F_TOKEN" answers that function alone. Seen() then
// holds the requests that went out, and a log recorder made before the trigger holds what the tool
// wrote.
class DebugAccountTest : public cloudtest::CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        std::map<std::string, std::string> urls;
        for (const char* name : CloudFunctionNames::kAll) urls[name] = ScriptedUrl(std::string("/") + name);
        WriteSettings(urls);
        Restart();
    }
    // Both counts must be zero, so a wait on this ends only when neither the HTTP layer nor the
    // cloud client has work open.
    static bool Idle() { return engine::Http::inFlightCount() == 0 && CloudFunctionClient::openRequestCount() == 0; }
};

TEST_F(DebugAccountTest, ATokenRefreshShowsThatATokenIsStoredNeverTheToken) {
    const std::string secret = "debug-secret-token-0123456789";
    Script("/F_TOKEN", {200, Envelope(200, nlohmann::json{{"token", secret}}.dump())});
    testsupport::LogRecorder log;
    engine::GameObject& go = engine::GameObject::CreateUI("Generic");
    auto& generic = go.AddComponent<DebuggerGeneric>();
    generic.textToken = &engine::GameObject::CreateUI("Token", &go.transform()).AddComponent<engine::Text>();
    generic.OnGetJWEToken();
    ASSERT_TRUE(Pump([&] { return TokenManager::GetStoredToken() == secret && Idle(); }));
    // The label must show the stored notice, so the search for the token below does not pass
    // merely because nothing was written.
    EXPECT_EQ(generic.textToken->text(), Localization::Get(DebuggerGeneric::kTokenStoredKey));
    EXPECT_EQ(generic.textToken->text().find(secret), std::string::npos);
    for (const auto& e : log.entries()) EXPECT_EQ(e.message.find(secret), std::string::npos) << e.message;
}

TEST_F(DebugAccountTest, TheAccountFetchUsesThePlayersOwnDeviceIdAndLogsNoReply) {
    auto& account = engine::GameObject::Create("Account").AddComponent<DebuggerServerAccount>();
    // No account on this device yet: nothing goes out.
    account.OnFetchAccount();
    ASSERT_TRUE(Pump([&] { return Idle(); }));
    EXPECT_TRUE(Seen().empty());

    const std::string udid = "device-of-this-player";
    ASSERT_TRUE(TokenManager::SetDeviceId(udid));
    const std::string reply = R"({"userID":"private-user-42"})";
    Script("/F_ACCOUNT", {200, Envelope(200, reply)});
    testsupport::LogRecorder log;
    account.OnFetchAccount();
    // Idle() alone could hold before the request has gone out, so the wait also asks for a seen
    // request.
    ASSERT_TRUE(Pump([&] { return !Seen().empty() && Idle(); }));
    ASSERT_EQ(Seen().size(), 1u);
    auto body = nlohmann::json::parse(Seen()[0].body);
    EXPECT_EQ(body["udid"], udid);
    EXPECT_EQ(body["action"], DebuggerServerAccount::kFetchAction);
    // This line proves the recorder caught the fetch, which gives the absence checks below their
    // meaning.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "debug account fetch: reply of"));
    for (const auto& e : log.entries()) {
        EXPECT_EQ(e.message.find("private-user-42"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find(udid), std::string::npos) << e.message;
    }
}

}  // namespace
