// The backend over loopback HTTP: what the library itself refuses, and what the request log holds.
#include "server/cloud_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

using nlohmann::json;

class CloudServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_ =
            std::make_unique<server::CloudServer>(store_, server::FunctionOptions{}, [this](const std::string& l) {
                std::lock_guard lock(mutex_);
                lines_.push_back(l);
            });
        port_ = server_->Start(0);
        ASSERT_GT(port_, 0);
    }
    // The server's threads write to lines_: they end before it goes.
    void TearDown() override { server_.reset(); }
    httplib::Client Client() {
        httplib::Client c("127.0.0.1", port_);
        c.set_read_timeout(5, 0);
        return c;
    }
    std::vector<std::string> Lines() {
        server_->Stop();  // every line is written once the requests are done
        std::lock_guard lock(mutex_);
        return lines_;
    }

    server::CloudStore store_{":memory:"};
    std::unique_ptr<server::CloudServer> server_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

TEST_F(CloudServerTest, OversizedBodiesUnknownPathsAndWrongMethodsGetEnvelopes) {
    auto c = Client();
    auto big = c.Post("/F_ACCOUNT", std::string(1 << 20, '{'), "application/json");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    EXPECT_EQ(json::parse(big->body)["logicCode"], 413);

    auto none = c.Get("/F_NOTHING?x=1");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 404);
    EXPECT_EQ(json::parse(none->body)["message"], "no such function");

    auto wrong = c.Get("/F_ACCOUNT");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 405);
    EXPECT_EQ(wrong->get_header_value("Allow"), "POST");
    EXPECT_EQ(store_.AccountCount(), 0);
}

TEST_F(CloudServerTest, TheRequestLogHasOneLinePerRequestWithoutTokensDeviceIdsOrBodies) {
    auto c = Client();
    auto token = c.Get("/F_TOKEN", {{"Authorization", "Bearer "}});
    ASSERT_TRUE(token);
    std::string t = json::parse(json::parse(token->body)["content"].get<std::string>())["token"];
    auto reg = c.Post("/F_ACCOUNT", {{"Authorization", "Bearer " + t}},
                      R"({"action":"register","platform":"desktop","openID":"secret-login"})", "application/json");
    ASSERT_TRUE(reg);
    std::string udid = json::parse(json::parse(reg->body)["content"].get<std::string>())["udid"];
    auto rejected =
        c.Post("/F_GET_TIME", {{"Authorization", "Bearer forged-token-text"}}, R"({"zone":"UTC"})", "application/json");
    ASSERT_TRUE(rejected);
    EXPECT_EQ(rejected->status, 401);
    auto odd = c.Get("/udid-" + udid);
    ASSERT_TRUE(odd);

    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    // A line is written once its reply has gone out, on the worker that served it, so two requests in a
    // row may log in either order.
    for (const char* expected :
         {"GET F_TOKEN 200 logic=200", "POST F_ACCOUNT 200 logic=200", "POST F_GET_TIME 401 logic=401",
          "GET - 404 logic=404"}) {
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(expected) != std::string::npos; }),
                  1)
            << expected;
    }
    for (const std::string& l : lines)
        for (const std::string& secret :
             {t, udid, std::string("secret-login"), std::string("forged-token"), std::string("desktop")})
            EXPECT_EQ(l.find(secret), std::string::npos) << l;
}

}  // namespace
