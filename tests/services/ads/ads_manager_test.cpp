// Advertising: what each outcome of the network does to a rewarded request and to an interstitial (the
// answers, the tips, the analytics records, the CompleteAD action, the game's clock and the music), the
// guards that keep one answer per request, and the daily limit table with the per-user record.
#include "services/ads/ads_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/item_data.h"
#include "core/flow/game.h"
#include "core/save/player_action.h"
#include "core/save/user_data_storage.h"
#include "engine/audio/audio_mixer.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "services/ads/user_ads_data.h"
#include "services/analytics/analytics_control.h"
#include "services/register.h"
#include "tests/meta/meta_fixture.h"
#include "tests/support/ui_driver.h"
#include "ui/shell/ui_main.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Puts an AdsManager with a scripted network on top of the shared fixture and listens to what it
// sends out. Tests either script an outcome and run frames, or call the manager's On... methods
// directly without running frames, so that the network cannot answer in between.
class AdsTest : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // Game is created just when no instance exists yet, so a second one is not added beside
        // it.
        if (!Game::Instance()) engine::GameObject::Create("GM").AddComponent<Game>();
        // Each record is flattened to its name, a space and its values as JSON text, so a test can
        // compare a whole list of records, order included.
        AnalyticsControl::SetObserver([this](const std::string& name, const AnalyticsDict& set) {
            analytics.push_back(name + " " + AnalyticsValue(set).DefaultText());
        });
        services->AddComponent<AnalyticsControl>();
        ads = &services->AddComponent<AdsManager>();
        ads->Init();
        network = ads->scriptedNetwork();
        ASSERT_NE(network, nullptr);
        // Short waits keep the tests quick, yet leave room to look in between: a request takes
        // about 0.1 s to load and 0.2 s to show. The revenue of 0.5 reappears in the expected
        // records.
        network->loadSeconds = 0.1f;
        network->showSeconds = 0.2f;
        network->revenue = 0.5f;
        actions = &Hear<PlayerActionArgs>(ActionEvents::EVENT_ON_ACTION);
        heardTips = &Hear<TipArgs>(TipEvents::EVENT_TIP_ON_UI);
        // Drops whatever was recorded during setup, since the tests compare the complete list.
        analytics.clear();
    }
    void TearDown() override {
        // The observer captures this fixture, so it is removed before the teardown goes on; a
        // record sent later would write into a dead object.
        AnalyticsControl::SetObserver({});
        MetaTest::TearDown();
    }

    // Runs long enough for any scripted request to end (its waits are on real time).
    static void Settle() { testsupport::RunFrames(40); }
    // Reads the mixer's own parameter, so a test sees the level that is really set.
    float MusicDb() const {
        float db = 0;
        audio->audioMixer->GetFloat(AudioControl::kMusicParameter, db);
        return db;
    }
    // The usual rewarded request: exactly one of the two counters should go up by one for each
    // call. Tests that need to tell two requests apart pass their own callbacks.
    void Request(AdType adType = AdType::CoinDaily) {
        ads->OnVideoAd(
            adType, [this] { ++succeeded; }, [this] { ++interrupted; });
    }
    // Counts over everything heard since SetUp, not since the last request; each comparison adds 0
    // or 1.
    int CompleteActions() const {
        int n = 0;
        for (const auto& a : actions->payloads) n += a.action == ActionType::CompleteAD;
        return n;
    }

    AdsManager* ads = nullptr;
    // Obtained from the manager in SetUp and not owned here. It refers to the network that Init()
    // installed, not to one set later.
    ScriptedAdNetwork* network = nullptr;
    metatest::Heard<PlayerActionArgs>* actions = nullptr;
    metatest::Heard<TipArgs>* heardTips = nullptr;
    std::vector<std::string> analytics;
    int succeeded = 0;
    int interrupted = 0;
};

// One outcome and all it should cause. opens tells whether the advertisement reaches the screen,
// which decides whether the clock and the music are expected to stop halfway through.
struct RewardedCase {
    const char* name;
    AdOutcome outcome;
    int succeeded;
    int interrupted;
    bool opens;
    std::vector<std::string> tips;
    std::vector<std::string> analytics;
};

