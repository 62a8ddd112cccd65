// The cloud functions' rules, answered without a socket, and the store under them.
#include "server/cloud_functions.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using server::CloudFunctions;
using server::CloudStore;

// A reply taken apart: status is the HTTP status, logic the envelope's logicCode, and content the
// JSON parsed out of the envelope's content string. content stays null when that string is empty.
struct Answer {
    int status = 0;
    int logic = 0;
    json content;
    std::string message;
};

// Calls the functions directly on a database in memory, new for each test. The members' order
// matters: store_ has to exist before functions_, which is built on it.
class CloudFunctionsTest : public ::testing::Test {
protected:
    CloudFunctionsTest() : store_(":memory:"), functions_(store_, Options()) {}

    // The time the functions report is pinned by fixedTime, while token ages follow now_. The
    // lambda reads now_ at each call, so a test moves the token clock by assigning to it.
    server::FunctionOptions Options() {
        server::FunctionOptions o;
        o.tokenTtl = 60;
        o.forcedVersion = "1.2.0";
        o.fixedTime = 1700000000;
        o.tokenClock = [this] { return now_; };
        return o;
    }

    // A nullopt `auth` means no Authorization header at all, which is a different input from an
    // empty one; the anonymous test covers both.
    Answer Call(const std::string& method, const std::string& path, std::optional<std::string> auth,
                const std::string& body = "") {
        server::Reply r = functions_.Handle({method, path, std::move(auth), body});
        Answer a;
        a.status = r.httpStatus;
        json env = json::parse(r.body);
        a.logic = env.at("logicCode").get<int>();
        a.message = env.at("message").get<std::string>();
        // content is a string that itself holds JSON, hence the second parse. A missing field or a
        // content that is no string throws and so fails the test.
        const auto& content = env.at("content").get_ref<const std::string&>();
        if (!content.empty()) a.content = json::parse(content);
        return a;
    }
    static std::string Bearer(const std::string& token) { return "Bearer " + token; }
    // The default header carries an empty token and asks for a first one; passing the header of an
    // existing token asks for a swap.
    std::string NewToken(std::optional<std::string> auth = std::string("Bearer ")) {
        Answer a = Call("GET", "/F_TOKEN", auth);
        EXPECT_EQ(a.logic, 200);
        return a.content.value("token", "");
    }
    // With an empty openID this can be repeated and makes a new account each time; a given openID
    // can be registered once.
    Answer Register(std::optional<std::string> auth, const std::string& openID = "") {
        return Call("POST", "/F_ACCOUNT", std::move(auth),
                    json{{"action", "register"}, {"platform", "desktop"}, {"openID", openID}}.dump());
    }
    Answer Fetch(std::optional<std::string> auth, const std::string& udid) {
        return Call("POST", "/F_ACCOUNT", std::move(auth),
                    json{{"action", "fetch"},
                         {"platform", "desktop"},
                         {"openID", ""},
                         {"udid", udid},
                         {"persona", json::object()}}
                        .dump());
    }

    int64_t now_ = 1000;
    CloudStore store_;
    CloudFunctions functions_;
};

// Four ways of having no token, all treated alike: no header, the scheme with and without its
// space, and an empty header.
TEST_F(CloudFunctionsTest, AnonymousCallersReachRegistrationTimeConfigurationAndTokenOnly) {
    for (std::optional<std::string> auth : {std::optional<std::string>{}, std::optional<std::string>("Bearer "),
                                            std::optional<std::string>("Bearer"), std::optional<std::string>("")}) {
        SCOPED_TRACE(auth ? "'" + *auth + "'" : "no header");
        Answer reg = Register(auth);
        EXPECT_EQ(reg.logic, 200);
        EXPECT_EQ(reg.content["udid"].get<std::string>().size(), 32u);
        EXPECT_EQ(reg.content["registerTime"], 1700000000);
        EXPECT_EQ(reg.content["persona"], json::object());
        // The inner parentheses keep the preprocessor from splitting the macro's arguments at the
        // comma inside the braces.
        EXPECT_EQ(Call("POST", "/F_GET_TIME", auth, R"({"zone":"UTC"})").content, (json{{"timespan", 1700000000}}));
        EXPECT_EQ(Call("POST", "/F_CONFIG", auth, R"({"action":"version","platform":"p","version":"1.2"})").logic, 200);
        EXPECT_EQ(NewToken(auth).size(), 43u);
        // A 403 and not a 401: without a token there is nothing to reject, but fetching an account
        // needs one.
        EXPECT_EQ(Fetch(auth, reg.content["udid"]).logic, 403);
    }
    // One registration per header form. Their openID is empty each time, so they do not collide.
    EXPECT_EQ(store_.AccountCount(), 4);
}

