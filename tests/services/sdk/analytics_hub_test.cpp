// The analytics hub behind the facade: level texts, the caller's dictionary as context, the stopwatch,
// the counters, the game-finished custom event, launches, the routing of custom events by provider, the
// resource and purchase events with the declared currencies and item types, and the ad events' game count.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/frame_loop.h"
#include "services/sdk/hub/analytics_manager.h"
#include "services/sdk/hub/brisk_quill.h"
#include "services/sdk/utils/analytics_storage_helper.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

using ::testing::ElementsAre;
using P = BriskQuill::AnalyticsProvider;

// Drives the BriskQuill facade and records what comes out of AnalyticsManager's events. SetUp adds
// handlers that append each raised parameter set to a vector, so a test makes its calls first and
// then checks the content and order of what was heard. Counters that outlast a single event, such
// as games, wins and launches, are read back through AnalyticsStorageHelper. Durations depend on
// engine time, which moves only when a test steps a frame. Resource, purchase and ad events have
// no shared recorder; their tests add handlers of their own.
class AnalyticsHubTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        using M = AnalyticsManager;
        M::OnGameStartedEvent().Add([this](const GameStartedParameters& p) { started.push_back(p); });
        M::OnGameFinishedEvent().Add([this](const GameFinishedParameters& p) { finished.push_back(p); });
        M::OnTrackCustomEvent().Add([this](const CustomEventParameters& p) { custom.push_back(p); });
        M::OnApplicationFirstLaunchEvent().Add([this] { launches.push_back("first"); });
        M::OnApplicationLaunchEvent().Add([this] { launches.push_back("launch"); });
        M::OnGamePlayed().Add([this](int count, bool best) { played.push_back({count, best}); });
    }
    /// Lets `seconds` of unscaled time pass.
    static void Wait(float seconds) { engine::Step(seconds); }

    testsupport::TempDir dir_;
    std::vector<GameStartedParameters> started;
    std::vector<GameFinishedParameters> finished;
    std::vector<CustomEventParameters> custom;
    std::vector<std::string> launches;
    // The game count at the finish, and whether its score was a new best.
    std::vector<std::pair<int, bool>> played;
};

TEST_F(AnalyticsHubTest, AStartCarriesTheLevelTextAndTheCallersDictionaryAsContext) {
    AnalyticsDict props{{"room", 1}, {"trophy_rank", 2}, {"progress", 3}};
    BriskQuill::OnGameStarted(7, props);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].levelDimension1, "7");
    EXPECT_EQ(started[0].levelDimension2, std::nullopt);
    EXPECT_EQ(started[0].levelDefinitionID, "7") << "copied from the first part";
    EXPECT_EQ(AnalyticsValue(started[0].eventContextProperties), AnalyticsValue(props));
    EXPECT_TRUE(started[0].eventProperties.empty()) << "context, not custom variables";
    EXPECT_TRUE(AnalyticsManager::HasGameStarted());
    EXPECT_EQ(AnalyticsStorageHelper::GetLevel(), "7");
    // One start brings the count to 2. It moves on the start and not on the finish: the next
    // test's two finishes after a single start both report 2.
    EXPECT_EQ(AnalyticsStorageHelper::GetGameCount(), 2);

    // The parts are joined with colons and empty ones are skipped, so "a", "b" and "" give "a:b"
    // without a trailing colon.
    BriskQuill::OnGameStarted(std::string("a"), std::string("b"), std::string(""));
    EXPECT_EQ(
        AnalyticsManager::LevelText(started[1].levelDimension1, started[1].levelDimension2, started[1].levelDimension3),
        "a:b")
        << "an empty part adds nothing";
    // With no part given at all, the first one falls back to "game", so the level text isn't
    // empty.
    BriskQuill::OnGameStarted(std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(started[2].levelDimension1, "game");
}