class AdsRewardedOutcome : public AdsTest, public ::testing::WithParamInterface<RewardedCase> {};

// Looks at three moments: right after the request, during the showing, and after the end. The
// outcomes that do not open must already leave isShowingAd() false at the second look.
TEST_P(AdsRewardedOutcome, AnswersOnceAndGivesTheClockAndTheMusicBack) {
    const RewardedCase& c = GetParam();
    network->Script(c.outcome);
    // Taken before the request, so that the end is compared with the level that was really there
    // and not with an assumed default.
    const float musicBefore = MusicDb();
    Request();
    EXPECT_TRUE(ads->hasPendingRewarded());
    testsupport::RunFrames(12);  // past the load, inside the showing
    EXPECT_EQ(ads->isShowingAd(), c.opens);
    if (c.opens) {
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "an opened advertisement stops the game";
        EXPECT_EQ(MusicDb(), AudioControl::kMutedDb);
    }
    Settle();
    EXPECT_EQ(succeeded, c.succeeded);
    EXPECT_EQ(interrupted, c.interrupted);
    EXPECT_FALSE(ads->hasPendingRewarded());
    EXPECT_FALSE(ads->isShowingAd());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(MusicDb(), musicBefore);
    // CompleteAD goes with the reward: one for a watched video, none for the other three outcomes.
    EXPECT_EQ(CompleteActions(), c.succeeded);
    EXPECT_EQ(TipTexts(*heardTips), c.tips);
    EXPECT_EQ(analytics, c.analytics);
    // A second full wait catches an answer that would arrive after the request was closed; the sum
    // must still be 1.
    Settle();
    EXPECT_EQ(succeeded + interrupted, 1) << "nothing answers later";
}

// The tips separate the failures: NoFill and Failed tell the player why nothing was shown, while
// ClosedEarly stays silent because the player closed it. ClosedEarly still leaves an AD SHOW,
// since it did open, but no AD COMPLETE.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdsRewardedOutcome,
    ::testing::Values(RewardedCase{"NoFill",
                                   AdOutcome::NoFill,
                                   0,
                                   1,
                                   false,
                                   {"Nothing to watch right now. Try again later."},
                                   {R"(AD NOT LOADED {"type":"CoinDaily"})"}},
                      RewardedCase{"Watched",
                                   AdOutcome::Watched,
                                   1,
                                   0,
                                   true,
                                   {},
                                   {R"(AD SHOW {"type":"CoinDaily","ad_provider":"house"})",
                                    R"(AD COMPLETE {"type":"CoinDaily","ad_provider":"house","revenue":0.5})"}},
                      RewardedCase{"ClosedEarly",
                                   AdOutcome::ClosedEarly,
                                   0,
                                   1,
                                   true,
                                   {},
                                   {R"(AD SHOW {"type":"CoinDaily","ad_provider":"house"})"}},
                      RewardedCase{"Failed",
                                   AdOutcome::Failed,
                                   0,
                                   1,
                                   false,
                                   {"The video could not be shown. Please try again later."},
                                   {R"(AD FAILED {"type":"CoinDaily"})"}}),
    [](const auto& info) { return std::string(info.param.name); });

// As for the rewarded cases, but with no success or interruption to tell apart: an interstitial
// has one callback, which just means that the game may go on.
struct InterstitialCase {
    const char* name;
    AdOutcome outcome;
    bool opens;
    std::vector<std::string> analytics;
};

class AdsInterstitialOutcome : public AdsTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(AdsInterstitialOutcome, CallsItsCallbackOnceWhateverHappens) {
    const InterstitialCase& c = GetParam();
    network->Script(c.outcome);
    int done = 0;
    ads->OnInterstitialAd([&] { ++done; });
    testsupport::RunFrames(12);
    EXPECT_EQ(ads->isShowingAd(), c.opens);
    // Without an opened advertisement the callback has already run by now; with one it has to wait
    // until the showing ends, or the game would go on underneath.
    EXPECT_EQ(done, c.opens ? 0 : 1);
    Settle();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(analytics, c.analytics);
    EXPECT_EQ(CompleteActions(), 0) << "an interstitial is no completed rewarded video";
}