TEST_F(CloudFunctionsTest, AnUnknownOrMisframedTokenIsRejectedWithTheMarkerEverywhere) {
    // 43 characters is the length of a real token, so the length gives no ground for refusing this
    // one.
    const std::string forged = Bearer(std::string(43, 'A'));
    for (std::optional<std::string> auth : {std::optional<std::string>(forged), std::optional<std::string>("Basic abc"),
                                            std::optional<std::string>(Bearer(std::string(300, 'x')))}) {
        SCOPED_TRACE(*auth);
        // These include the functions open to anonymous callers: a bad token is refused there too,
        // not taken for a missing one.
        for (auto [method, path] : {std::pair{"GET", "/F_TOKEN"}, std::pair{"POST", "/F_GET_TIME"},
                                    std::pair{"POST", "/F_CONFIG"}, std::pair{"POST", "/F_ACCOUNT"}}) {
            // The body suits F_GET_TIME and no other function here, so a 401 everywhere shows that
            // the token is judged before the body.
            Answer a = Call(method, path, auth, R"({"zone":"UTC"})");
            EXPECT_EQ(a.status, 401) << path;
            EXPECT_EQ(a.message, "token expired or invalid") << path;
        }
    }
    EXPECT_EQ(store_.AccountCount(), 0);
}

TEST_F(CloudFunctionsTest, AnExpiredTokenOnlyRefreshesAndTheRefreshRevokesIt) {
    std::string token = NewToken();
    EXPECT_EQ(Call("POST", "/F_GET_TIME", Bearer(token), "{}").logic, 200);
    // Issued at 1000 with a lifetime of 60, the token is already expired at 1060: the boundary
    // second no longer counts.
    now_ += 60;  // the lifetime is over
    Answer late = Call("POST", "/F_GET_TIME", Bearer(token), "{}");
    EXPECT_EQ(late.status, 401);
    EXPECT_EQ(late.message, "token expired or invalid");

    // The expired token is still good for one thing, the swap at F_TOKEN.
    std::string fresh = NewToken(Bearer(token));
    EXPECT_NE(fresh, token);
    EXPECT_EQ(Call("POST", "/F_GET_TIME", Bearer(fresh), "{}").logic, 200);
    // Once swapped, the old token cannot be swapped again, although an expired one that was not
    // yet swapped could be.
    EXPECT_EQ(Call("GET", "/F_TOKEN", Bearer(token)).status, 401) << "the old token is revoked";
    EXPECT_EQ(Call("POST", "/F_GET_TIME", Bearer(token), "{}").status, 401);
}

TEST_F(CloudFunctionsTest, AnAccountIsFetchedOnlyWithTheTokenBoundToIt) {
    std::string mine = NewToken();
    Answer me = Register(Bearer(mine));
    ASSERT_EQ(me.logic, 200);
    std::string theirs = NewToken();
    Answer them = Register(Bearer(theirs));
    // Not followed by a registration, so this token is bound to no account.
    std::string loose = NewToken();

    Answer own = Fetch(Bearer(mine), me.content["udid"]);
    EXPECT_EQ(own.logic, 200);
    EXPECT_EQ(own.content["userID"], me.content["userID"]);
    EXPECT_EQ(Fetch(Bearer(mine), them.content["udid"]).logic, 403) << "another account";
    EXPECT_EQ(Fetch(Bearer(loose), me.content["udid"]).logic, 403) << "a token of no account";
    // A device id that does not exist gets the same 403 as one of another account, so the answer
    // does not tell which ids are in use.
    EXPECT_EQ(Fetch(Bearer(mine), std::string(32, '0')).logic, 403) << "an unknown device answers the same";

    // The binding moves with the rotation.
    std::string rotated = NewToken(Bearer(mine));
    EXPECT_EQ(Fetch(Bearer(rotated), me.content["udid"]).logic, 200);

    // The rotated token took over the account of the old one, so registering with it would give
    // one token two accounts.
    EXPECT_EQ(Register(Bearer(rotated)).logic, 409) << "the token already has an account";
    EXPECT_EQ(Register(std::nullopt, "player-1").logic, 200);
    EXPECT_EQ(Register(std::nullopt, "player-1").logic, 409) << "that login already has an account";
    // `me`, `them` and the first player-1; the two refused registrations left no row.
    EXPECT_EQ(store_.AccountCount(), 3);
}