TEST_F(AnalyticsHubTest, AFinishTimesTheGameCountsTheWinAndRaisesItsCustomEventForTheService) {
    BriskQuill::OnGameStarted(3);
    Wait(2.5f);
    // Here 12 is the score and 3 the level; the 12 in the dictionary is only context.
    BriskQuill::OnGameFinished(true, 12, 3, {{"room", 12}});
    ASSERT_EQ(finished.size(), 1u);
    const GameFinishedParameters& f = finished[0];
    // The duration is in whole milliseconds: 2.5 s gives 2500.
    EXPECT_EQ(f.gameDuration, 2500);
    EXPECT_EQ(f.levelDimension1, "3");
    EXPECT_TRUE(f.status);
    EXPECT_EQ(f.score, 12);
    EXPECT_FALSE(AnalyticsManager::HasGameStarted());
    EXPECT_EQ(AnalyticsStorageHelper::GetSuccessfulGameCount(), 1);
    EXPECT_EQ(AnalyticsStorageHelper::GetGameHighestScore(), 12);
    // The first score of 12 is a new best, so the flag is true. The later finish with 5 stays
    // below it and reports false.
    EXPECT_THAT(played, ElementsAre(std::pair{2, true}));
    ASSERT_EQ(custom.size(), 1u);
    EXPECT_EQ(custom[0].eventName, "GameFinished:3:True");
    // The custom event's score carries the game's duration in milliseconds, not the 12 points.
    EXPECT_EQ(custom[0].score, 2500.0f);
    EXPECT_THAT(custom[0].analyticsProviders, ElementsAre(P::ServiceAnalytics)) << "the default list";

    // This overload takes only the status and a score, so the level becomes "game" even though
    // level 3 was started earlier; the level of the last start isn't reused.
    BriskQuill::OnGameFinished(false, 5.0f);  // no level parts, no new start
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[1].levelDimension1, "game");
    EXPECT_EQ(custom[1].eventName, "GameFinished:game:False");
    EXPECT_EQ(AnalyticsStorageHelper::GetSuccessfulGameCount(), 1);
    EXPECT_THAT(played.back(), std::pair(2, false));
}

TEST_F(AnalyticsHubTest, TheStopwatchCountsFromTheLastStartAndAFinishWithoutAStartLastsNothing) {
    BriskQuill::OnGameFinished(true, 1, 1);
    // Nothing has started the stopwatch yet, so the duration is 0 rather than the time since the
    // engine came up.
    EXPECT_EQ(finished.back().gameDuration, 0);
    BriskQuill::OnGameStarted(1);
    Wait(4);
    BriskQuill::OnGameStarted(1);  // two starts without a finish: the second restarts it
    Wait(1);
    BriskQuill::OnGameFinished(false, 1, 1);
    // Only the second after the restart counts; the 4 s before it are dropped, giving 1000 and not
    // 5000.
    EXPECT_EQ(finished.back().gameDuration, 1000);
    Wait(2);
    BriskQuill::OnGameFinished(false, 1, 1);  // a finish without a new start measures from the last start
    // A finish neither stops nor clears the stopwatch: 1 s before the previous finish plus 2 s
    // after it make 3000.
    EXPECT_EQ(finished.back().gameDuration, 3000);
}

TEST_F(AnalyticsHubTest, TheFirstLaunchRaisesBothLaunchEventsLaterLaunchesOnlyOne) {
    AnalyticsManager::TrackApplicationLaunch();
    AnalyticsManager::TrackApplicationLaunch();
    // The order matters too: on the first launch, the first-launch event comes before the general
    // one. The stored count goes up once per call, not once per event, hence 2 for three entries.
    EXPECT_THAT(launches, ElementsAre("first", "launch", "launch"));
    EXPECT_EQ(AnalyticsStorageHelper::GetAppLaunchCount(), 2);
}