// The type is None because an interstitial has no rewarded placement. Unlike a rewarded request,
// NoFill and Failed leave no record here.
INSTANTIATE_TEST_SUITE_P(Outcomes, AdsInterstitialOutcome,
                         ::testing::Values(InterstitialCase{"NoFill", AdOutcome::NoFill, false, {}},
                                           InterstitialCase{
                                               "Watched",
                                               AdOutcome::Watched,
                                               true,
                                               {R"(AD SHOW {"type":"None","ad_provider":"house"})",
                                                R"(AD INTER COMPLETE {"ad_provider":"house","revenue":0.5})"}},
                                           InterstitialCase{"ClosedEarly",
                                                            AdOutcome::ClosedEarly,
                                                            true,
                                                            {R"(AD SHOW {"type":"None","ad_provider":"house"})"}},
                                           InterstitialCase{"Failed", AdOutcome::Failed, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, TheDefaultNetworkHasNothingToShowAfterAShortWait) {
    // A separate object is needed for the defaults, because SetUp has already changed the timings
    // of the fixture's network. The request below goes to that one, which has no script and so
    // falls back to its default outcome.
    auto fresh = std::make_shared<ScriptedAdNetwork>();
    EXPECT_EQ(fresh->defaultOutcome, AdOutcome::NoFill);
    EXPECT_GT(fresh->loadSeconds, 0.0f);
    Request();
    EXPECT_EQ(interrupted, 0) << "the answer comes later, not inside the request";
    Settle();
    EXPECT_EQ(interrupted, 1);
    EXPECT_EQ(network->requests(), 1);
}

// With no network there is nobody to answer later, so both kinds of request must call back before
// they return. The checks therefore come before any frame is run.
TEST_F(AdsTest, WithoutANetworkEachRequestIsAnsweredAtOnce) {
    ads->SetNetwork(nullptr);
    Request();
    int done = 0;
    ads->OnInterstitialAd([&] { ++done; });
    EXPECT_EQ(interrupted, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ads->hasPendingRewarded());
    Settle();
    EXPECT_EQ(succeeded + interrupted, 1);
}

TEST_F(AdsTest, ASecondRequestAnswersTheFirstAndOnlyTheSecondIsRewarded) {
    // One scripted outcome per request, used up in order; both would end in a reward if the first
    // were allowed to finish.
    network->Script(AdOutcome::Watched);
    network->Script(AdOutcome::Watched);
    int firstSucceeded = 0, firstInterrupted = 0;
    ads->OnVideoAd(
        AdType::Patrol, [&] { ++firstSucceeded; }, [&] { ++firstInterrupted; });
    testsupport::RunFrames(12);  // the first one is on screen
    // The second request arrives while the first is showing. The first must be answered as
    // interrupted inside this very call, and its later end must not reach the second one's
    // callbacks.
    Request(AdType::GemDaily);
    EXPECT_EQ(firstInterrupted, 1);
    EXPECT_FALSE(ads->isShowingAd()) << "the replaced advertisement gives the clock back";
    Settle();
    EXPECT_EQ(firstSucceeded, 0);
    EXPECT_EQ(firstInterrupted, 1);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(interrupted, 0);
    // One CompleteAD for two requests: the replaced video does not count as watched.
    EXPECT_EQ(CompleteActions(), 1);
}

TEST_F(AdsTest, ClosingTheGameDuringAnAdAnswersOnceAndRestoresTheClock) {
    network->Script(AdOutcome::Watched);
    Request();
    testsupport::RunFrames(12);
    ASSERT_TRUE(ads->isShowingAd());
    // One frame lets the destruction take effect. After that ads must not be used any more, so the
    // rest of the test looks just at the fixture's counters and the global clock.
    engine::Object::Destroy(ads);
    testsupport::RunFrames(1);
    EXPECT_EQ(interrupted, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Settle();
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(interrupted, 1);
}

// Calls the network's answers by hand, in orders a network could get wrong. The rule is that the
// first answer closes the request, and whatever follows finds no callback left to run.
TEST_F(AdsTest, ARewardIsGrantedOnceWhateverTheNetworkRepeats) {
    Request();
    ads->OnAdInterrupted();
    // Comes after the interruption, so it rewards nobody, but it is still announced and recorded
    // with type None.
    ads->OnAdCompleted(false, "late", 1.0f);
    EXPECT_EQ(succeeded, 0) << "an interrupted request is over";
    EXPECT_EQ(interrupted, 1);

    Request();
    ads->OnAdCompleted(false, "house", 0.25f);
    // The repeat finds the request closed: succeeded stays 1, and its record has type None where
    // the first one had CoinDaily. The interruption after it changes nothing either, so
    // interrupted keeps the 1 from the first half.
    ads->OnAdCompleted(false, "house", 0.25f);
    ads->OnAdInterrupted();
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(interrupted, 1);
    // Every completion is announced and recorded; one without a request under placement None.
    EXPECT_EQ(CompleteActions(), 3);
    EXPECT_THAT(analytics, ElementsAre(R"(AD COMPLETE {"type":"None","ad_provider":"late","revenue":1})",
                                       R"(AD COMPLETE {"type":"CoinDaily","ad_provider":"house","revenue":0.25})",
                                       R"(AD COMPLETE {"type":"None","ad_provider":"house","revenue":0.25})"));
}

// The first argument marks a completion without a video. The player gets the reward and CompleteAD
// is sent, but no AD COMPLETE is recorded, so the 0.5 of revenue appears nowhere.
TEST_F(AdsTest, ASkippedCompletionRewardsAndAnnouncesWithoutARecord) {
    Request();
    ads->OnAdCompleted(true, "house", 0.5f);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(CompleteActions(), 1);
    EXPECT_THAT(analytics, IsEmpty());
}

// The success callback starts a new request while the old one is still being completed. The
// manager has to let go of the old request before it calls back; clearing it afterwards would wipe
// out the new one, and its player would wait for an answer that cannot come.
TEST_F(AdsTest, ACallbackThatAsksForTheNextVideoKeepsItsRequest) {
    ads->OnVideoAd(
        AdType::Patrol, [this] { Request(AdType::GemDaily); }, [] {});
    ads->OnAdCompleted(false, "house", 0);
    EXPECT_TRUE(ads->hasPendingRewarded());
    EXPECT_EQ(ads->selectedAdType, AdType::GemDaily);
}

// Goes through the entry points with no AnalyticsControl instance. Three requests are made: one
// fails, one is not ready and one completes, which gives two interruptions with a tip each, one
// reward and one CompleteAD.
TEST_F(AdsTest, WithoutAnalyticsEveryEntryPointStillDoesItsOwnWork) {
    engine::Object::Destroy(AnalyticsControl::Instance());
    testsupport::RunFrames(1);
    ASSERT_EQ(AnalyticsControl::Instance(), nullptr);
    Request();
    // Opening stops the clock; the check of the time scale at the end shows that the failure and
    // the close after it gave it back.
    ads->OnAdOpen("house", "unit");
    ads->OnAdFailed();
    ads->OnAdClose();
    Request();
    ads->OnAdNotReady();
    Request();
    ads->OnAdCompleted(false, "house", 0);
    ads->OnInterestitialRevenue("house", 0);
    EXPECT_EQ(interrupted, 2);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(CompleteActions(), 1);
    EXPECT_EQ(heardTips->count(), 2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The player's pause and the advertisement's are separate reasons to stop the clock. When the
// video ends just its own reason goes away, so the scale stays 0 until ResumeGame().
TEST_F(AdsTest, APlayerPauseOutlastsTheAdvertisement) {
    Game::Instance()->PauseGame();
    network->Script(AdOutcome::Watched);
    Request();
    Settle();
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The time scale is global, so the pause is lifted here and does not carry over into whatever
    // runs next.
    Game::Instance()->ResumeGame();
}

TEST_F(AdsTest, TheLimitTableFillsThePerUserRecord) {
    EXPECT_THAT(ads->adLimitDict, ElementsAre(std::pair{AdType::Patrol, 5}, std::pair{AdType::ShopDaily, 20},
                                              std::pair{AdType::CoinDaily, 2}, std::pair{AdType::GemDaily, 2},
                                              std::pair{AdType::BonfireSpeedUp, 6}));
    // Starts without a map. ResetDaily() does not create one; UpdateOrInitializeData() does, with
    // one entry of 1 for each of 26 placements.
    UserAdsData data;
    data.ResetDaily();
    EXPECT_THAT(data.AdsRemainDict(), IsEmpty()) << "no map yet, nothing to refill";
    data.UpdateOrInitializeData();
    ASSERT_EQ(data.AdsRemainDict().size(), 26u);
    for (const auto& [adType, left] : data.AdsRemainDict()) EXPECT_EQ(left, 1) << EnumName(adType);
    (*data.adsRemainDict)[AdType::Endless] = 0;
    // A second call adds just what is missing. If it overwrote entries, a used-up placement such
    // as Endless at 0 would be refilled by every update.
    data.UpdateOrInitializeData();
    EXPECT_EQ(data.AdsRemainDict().at(AdType::Endless), 0) << "existing entries stay";
    // The daily reset raises the five placements of the limit table to their limits and leaves the
    // others alone. Of 26 entries 21 have no limit; Endless is still 0, so 20 of them are 1.
    data.ResetDaily();
    int ones = 0;
    for (const auto& [adType, left] : data.AdsRemainDict()) {
        auto limit = ads->adLimitDict.find(adType);
        if (limit != ads->adLimitDict.end())
            EXPECT_EQ(left, limit->second) << EnumName(adType);
        else
            ones += left == 1;
    }
    EXPECT_EQ(ones, 20) << "the 21 others keep theirs (Endless 0)";
}

}  // namespace

// ---------------------------------------------------------------- skip tickets and their popup

namespace {

// What happens while the popup is open. None is for the case where no popup appears; GameCloses
// destroys it without a tap; TicketGoneMeanwhile takes the tickets away before the ticket button
// is tapped.
enum class TicketChoice { None, Ticket, Ad, Close, GameCloses, TicketGoneMeanwhile };

// tickets is the stock before the request and ticketsAfter the stock once all has settled.
// networkRequests tells whether the video was really asked for, which the counters alone cannot
// show, since a ticket and a video both end in success.
struct TicketCase {
    const char* name;
    int tickets;
    TicketChoice choice;
    bool popup;
    int succeeded;
    int interrupted;
    int ticketsAfter;
    int networkRequests;
};

class AdsTicket : public AdsTest, public ::testing::WithParamInterface<TicketCase> {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        services::RegisterTemplates();
    }
    // Looks for an active popup, so one that is merely hidden counts as closed too.
    engine::GameObject* Popup() {
        for (engine::GameObject* go : LayerChildren(UIMain::kLayerPopup))
            if (go->name() == PopupManager::kAdTicketPopup && go->activeSelf()) return go;
        return nullptr;
    }
    // Taps at the button's place on the screen and does not call its handler, so the tap takes the
    // player's way. A failed ASSERT leaves just this helper; the test itself goes on.
    void TapChild(engine::GameObject& popup, const char* path) {
        engine::Transform* button = popup.transform().Find(path);
        ASSERT_NE(button, nullptr) << path;
        testsupport::TapAt(testsupport::ScreenCenterOf(button->gameObject()));
    }
};

TEST_P(AdsTicket, ATicketReplacesTheVideoOnlyWhenThePlayerSpendsIt) {
    const TicketCase& c = GetParam();
    items->GainItem(ItemNames::ITEM_TICKET_AD, c.tickets);
    // Scripted for every case, even where no video should be asked for. An unwanted request would
    // then end in a reward and be noticed in the counters.
    network->Script(AdOutcome::Watched);
    ads->OnVideoAdSkippable(
        AdType::ShopDaily, [this] { ++succeeded; }, [this] { ++interrupted; });
    testsupport::RunFrames(3);
    engine::GameObject* popup = Popup();
    // An ASSERT, because with the wrong answer here the choice below would either be skipped or
    // have no popup to act on.
    ASSERT_EQ(popup != nullptr, c.popup);
    if (popup) {
        auto* content = popup->transform().Find("Window/Content/Text")->gameObject().GetComponent<engine::Text>();
        EXPECT_EQ(content->text(),
                  "Spend an ad ticket instead of watching. You have " + std::to_string(c.tickets) + ".");
        EXPECT_EQ(network->requests(), 0) << "nothing is asked of the network before the player chose";
        switch (c.choice) {
            case TicketChoice::Ticket:
                TapChild(*popup, "Window/BtnTicket");
                break;
            case TicketChoice::TicketGoneMeanwhile:
                // A negative amount takes the tickets away behind the open popup, which still
                // offers them. The stock must be checked again at the tap; here that ends in an
                // interruption and a tip, not in a reward or a negative stock.
                items->GainItem(ItemNames::ITEM_TICKET_AD, -c.tickets);
                TapChild(*popup, "Window/BtnTicket");
                break;
            case TicketChoice::Ad:
                TapChild(*popup, "Window/BtnAd");
                break;
            case TicketChoice::Close:
                TapChild(*popup, "Window/BtnClose");
                break;
            case TicketChoice::GameCloses:
                // No button is tapped, yet the request must still be answered: the popup's
                // destruction counts as an interruption.
                engine::Object::Destroy(*popup);
                break;
            case TicketChoice::None:
                break;
        }
        testsupport::RunFrames(2);
        EXPECT_EQ(Popup(), nullptr) << "the popup is gone after the choice";
    }
    Settle();
    EXPECT_EQ(succeeded, c.succeeded);
    EXPECT_EQ(interrupted, c.interrupted);
    EXPECT_EQ(items->GetItemNum(ItemNames::ITEM_TICKET_AD), c.ticketsAfter);
    EXPECT_EQ(network->requests(), c.networkRequests);
    // A spent ticket is no watched video: no CompleteAD, no analytics.
    EXPECT_EQ(CompleteActions(), c.networkRequests ? c.succeeded : 0);
    if (c.choice == TicketChoice::Ticket) {
        EXPECT_THAT(analytics, IsEmpty());
        // Reads the stored data back, not the inventory in memory, so a ticket that was spent but
        // not saved would fail here. Otherwise a restart could bring it back.
        auto saved = UserDataStorage::ReadUserData();
        ASSERT_TRUE(saved);
        EXPECT_NE(saved->find("\"item_ticket_ad\": " + std::to_string(c.ticketsAfter)), std::string::npos)
            << "the spent ticket reached the disk";
    }
    if (c.choice == TicketChoice::TicketGoneMeanwhile)
        EXPECT_THAT(TipTexts(*heardTips), ElementsAre("You do not have enough of this item"));
}

// With no ticket the request goes straight to the video. With one, the stock drops just when the
// ticket button is used: 2 becomes 1 with no network request, while watching or closing leaves 1
// at 1. The last case ends at 0 because the test itself took the ticket.
INSTANTIATE_TEST_SUITE_P(
    Tickets, AdsTicket,
    ::testing::Values(TicketCase{"NoTicket", 0, TicketChoice::None, false, 1, 0, 0, 1},
                      TicketCase{"SpendsATicket", 2, TicketChoice::Ticket, true, 1, 0, 1, 0},
                      TicketCase{"WatchesInstead", 1, TicketChoice::Ad, true, 1, 0, 1, 1},
                      TicketCase{"ClosesThePopup", 1, TicketChoice::Close, true, 0, 1, 1, 0},
                      TicketCase{"GameClosesOverThePopup", 1, TicketChoice::GameCloses, true, 0, 1, 1, 0},
                      TicketCase{"TicketGoneMeanwhile", 1, TicketChoice::TicketGoneMeanwhile, true, 0, 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