// Two kinds of refusal. Faults in the body and functions answered with 501 come as HTTP 200 with
// the code in the envelope; a wrong path, a wrong method or an oversized body sets the HTTP status
// as well.
TEST_F(CloudFunctionsTest, BadRequestsGetTheirOwnCodes) {
    struct Case {
        const char* method;
        const char* path;
        std::string body;
        int status, logic;
    };
    // Paths are matched whole and by case: /f_token and /F_TOKEN/x are unknown. The 17 KiB body is
    // refused with 413 for its size, not with 400 for holding no JSON.
    const Case cases[] = {
        {"POST", "/F_ACCOUNT", "{not json", 200, 400},
        {"POST", "/F_ACCOUNT", "[1,2]", 200, 400},
        {"POST", "/F_ACCOUNT", R"({"action":"delete","platform":"p"})", 200, 400},
        {"POST", "/F_ACCOUNT", R"({"action":"register","platform":7})", 200, 400},
        {"POST", "/F_ACCOUNT", R"({"action":"register","platform":"p","openID":null})", 200, 400},
        {"POST", "/F_ACCOUNT", R"({"action":"fetch","platform":"p"})", 200, 400},
        {"POST", "/F_CONFIG", R"({"action":"other","platform":"p","version":"1"})", 200, 400},
        {"POST", "/F_CONFIG", R"({"action":"version","platform":"p","version":"1.x"})", 200, 400},
        {"POST", "/F_CONFIG", R"({"action":"version","platform":"p"})", 200, 400},
        {"POST", "/F_GET_TIME", R"({"zone":5})", 200, 400},
        {"POST", "/F_GET_TIME", "", 200, 400},
        {"POST", "/F_GET_TIME", std::string(17 * 1024, ' '), 413, 413},
        {"GET", "/F_ACCOUNT", "", 405, 405},
        {"POST", "/F_TOKEN", "", 405, 405},
        {"GET", "/F_NOTHING", "", 404, 404},
        {"GET", "/f_token", "", 404, 404},
        {"GET", "/", "", 404, 404},
        {"GET", "/F_TOKEN/x", "", 404, 404},
        {"POST", "/F_SERVER", "{}", 200, 501},
        {"GET", "/F_PROGRESS_SYNC", "", 200, 501},
        {"POST", "/F_RANK", "", 200, 501},
        {"POST", "/F_WECHAT_GET_OPEN_ID", "", 200, 501},
        {"POST", "/F_WECHAT_IOS_IAP_OFFER", "", 200, 501},
        {"POST", "/F_WECHAT_TEXT_INSPECT", "", 200, 501},
    };
    for (const Case& c : cases) {
        // Sent without a header, so none of these can end in a 401 that would hide the code under
        // test.
        Answer a = Call(c.method, c.path, std::nullopt, c.body);
        // Cut to 60 characters so that the 17 KiB body does not flood the message.
        EXPECT_EQ(a.status, c.status) << c.method << " " << c.path << " " << c.body.substr(0, 60);
        EXPECT_EQ(a.logic, c.logic) << c.method << " " << c.path << " " << c.body.substr(0, 60);
    }
    EXPECT_EQ(store_.AccountCount(), 0);
}

TEST_F(CloudFunctionsTest, TheVersionCheckComparesNumbersPartByPart) {
    struct Case {
        const char* version;
        bool update;
    };
    for (Case c : {Case{"1.1.9", true}, Case{"1.2", false}, Case{"1.2.0.0", false}, Case{"1.10", false},
                   Case{"0.99.99", true}, Case{"2", false}}) {
        Answer a = Call("POST", "/F_CONFIG", std::nullopt,
                        json{{"action", "version"}, {"platform", "desktop-sdl"}, {"version", c.version}}.dump());
        ASSERT_EQ(a.logic, 200) << c.version;
        EXPECT_EQ(a.content["isUpdateNeeded"], c.update) << c.version;
        EXPECT_EQ(a.content["version"], c.version);
        EXPECT_EQ(a.content["forcedVersion"], "1.2.0");
        EXPECT_EQ(a.content["platform"], "desktop-sdl");
    }
    // The result is the sign of the comparison wrapped so that 0, meaning equal, still differs
    // from the empty result a malformed version gives.
    EXPECT_EQ(server::CompareVersions("1.0", "1"), 0);
    EXPECT_EQ(server::CompareVersions("3.0.1", "3"), 1);
    // Besides stray characters and empty parts, a part of ten digits and a version of nine parts
    // are refused.
    for (const char* bad : {"", "1.", ".1", "1..2", "a", "1.2-beta", "1234567890", "1.1.1.1.1.1.1.1.1", " 1"})
        EXPECT_FALSE(server::CompareVersions(bad, "1")) << "'" << bad << "'";
}

