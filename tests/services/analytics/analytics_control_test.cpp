// The game's analytics: the parameter sets, in their order and with their value forms; the save's
// counters that the events change (and those they leave); the first-game registration; the SDK step's
// callback, which never runs at once.
#include "services/analytics/analytics_control.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/game_data.h"
#include "engine/core/game_object.h"
#include "engine/task/task.h"
#include "services/analytics/analytics_event_names.h"
#include "services/analytics/sdk_control.h"
#include "tests/support/harness.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the analytics component against a filled save and records each event as one string: its
// name, a space and its parameter set as JSON. A single text comparison therefore covers the
// names, the order of the members and whether a value is a number or a text.
class AnalyticsControlTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto save = std::make_shared<UserSaveData>();
        save->userProgress = std::make_shared<UserProgress>();
        save->userAccount = std::make_shared<ServerAccountData>();
        save->userAnalytics = std::make_shared<UserAnalyticsData>();
        save->userTag = std::make_shared<UserTag>();
        // These values differ from what a missing save gives, so a field left out of the login set
        // shows: with them LOGIN carries 42, 2 for AD and 1 for IAP, without a save 0, 0 and 0.
        save->userAccount->userID = 42;
        save->userTag->userAcquisition = UserAcquisitionType::AD;
        save->userTag->installSource = "store";
        save->userTag->aeoType = AeoType::IAP;
        save->userTag->isPayUser = true;
        GameData::userData = save;
        AnalyticsControl::SetObserver([this](const std::string& name, const AnalyticsDict& set) {
            events.push_back(name + " " + AnalyticsValue(set).DefaultText());
        });
        analytics = &engine::GameObject::Create("SDK").AddComponent<AnalyticsControl>();
    }
    // The save is static state, so it is dropped here rather than left for the next test.
    void TearDown() override {
        GameData::userData.reset();
        EngineTest::TearDown();
    }
    // Dereferences the save unchecked, so it must not be called once a test has reset
    // GameData::userData.
    UserAnalyticsData& counters() { return *GameData::userData->userAnalytics; }
    AnalyticsControl* analytics = nullptr;
    std::vector<std::string> events;
};

TEST_F(AnalyticsControlTest, EachOperationBuildsItsSetInOrder) {
    analytics->OnLogin();
    analytics->OnLogUserAttributionStep(UserAttributionStep::AttributionInfoNotExist);
    analytics->OnRequestAds(AdType::Patrol);
    // The unit id is accepted but is not part of the expected set.
    analytics->OnLogAdShow(AdType::ShopDaily, "stub", "unit-1");
    analytics->OnLogAdCompleted(AdType::ShopDaily, "stub", 0.5f);
    analytics->OnLogInterstitialRevenue("stub", 0.25f);
    // As a double, 1.99f is about 1.99000001, so the expected 1.99 needs the float's short form.
    // The receipt and the signature must not appear in the set.
    analytics->OnLogIAPSucceed("piggy_bank", 1.99f, "receipt", "signature");
    // Level numbers are written as texts, 12 as "12", unlike the user id in LOGIN, which stays a
    // number.
    analytics->OnLogLevelStart(LevelType::Chapter, 12);
    analytics->OnLogLevelFail(LevelType::Chapter, 12, 3);
    analytics->OnLogAccountConnectError(AccountType::Google, "offline");
    analytics->OnLogAccountSyncUpload();
    // The id arrives as a text here and keeps its quotes; the account deletion below takes an
    // integer and writes a bare 42.
    analytics->OnLogAccountSyncApplyCloud("77");
    analytics->OnLogAccountDelete(42);
    EXPECT_THAT(
        events,
        ElementsAre(
            R"(LOGIN {"user_id":42,"user_acquisition":2,"install_source":"store","aeo_type":1,"is_paying_user":true})",
            R"(USER ATTRIBUTION STEP {"value":"AttributionInfoNotExist"})", R"(AD REQUEST {"type":"Patrol"})",
            R"(AD SHOW {"type":"ShopDaily","ad_provider":"stub"})",
            R"(AD COMPLETE {"type":"ShopDaily","ad_provider":"stub","revenue":0.5})",
            R"(AD INTER COMPLETE {"ad_provider":"stub","revenue":0.25})",
            R"(IAP SUCCEED {"product_id":"piggy_bank","revenue":1.99})",
            R"(LEVEL START {"type":"Chapter","level_id":"12"})",
            R"(LEVEL FAIL {"type":"Chapter","level_id":"12","value":"3"})",
            R"(ACCOUNT CONNECT ERROR {"type":"Google","value":"offline"})", R"(ACCOUNT SYNC UPLOAD {})",
            R"(ACCOUNT SYNC APPLY CLOUD {"user_id":"77"})", R"(ACCOUNT DELETE {"user_id":42})"));
}

