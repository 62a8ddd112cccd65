// Registration, the login token and the version check against the real backend on loopback.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "core/data/game_data.h"
#include "engine/platform/encrypted_store.h"
#include "engine/platform/http.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_config.h"
#include "services/cloud/cloud_control.h"
#include "services/cloud/cloud_function_client.h"
#include "services/cloud/cloud_function_urls.h"
#include "services/cloud/config_manager.h"
#include "tests/services/cloud/cloud_fixture.h"
#include "tests/support/log_recorder.h"

namespace {

using cloudtest::Envelope;
using cloudtest::Outcomes;
using cloudtest::Scripted;
using nlohmann::json;

// Drives the account, token and version services through their public calls, against the real
// backend or, where a test writes other URLs, the scripted server. Requests only advance while a
// test pumps, so each helper or test waits for its outcome before it checks anything.
class AccountTest : public cloudtest::CloudTest {
protected:
    /// CloudControl.Init on a fresh object; the outcome lands in `o`.
    void Login(Outcomes& o) {
        auto& cloud = engine::GameObject::Create("CloudControl").AddComponent<CloudControl>();
        // The callbacks write to the caller's `o`, so `o` must stay alive until an outcome has
        // arrived; the callers pump for that before they leave.
        cloud.Init([&o] { ++o.success; }, o.onFailure(), o.onTimeout());
    }
    // Looks at both layers, the HTTP requests in flight and the client's own count of open ones.
    // Tests wait for this besides the outcome, so that the counts they read next are not changed
    // by a request still under way.
    static bool Idle() { return engine::Http::inFlightCount() == 0 && CloudFunctionClient::openRequestCount() == 0; }

    /// Posts to a function through the client, as the game's callers do.
    Outcomes Call(const char* function, std::string body) {
        Outcomes o;
        auto task =
            CloudFunctionClient::PostCloudFunctionAsync(CloudFunctionUrls::GetFunctionUrl(function), std::move(body),
                                                        o.onSuccess(), o.onConflict(), o.onFailure(), o.onTimeout());
        // The outcome is returned only after the task has been waited for, so the caller reads
        // final counts. A wait that fails is recorded but does not stop the test.
        EXPECT_TRUE(Await(task));
        return o;
    }
    Outcomes Time() { return Call(CloudFunctionNames::F_GET_TIME, R"({"zone":"UTC"})"); }