TEST_F(AnalyticsHubTest, CustomEventsNameTheirProvidersOrGoToTheServiceAlone) {
    BriskQuill::TrackCustomEvent("a");
    BriskQuill::TrackCustomEvent("b", 1.0f, {}, "t", {P::PellarAnalytics});
    BriskQuill::OnUpgradeEvent(std::string("tower"), "cannon", 3);
    // A missing first part is left out of the name along with its colon, giving
    // "Upgrade:cannon:4". The explicit list replaces the default, so the service has to be named
    // to be included.
    BriskQuill::OnUpgradeEvent(std::nullopt, "cannon", 4, {P::PellarAnalytics, P::ServiceAnalytics});
    BriskQuill::TrackMovesLeft("7", 2);
    ASSERT_EQ(custom.size(), 5u);
    EXPECT_THAT(custom[0].analyticsProviders, ElementsAre(P::ServiceAnalytics));
    EXPECT_THAT(custom[1].analyticsProviders, ElementsAre(P::PellarAnalytics));
    EXPECT_EQ(custom[1].eventType, "t");
    EXPECT_EQ(custom[2].eventName, "Upgrade:tower:cannon:3");
    EXPECT_EQ(custom[3].eventName, "Upgrade:cannon:4");
    EXPECT_TRUE(custom[3].IsFor(P::PellarAnalytics) && custom[3].IsFor(P::ServiceAnalytics));
    EXPECT_EQ(custom[4].eventName, "MovesLeft:7:2");
}

TEST_F(AnalyticsHubTest, ResourceEventsAreRaisedAsGivenAndAnUndeclaredNameIsLoggedNotDropped) {
    // The handlers below hold these vectors by reference, so the vectors must stay alive for every
    // raise in this test.
    std::vector<ResourceEventParameters> sources, sinks;
    std::vector<BusinessEventParameters> purchases;
    AnalyticsManager::OnResourceSourceEvent().Add([&](const ResourceEventParameters& p) { sources.push_back(p); });
    AnalyticsManager::OnResourceSinkEvent().Add([&](const ResourceEventParameters& p) { sinks.push_back(p); });
    AnalyticsManager::OnBusinessEvent().Add([&](const BusinessEventParameters& p) { purchases.push_back(p); });
    struct Case {
        const char* currency;
        const char* itemType;
        int errors;
    };
    // Currency and item type are checked separately, one error for each unknown name: "ruby" with
    // "crate" gives 2, while either beside a known partner gives 1.
    const Case cases[] = {{"coin", "chest", 0}, {"ruby", "chest", 1}, {"gem", "crate", 1}, {"ruby", "crate", 2}};
    for (const Case& c : cases) {
        // A fresh recorder for each case keeps the errors of earlier cases out of the count.
        testsupport::LogRecorder log;
        BriskQuill::OnCurrencyGiven(c.currency, 5, c.itemType, "reward");
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "is not in the SDK settings"), c.errors) << c.currency << c.itemType;
        ASSERT_FALSE(sources.empty());
        EXPECT_EQ(sources.back().currency, c.currency);
        EXPECT_EQ(sources.back().itemType, c.itemType);
        EXPECT_EQ(sources.back().amount, 5);
        EXPECT_EQ(sources.back().itemName, "reward");
    }
    // Declared through the hub, a name is known from then on; the facade's declarations only log.
    {
        testsupport::LogRecorder log;
        BriskQuill::DeclareCurrency("pearl");
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "DeclareCurrency(pearl)"), 1);
    }
    // The facade's call above left the list as it was: "pearl" is not in it.
    EXPECT_THAT(AnalyticsManager::Settings().currencies, ElementsAre("coin", "gem"));
    AnalyticsManager::DeclareCurrencyType("ruby");
    AnalyticsManager::DeclareItemType("crate");
    {
        testsupport::LogRecorder log;
        BriskQuill::OnCurrencyGiven("ruby", 1, "crate", "found");
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "is not in the SDK settings"), 0);
    }
    // The item type is undeclared, yet the event still has to reach the sink handler.
    BriskQuill::OnCurrencyTaken("ruby", 3, "unknown type", "spent");
    ASSERT_EQ(sinks.size(), 1u);
    EXPECT_EQ(sinks[0].amount, 3);
    BriskQuill::OnIAPPurchase({"USD", 199, "pack", "pack_small", "shop"});
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].itemId, "pack_small");
    EXPECT_EQ(purchases[0].amount, 199);
}