// A database on disk, for what a store in memory cannot show: reopening, other connections to the
// same file, and files it must refuse.
class CloudStoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("cloud-store-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "cloud.sqlite").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
    std::string path_;
};

// The first store is closed by its scope, so what the second one finds can come from the file
// alone.
TEST_F(CloudStoreFileTest, AccountsAndTokensOutliveTheServerAndOnlyTheirHashIsStored) {
    std::string token = server::NewToken();
    std::string udid;
    {
        CloudStore store(path_);
        // The token goes in bound to no account; CreateAccount then ties it to the new one, which
        // the userID of the record read back below confirms.
        store.InsertToken(server::HashToken(token), std::nullopt, 5000);
        auto created = store.CreateAccount("desktop", "", 100, server::HashToken(token));
        ASSERT_EQ(created.outcome, CloudStore::Created::Outcome::Created);
        udid = created.account.udid;
        EXPECT_EQ(store.schemaVersion(), server::kSchemaVersion);
    }
    CloudStore again(path_);
    auto found = again.FindAccountByUdid(udid);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->registerTime, 100);
    auto record = again.FindToken(server::HashToken(token));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->userID, found->userID);

    SQLite::Database raw(path_, SQLite::OPEN_READONLY);
    // WAL mode is recorded in the database file, so this separate connection sees what the store
    // has set.
    EXPECT_EQ(raw.execAndGet("PRAGMA journal_mode").getString(), "wal");
    SQLite::Statement q(raw, "SELECT COUNT(*) FROM tokens WHERE hash = ?1");
    // Searches the hash column for the token's own text. A store that kept tokens unhashed would
    // be found out by a count of 1.
    q.bind(1, token);
    ASSERT_TRUE(q.executeStep());
    EXPECT_EQ(q.getColumn(0).getInt(), 0) << "the token itself is not in the file";
}

// 12 threads of 60 rounds make 720 registrations on one store, with token swaps and lookups in
// between.
TEST_F(CloudStoreFileTest, ConcurrentRegistrationsRotationsAndLookupsNeverFail) {
    CloudStore store(path_);
    CloudFunctions functions(store, server::FunctionOptions{});
    std::atomic<int> failures{0}, registered{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 12; ++t) {
        threads.emplace_back([&] {
            // Empty in the first round, which asks for a new token; from then on each round swaps
            // the token of the round before.
            std::string token;
            for (int i = 0; i < 60; ++i) {
                std::string auth = "Bearer " + token;
                auto check = [&](const server::Reply& r) {
                    // A failed call is counted and yields an empty object, so value() and
                    // contains() below still work and the thread goes on instead of throwing.
                    if (r.logicCode != 200) ++failures;
                    return r.logicCode == 200 ? json::parse(json::parse(r.body)["content"].get<std::string>())
                                              : json::object();
                };
                json t2 = check(functions.Handle({"GET", "/F_TOKEN", auth, ""}));
                token = t2.value("token", "");
                check(functions.Handle({"POST", "/F_GET_TIME", "Bearer " + token, "{}"}));
                // Registers without a header and with an empty openID, so neither a token's
                // account nor a login can cause a rightful 409.
                if (check(functions.Handle({"POST", "/F_ACCOUNT", std::nullopt,
                                            R"({"action":"register","platform":"p","openID":""})"}))
                        .contains("udid"))
                    ++registered;
            }
        });
    }
    // The counters are read after the join, when no thread can still change them or use the store.
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    // Each registration that was reported as done has exactly one row: none lost, none written
    // twice.
    EXPECT_EQ(store.AccountCount(), registered.load());
}

TEST_F(CloudStoreFileTest, AFileOfANewerSchemaOrNoDatabaseIsRefused) {
    {
        SQLite::Database raw(path_, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        raw.exec("PRAGMA user_version = 99");
    }
    // The braces are needed: with parentheses the statement would declare a variable named path_
    // instead of opening the file.
    EXPECT_THROW(CloudStore{path_}, std::runtime_error);
    std::string garbage = (dir_ / "garbage.sqlite").string();
    FILE* f = fopen(garbage.c_str(), "w");
    fputs("this is not a database, only some text that is long enough to look like a header......", f);
    fclose(f);
    EXPECT_THROW(CloudStore{garbage}, std::runtime_error);
    EXPECT_THROW(CloudStore{dir_.string()}, std::runtime_error) << "a folder";
}

}  // namespace