    struct Version {
        int pass = 0, update = 0, error = 0;
        int total() const { return pass + update + error; }
    };
    // Returns how often each of the three answers came, so a caller can check both which one it
    // was and, through total(), that it was the only one.
    Version CheckVersion() {
        auto* config = ConfigManager::Instance();
        // An existing instance is reused, which lets a test call this in a loop; after a restart
        // without one, a new one is made.
        if (!config) config = &engine::GameObject::Create("Config").AddComponent<ConfigManager>();
        Version v;
        config->CheckLatestVersion([&] { ++v.pass; }, [&] { ++v.update; }, [&] { ++v.error; });
        // The lambdas hold `v` by reference, so the function may not return before an answer has
        // arrived.
        EXPECT_TRUE(Pump([&] { return v.total() > 0 && Idle(); }));
        return v;
    }
    std::string StoredToken() { return TokenManager::GetStoredToken(); }
};

TEST_F(AccountTest, AFirstRunRegistersGetsTheTimeAndPassesAndASecondRunSendsNothingForTheAccount) {
    server::FunctionOptions options;
    // A fixed clock makes the time answer exact, so the same 1700000000 can be expected in the
    // callback, in TimeManager and in the save.
    options.fixedTime = 1700000000;
    StartBackend(options);
    WriteSettings();
    Restart();  // the settings name the new port
    // The time answer writes loginTime into this account, so it must exist before the request. Its
    // udid starts out blank and has to stay so.
    GameData::userData = std::make_shared<UserSaveData>();
    GameData::userData->userAccount = std::make_shared<ServerAccountData>();
    testsupport::LogRecorder log;
    Outcomes login;
    Login(login);
    ASSERT_TRUE(Pump([&] { return login.total() > 0 && Idle(); }));
    EXPECT_EQ(login.success, 1);
    EXPECT_EQ(login.total(), 1);
    std::string udid = TokenManager::GetDeviceId();
    EXPECT_EQ(udid.size(), 32u);
    EXPECT_EQ(store_.AccountCount(), 1);

    // The time service's request goes through the client.
    int64_t serverTime = 0;
    // The value goes to the callback while the task's own result only says whether it worked; the
    // failure callback must not run at all.
    auto time = TimeManager::Instance()->GetNetTime([&](int64_t t) { serverTime = t; }, [] { ADD_FAILURE(); });
    ASSERT_TRUE(Await(time));
    EXPECT_TRUE(time.GetResult());
    EXPECT_EQ(serverTime, 1700000000);
    EXPECT_EQ(TimeManager::Instance()->loginTimespan, 1700000000);
    EXPECT_EQ(GameData::userData->userAccount->loginTime, 1700000000);
    EXPECT_TRUE(GameData::userData->userAccount->udid.value_or("").empty()) << "registration leaves the save alone";
    Version v = CheckVersion();
    EXPECT_EQ(v.pass, 1);
    EXPECT_EQ(v.total(), 1);
    // Registration, time and version check ran one after another, each finished before the next,
    // so the overlay opened and closed three times. Overlapping requests would have shared one.
    EXPECT_EQ(probe_->opened, 3);
    EXPECT_EQ(probe_->closed, 3);

    // Stands for the second start of the game: the stored device id survives it, while the probe's
    // counts begin again, as the 0 below shows against the 3 above.
    Restart();
    Outcomes again;
    Login(again);
    // Checked without pumping first, so success must be reported inside Login itself.
    EXPECT_EQ(again.success, 1) << "at once, with the stored id";
    EXPECT_TRUE(Idle()) << "nothing was sent";
    EXPECT_EQ(probe_->opened, 0);
    EXPECT_EQ(TokenManager::GetDeviceId(), udid);
    EXPECT_EQ(store_.AccountCount(), 1);
    // The recorder has been listening since before the first login, so this covers both runs: the
    // device id may not appear in a log message.
    for (const auto& e : log.entries()) EXPECT_EQ(e.message.find(udid), std::string::npos) << e.message;
    GameData::Reset();
}

TEST_F(AccountTest, AnExpiredTokenGivesOneFailureOneRefreshAndTheNewTokenIsStored) {
    server::FunctionOptions options;
    // With a lifetime of one second, a token fetched at second T is accepted at T and refused at
    // T+1. The test moves the clock itself, so it need not sleep.
    options.tokenTtl = 1;
    StartBackend(options);
    WriteSettings();
    Restart();  // the settings name the new port
    testsupport::LogRecorder log;

    Outcomes first;
    // Nothing has fetched a token yet, so the first one is requested directly. This is the first
    // of the two F_TOKEN calls counted below.
    auto refresh = tokens_->OnRefreshToken([&] { ++first.success; }, first.onFailure(), first.onTimeout());
    ASSERT_TRUE(Await(refresh));
    ASSERT_EQ(first.success, 1);
    std::string old = StoredToken();
    // An assertion that stops the test, because `old` is searched for in the log later and an
    // empty text would be found in every message.
    ASSERT_EQ(old.size(), 43u);
    EXPECT_EQ(Time().success, 1);

    tokenNow_ += 1;  // the token's second is over
    Outcomes late = Time();
    EXPECT_EQ(late.failure, 1) << "the rejected request only fails; it is not repeated";
    EXPECT_EQ(late.total(), 1);
    // The refresh starts on its own after the rejection, and the failed caller is not told about
    // it, so its end has to be waited for before the new token is read.
    ASSERT_TRUE(Pump([&] { return !tokens_->isRefreshing() && Idle(); }));
    std::string fresh = StoredToken();
    EXPECT_EQ(fresh.size(), 43u);
    EXPECT_NE(fresh, old);
    ASSERT_TRUE(Pump([&] { return BackendCalls("GET F_TOKEN") == 2; }));
    EXPECT_EQ(BackendCalls("GET F_TOKEN"), 2) << "the first token and exactly one refresh";
    EXPECT_EQ(Time().success, 1) << "the new token works";
    for (const auto& e : log.entries()) {
        EXPECT_EQ(e.message.find(old), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find(fresh), std::string::npos) << e.message;
    }
}

TEST_F(AccountTest, ARefreshTheBackendRejectsIsNotChainedAndDropsTheDeadToken) {
    // Every function on the scripted server; its token function turns every token down.
    std::map<std::string, std::string> urls;
    // Each name maps to a path of the same name, F_TOKEN to /F_TOKEN, so the requests can be told
    // apart by path afterwards.
    for (const char* name : CloudFunctionNames::kAll) urls[name] = ScriptedUrl(std::string("/") + name);
    WriteSettings(urls);
    Restart();
    // Status 401 together with the marker is what makes the client refresh its token. The token
    // function gives the same answer, so a refresh that reacted to its own rejection would go on
    // without end.
    Script("/F_TOKEN", {401, Envelope(401, "", kMarker)});
    Script("/F_GET_TIME", {401, Envelope(401, "", kMarker)});
    ASSERT_TRUE(TokenManager::Store().SetString(CloudConfig::Get().tokenKey, "dead-token"));

    // Two requests turned down together start one refresh.
    Outcomes a, b;
    // Both requests are started before anything is pumped, so both go out with the same dead token
    // and both rejections ask for a refresh.
    auto ta = CloudFunctionClient::PostCloudFunctionAsync(CloudFunctionUrls::GetFunctionUrl("F_GET_TIME"), "{}",
                                                          a.onSuccess(), a.onConflict(), a.onFailure(), a.onTimeout());
    auto tb = CloudFunctionClient::PostCloudFunctionAsync(CloudFunctionUrls::GetFunctionUrl("F_GET_TIME"), "{}",
                                                          b.onSuccess(), b.onConflict(), b.onFailure(), b.onTimeout());
    ASSERT_TRUE(Pump([&] { return ta.IsCompleted() && tb.IsCompleted() && !tokens_->isRefreshing() && Idle(); }));
    EXPECT_EQ(a.failure + b.failure, 2);
    int refreshes = 0;
    // The comparison adds 1 for each request to the token function and 0 for the others.
    for (const auto& r : Seen()) refreshes += r.path == "/F_TOKEN";
    EXPECT_EQ(refreshes, 1) << "the refresh's own rejection starts no other";
    EXPECT_EQ(StoredToken(), "") << "the token the backend no longer knows is dropped";

    // The next request goes out anonymous, and the backend's fresh token recovers the client.
    Script("/F_TOKEN", {200, Envelope(200, R"({"token":"fresh-token"})")});
    Script("/F_GET_TIME", {200, Envelope(200, R"({"timespan":7})")});
    EXPECT_EQ(Time().success, 1);
    EXPECT_EQ(Seen().back().get_header_value("Authorization").find("dead-token"), std::string::npos);
    Outcomes refreshed;
    // The anonymous request succeeded, and a success starts no refresh, so the new token has to be
    // asked for explicitly.
    auto again = tokens_->OnRefreshToken([&] { ++refreshed.success; }, refreshed.onFailure(), refreshed.onTimeout());
    ASSERT_TRUE(Await(again));
    EXPECT_EQ(refreshed.success, 1);
    EXPECT_EQ(StoredToken(), "fresh-token");
}

TEST_F(AccountTest, AForgedTokenIsRejectedThenReplacedAndTheBackendsRefusalsAreFailures) {
    // As long as a real token, 43 characters, so it is the backend not knowing it that counts and
    // not its length.
    ASSERT_TRUE(TokenManager::Store().SetString(CloudConfig::Get().tokenKey, std::string(43, 'F')));
    Outcomes forged = Time();
    EXPECT_EQ(forged.failure, 1);
    ASSERT_TRUE(Pump([&] { return !tokens_->isRefreshing() && Idle(); }));
    EXPECT_EQ(StoredToken(), "") << "the backend does not know it, so the refresh drops it";
    EXPECT_EQ(Time().success, 1) << "anonymous again";

    // A token bound to this device's account (it is sent with the registration) fetches that account only.
    Outcomes refreshed;
    auto refresh = tokens_->OnRefreshToken([&] { ++refreshed.success; }, refreshed.onFailure(), refreshed.onTimeout());
    ASSERT_TRUE(Await(refresh));
    Outcomes login;
    Login(login);
    ASSERT_TRUE(Pump([&] { return login.total() > 0 && Idle(); }));
    ASSERT_EQ(login.success, 1);
    // Everything but the device id stays the same between calls, so the two different results
    // below can only come from whose account is asked for.
    auto fetch = [&](const std::string& udid) {
        return Call(CloudFunctionNames::F_ACCOUNT, json{{"action", "fetch"},
                                                        {"platform", "desktop"},
                                                        {"openID", ""},
                                                        {"udid", udid},
                                                        {"persona", json::object()}}
                                                       .dump());
    };
    Outcomes own = fetch(TokenManager::GetDeviceId());
    EXPECT_EQ(own.success, 1);
    EXPECT_EQ(json::parse(own.content)["udid"], TokenManager::GetDeviceId());
    // Written straight into the backend's store, so the account exists and the refusal is not a
    // plain "not found".
    std::string other = store_.CreateAccount("desktop", "", 1, std::nullopt).account.udid;
    EXPECT_EQ(fetch(other).failure, 1) << "another account's";

    // A malformed body, an oversized body, no function at all, a function nothing serves.
    EXPECT_EQ(Call(CloudFunctionNames::F_ACCOUNT, "{\"action\":").failure, 1);
    EXPECT_EQ(Call(CloudFunctionNames::F_ACCOUNT, std::string(64 * 1024, ' ')).failure, 1);
    Outcomes none;
    // The address is built by hand because GetFunctionUrl throws for a name outside its table, and
    // the request would never be sent.
    auto task = CloudFunctionClient::PostCloudFunctionAsync(BackendUrl("/F_NOTHING"), "{}", none.onSuccess(),
                                                            none.onConflict(), none.onFailure(), none.onTimeout());
    ASSERT_TRUE(Await(task));
    EXPECT_EQ(none.failure, 1);
    EXPECT_EQ(Call(CloudFunctionNames::F_RANK, "{}").failure, 1) << "501";
    // A refresh here would mean that an ordinary refusal had been taken for an expired token, and
    // a valid token could be lost.
    EXPECT_FALSE(tokens_->isRefreshing()) << "none of these is a token rejection";
}

TEST_F(AccountTest, ARegistrationThatConflictsFailsOrTimesOutKeepsNoDeviceId) {
    std::map<std::string, std::string> urls{{"F_ACCOUNT", ScriptedUrl("/F_ACCOUNT")}};
    WriteSettings(urls);
    Restart();
    struct Case {
        const char* name;
        Scripted reply;
        int failure, timeout;
    };
    // The numbers are the expected failures and time-outs. Login has no conflict callback, so a
    // 409 has to end as a failure. The three replies with code 200 show that success also needs
    // content that parses and a udid that is a text: a missing one or the number 5 will not do.
    // The last row's `true` holds the reply back until Release.
    const Case cases[] = {
        {"conflict", {200, Envelope(409, "", "taken")}, 1, 0},
        {"failure", {200, Envelope(500, "", "down")}, 1, 0},
        {"no device id", {200, Envelope(200, R"({"userID":3})")}, 1, 0},
        {"not an account", {200, Envelope(200, R"({"udid":5})")}, 1, 0},
        {"content not JSON", {200, Envelope(200, "udid")}, 1, 0},
        {"time-out", {200, Envelope(200, R"({"udid":"x"})"), true}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script("/F_ACCOUNT", c.reply);
        Outcomes o;
        Login(o);
        ASSERT_TRUE(Pump([&] { return o.total() > 0 && Idle(); }));
        EXPECT_EQ(o.failure, c.failure);
        EXPECT_EQ(o.timeout, c.timeout);
        EXPECT_EQ(o.total(), 1);
        // Also a condition for the next case: with a stored id, Login would succeed at once and
        // the scripted reply would never be asked for.
        EXPECT_EQ(TokenManager::GetDeviceId(), "");
    }
    Release();
    auto seen = Seen();
    ASSERT_FALSE(seen.empty());
    // Compared as text, so the order of the members counts too. The absent udid shows that a first
    // registration names no device.
    EXPECT_EQ(seen[0].body, R"({"action":"register","platform":"desktop","openID":""})");
}

TEST_F(AccountTest, TheVersionCheckAnswersUpdateNeededAndANetworkErrorOnEveryFailure) {
    // Set below the backend's forced version: 0.0.9 against 0.1.0 is decided by the second number,
    // 0 being less than 1.
    engine::Application::SetIdentity("test.cloud", "0.0.9");
    Version old;
    size_t dialogsWhenTold = 0;
    // CheckVersion is not used here because the update callback has to note how many dialogs were
    // open at the moment it ran.
    engine::GameObject::Create("Config").AddComponent<ConfigManager>().CheckLatestVersion(
        [&] { ++old.pass; },
        [&] {
            ++old.update;
            dialogsWhenTold = probe_->dialogs.size();
        },
        [&] { ++old.error; });
    ASSERT_TRUE(Pump([&] { return old.total() > 0 && Idle(); }));
    EXPECT_EQ(old.update, 1) << "below the forced 0.1.0";
    EXPECT_EQ(old.total(), 1);
    EXPECT_THAT(probe_->dialogs, ::testing::ElementsAre(MessageManager::kUpdateDialog));
    EXPECT_EQ(dialogsWhenTold, 1u) << "the dialog is up before the caller hears of it";
    EXPECT_EQ(probe_->update, (std::pair<std::string, std::string>("0.0.9", "0.1.0")));
    EXPECT_EQ(probe_->closed, 1);

    std::map<std::string, std::string> urls{{"F_CONFIG", ScriptedUrl("/F_CONFIG")}};
    WriteSettings(urls);
    Restart();
    struct Case {
        const char* name;
        Scripted reply;
        int pass, update, error;
    };
    // The numbers are the expected passes, updates and errors. The check has no conflict answer,
    // so a 409 counts as an error, and so does an isUpdateNeeded that is the text "yes" instead of
    // a boolean.
    const Case cases[] = {
        {"pass", {200, Envelope(200, R"({"isUpdateNeeded":false,"version":"1","forcedVersion":"0"})")}, 1, 0, 0},
        {"update", {200, Envelope(200, R"({"isUpdateNeeded":true,"version":"1","forcedVersion":"2"})")}, 0, 1, 0},
        {"conflict", {200, Envelope(409, "")}, 0, 0, 1},
        {"failure", {500, ""}, 0, 0, 1},
        {"no version record", {200, Envelope(200, R"({"isUpdateNeeded":"yes"})")}, 0, 0, 1},
        {"time-out", {200, Envelope(200, "{}"), true}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script("/F_CONFIG", c.reply);
        // Earlier cases may have left dialogs in the list, so only the growth during this case is
        // compared: 1 for the update row and 0 for the others.
        size_t dialogs = probe_->dialogs.size();
        Version v = CheckVersion();
        EXPECT_EQ(probe_->dialogs.size() - dialogs, static_cast<size_t>(c.update)) << "a dialog only for an update";
        EXPECT_EQ(v.pass, c.pass);
        EXPECT_EQ(v.update, c.update);
        EXPECT_EQ(v.error, c.error);
    }
    Release();
    // Parsed before comparing, so the order of the members does not matter here, unlike in the
    // registration test. The platform is "desktop-sdl", not the "desktop" sent for accounts.
    EXPECT_EQ(json::parse(Seen().front().body),
              (json{{"action", "version"}, {"platform", "desktop-sdl"}, {"version", "0.0.9"}}));
}

}  // namespace