TEST_F(AnalyticsHubTest, EveryAdEventCarriesTheGamesPlayedSoFar) {
    std::vector<std::pair<std::string, std::optional<int>>> heard;
    using M = AnalyticsManager;
    M::OnInterstitialShowEvent().Add([&](const AdShownAnalyticsInfo& i) { heard.push_back({"fs_shown", i.GameCount}); });
    M::OnInterstitialClickedEvent().Add(
        [&](const AdClickedAnalyticsInfo& i) { heard.push_back({"fs_click", i.GameCount}); });
    M::OnRewardedShowEvent().Add([&](const AdShownAnalyticsInfo& i) { heard.push_back({"rv_shown", i.GameCount}); });
    M::OnRewardedClickedEvent().Add([&](const AdClickedAnalyticsInfo& i) { heard.push_back({"rv_click", i.GameCount}); });
    BriskQuill::OnGameStarted(1);
    BriskQuill::OnGameStarted(2);
    // Read from storage after two starts, so the test depends on the events matching the stored
    // count and not on where counting begins.
    const int games = AnalyticsStorageHelper::GetGameCount();
    AdShownAnalyticsInfo shown;
    shown.GameCount = 99;  // the caller's value is replaced
    AdClickedAnalyticsInfo clicked;
    // Each handler adds its own tag, so the exact list checked below also proves that every call
    // raises just its own event, once and in call order.
    M::TrackInterstitialShow(shown);
    M::TrackInterstitialClick(clicked);
    M::TrackRewardedShow(shown);
    M::TrackRewardedClick(clicked);
    EXPECT_THAT(heard, ElementsAre(std::pair<std::string, std::optional<int>>{"fs_shown", games},
                                   std::pair<std::string, std::optional<int>>{"fs_click", games},
                                   std::pair<std::string, std::optional<int>>{"rv_shown", games},
                                   std::pair<std::string, std::optional<int>>{"rv_click", games}));
}

TEST_F(AnalyticsHubTest, WithoutHandlersEventsGoNowhereButTheBookkeepingGoesOn) {
    // The reset must come before the calls, and the check after it confirms that the start event
    // really has no listener left.
    engine::ResetEngine();  // drop the fixture's handlers
    EXPECT_FALSE(AnalyticsManager::OnGameStartedEvent().HasHandlers());
    BriskQuill::OnGameStarted(1);
    BriskQuill::OnGameFinished(true, 3, 1);
    EXPECT_EQ(AnalyticsStorageHelper::GetGameCount(), 2);
    EXPECT_EQ(AnalyticsStorageHelper::GetSuccessfulGameCount(), 1);
    // The counting above therefore worked without the manager having been initialised.
    EXPECT_FALSE(AnalyticsManager::IsInitialized());
}

TEST_F(AnalyticsHubTest, AHandlerRemovedWhileARaiseRunsStillHearsThatRaise) {
    SdkEvent<int> event;
    std::vector<std::string> heard;
    // Captured by reference because the first handler is added before the second one's id exists;
    // the id is filled in before the first raise.
    int second = 0;
    event.Add([&](int v) {
        heard.push_back("a" + std::to_string(v));
        // Runs again during the second raise, when that handler is already gone, so removing an
        // unknown id must do no harm.
        event.Remove(second);
        event.Add([&](int w) { heard.push_back("c" + std::to_string(w)); });
    });
    second = event.Add([&](int v) { heard.push_back("b" + std::to_string(v)); });
    event.Raise(1);
    event.Raise(2);
    // A raise works on the handlers present when it began. In the first, "b" is removed but still
    // heard, and the newly added "c" is not. In the second, the "c" from the first raise answers
    // once, while the one added during this raise stays silent, so "c2" appears a single time.
    EXPECT_THAT(heard, ElementsAre("a1", "b1", "a2", "c2"));
}

}  // namespace