TEST_F(AnalyticsControlTest, EventsChangeOnlyTheirCounters) {
    analytics->OnLogin();
    analytics->OnLogin();
    EXPECT_EQ(counters().loginCount, 2);
    EXPECT_EQ(counters().loginCountDaily, 2);
    // A revenue of 0 still counts as a completed ad for the daily flag.
    analytics->OnLogAdCompleted(AdType::CoinDaily, "stub", 0);
    EXPECT_TRUE(counters().isCompleteAdsDaily);
    EXPECT_EQ(counters().rewardAdCount, 0) << "the rewarded counts are not the events' to change";
    EXPECT_EQ(counters().rewardAdCountDaily, 0);
    EXPECT_FALSE(counters().isShowAdsDaily);
    analytics->OnLogAdShow(AdType::CoinDaily, "stub", "");
    analytics->OnLogIAPSucceed("x", 1, "", "");
    EXPECT_TRUE(counters().isShowAdsDaily);
    EXPECT_TRUE(counters().isPayDaily);
    EXPECT_EQ(counters().iapCount, 0);

    // Only the daily half is cleared: after two logins the daily count falls from 2 to 0 while the
    // total stays 2. InitData below clears the total as well.
    counters().ResetDaily();
    EXPECT_EQ(counters().loginCountDaily, 0);
    EXPECT_EQ(counters().loginCount, 2);
    EXPECT_FALSE(counters().isPayDaily || counters().isShowAdsDaily || counters().isCompleteAdsDaily);
    counters().InitData();
    EXPECT_EQ(counters().loginCount, 0);

    GameData::userData.reset();  // no save: the sets are still built
    analytics->OnLogin();
    EXPECT_EQ(events.back(),
              R"(LOGIN {"user_id":0,"user_acquisition":0,"install_source":"","aeo_type":0,"is_paying_user":false})");
}

TEST_F(AnalyticsControlTest, TheFirstGameRegistersAnyOtherBuildsNothing) {
    GameData::userData->userProgress->isFirstGame = false;
    analytics->Init();
    EXPECT_THAT(events, IsEmpty());
    // The same component is initialised again; the list then holds exactly one entry, so the first
    // call contributed nothing.
    GameData::userData->userProgress->isFirstGame = true;
    analytics->Init();
    EXPECT_THAT(events, ElementsAre(R"(REGISTER {"user_id":42})"));
    // The two login tables must stay equal in length; adding an entry to one of them alone fails
    // here.
    EXPECT_EQ(analytics->mapingLoginCount.size(), analytics->loginCountEventFirebase.size());
    EXPECT_EQ(analytics->loginCountEventAttribution.back(), "m9rc5g");
    EXPECT_EQ(analytics->adDailyCountEventFirebase.front(), "Reward_Viedo1_Event");
}

TEST_F(AnalyticsControlTest, TheSdkStepAddsTheAnalyticsAndCallsBackOnlyAfterItsWait) {
    analytics->gameObject().SetActive(true);
    // The component from SetUp has to be gone first, or the checks below would find that instance
    // instead of the one the SDK step adds. A frame is run before the instance is checked.
    engine::Object::Destroy(&analytics->gameObject());
    testsupport::RunFrames(1);
    ASSERT_EQ(AnalyticsControl::Instance(), nullptr);
    GameData::userData->userProgress->isFirstGame = true;
    auto& sdk = engine::GameObject::Create("SDKControl").AddComponent<SDKControl>();
    int called = 0;
    // The task is kept so that its completion can be polled. No frame runs between this call and
    // the next checks, so the component and its REGISTER event must come from the part of Init
    // that runs before its first wait.
    engine::Task<> init = sdk.Init([&] { ++called; });
    EXPECT_NE(AnalyticsControl::Instance(), nullptr);
    EXPECT_EQ(&AnalyticsControl::Instance()->gameObject(), &sdk.gameObject());
    EXPECT_THAT(events, ElementsAre(R"(REGISTER {"user_id":42})"));
    EXPECT_EQ(called, 0) << "never at once";
    ASSERT_TRUE(testsupport::RunUntil([&] { return init.IsCompleted(); }, 10, "the SDK step"));
    EXPECT_EQ(called, 1);
}

}  // namespace
