// The providers and our outside services behind them, seen from the recording sink and the queue file:
// nothing without consent, both services with it, a refusal that stops everything and deletes the queue,
// the routing of custom events, the data of the publisher's events (games, items, ads, performance) and the
// service's (ads, resources, purchases), dropped long names, a failing service,
// the social kit's hide handler, and the queue file across a restart, at its size limit and after a kill.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/settings/setting_keys.h"
#include "engine/core/game_object.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "services/sdk/hub/analytics_manager.h"
#include "services/sdk/hub/brisk_quill.h"
#include "services/sdk/hub/brisk_quill_behaviour.h"
#include "services/sdk/outside/analytics_outbox.h"
#include "services/sdk/outside/attribution_kit.h"
#include "services/sdk/outside/event_file_queue.h"
#include "services/sdk/outside/recording_sink.h"
#include "services/sdk/outside/social_kit.h"
#include "services/sdk/providers/service_analytics_wrapper.h"
#include "services/sdk/utils/analytics_event_logger.h"
#include "services/sdk/utils/analytics_storage_helper.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Json = nlohmann::ordered_json;
using P = BriskQuill::AnalyticsProvider;

// A template because it takes both the sink's own list and the vectors that Of() returns. The
// texts keep the order of the records, so an ElementsAre on them checks the order, the number and
// the absence of strays in one go.
template <class Records>
std::vector<std::string> Names(const Records& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(r.service + "/" + r.name);
    return out;
}

// Throws on text that is not JSON, which fails the test. The result is an ordered_json: comparing
// two objects also compares the order of their keys, and reading a missing key with [] on a
// non-const value adds it as null, so check contains before reading a key that may be absent.
Json Payload(const SinkRecord& r) { return Json::parse(r.payload); }

// Reads the file itself and not the outbox, so the tests see what would survive the end of the
// program. A file that does not exist gives an empty list, and a last line without its newline is
// returned like the others.
std::vector<std::string> ReadQueueLines() {
    std::vector<std::string> lines;
    std::ifstream in(AnalyticsOutbox::QueuePath());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class ProvidersTest : public testsupport::EngineTest {
protected:
    /// A host whose consent step finds `consent` stored.
    BriskQuillBehaviour& StartHost(bool consent) {
        // The answer must be stored before the host starts, because its consent step reads it from
        // there. 1 means agreed and -1 refused; a deleted key, as one test uses, means the player
        // was never asked.
        engine::Prefs::SetInt(SettingKeys::ANALYTICS_CONSENT, consent ? 1 : -1);
        auto& host = engine::GameObject::Create("BriskQuill").AddComponent<BriskQuillBehaviour>();
        host.Init();
        return host;
    }
    // Sink() refers to the live recorder, while Service() and Publisher() filter it anew and
    // return copies. A copy kept by a test therefore survives a later Clear(), but a fresh call
    // sees just what came after it.
    static const RecordingSink& Sink() { return RecordingSink::Instance(); }
    static std::vector<SinkRecord> Service() { return Sink().Of("ServiceAnalytics"); }
    static std::vector<SinkRecord> Publisher() { return Sink().Of("PellarAnalytics"); }
    // One lost game at level 7. With consent it makes five records: progression, design and
    // progression for the analytics service, game_start and game_finish for the publisher. Other
    // tests count on that five. The score 12.9 shows who truncates it, and the two dictionaries
    // differ so that start and finish can't be mixed up.
    static void PlayOneGame() {
        BriskQuill::OnGameStarted(7, {{"room", 1}, {"trophy_rank", 0}, {"progress", 3}});
        BriskQuill::OnGameFinished(false, 12.9f, 7, {{"room", 4}, {"trophy_rank", 0}, {"progress", 7}});
    }
    testsupport::TempDir dir_;
};

// The old queue is planted before the host exists, so the start itself has to remove it.
// Afterwards events come in by each route, the game calls, a custom event naming both providers
// and the performance metrics, to show that none slips past the missing consent.
TEST_F(ProvidersTest, WithoutConsentNothingIsRecordedOrQueued) {
    // A queue left from a time the player had agreed goes too.
    dir_.WriteFile("data/analytics/events.jsonl", R"({"seq":1,"service":"PellarAnalytics","name":"app_open"})"
                                                  "\n");
    engine::Prefs::DeleteKey(SettingKeys::ANALYTICS_CONSENT);  // never asked: no consent
    auto& host = engine::GameObject::Create("BriskQuill").AddComponent<BriskQuillBehaviour>();
    host.Init();
    PlayOneGame();
    BriskQuill::TrackCustomEvent("custom", 1.0f, {}, "", {P::PellarAnalytics, P::ServiceAnalytics});
    AnalyticsManager::TrackPerformanceMetrics({});

    EXPECT_THAT(Sink().records(), IsEmpty());
    EXPECT_FALSE(AnalyticsOutbox::QueueExists());
    EXPECT_THAT(AnalyticsEventLogger::GetInstance().GetLogs(), IsEmpty());
    EXPECT_TRUE(ServiceAnalyticsWrapper::isDisabled());
    EXPECT_FALSE(AnalyticsManager::OnGameStartedEvent().HasHandlers()) << "both providers stopped listening";
    EXPECT_FALSE(AttributionKit::isStarted());
    EXPECT_FALSE(SocialKit::IsInitialized());
    // The same 2 that game_count carries in the test with consent, so a refusal does not shift the
    // count of games.
    EXPECT_EQ(AnalyticsStorageHelper::GetGameCount(), 2) << "the hub's own bookkeeping goes on";
}

TEST_F(ProvidersTest, WithConsentAGameReachesBothServicesAndTheQueue) {
    StartHost(true);
    // Launch records are compared per service, which leaves the order between the services open.
    // Of() keeps the order within one service, and that order is part of the check.
    EXPECT_THAT(Names(Sink().Of("PellarAnalytics")),
                ElementsAre("PellarAnalytics/app_install", "PellarAnalytics/app_open"));
    EXPECT_THAT(Names(Sink().Of("Attribution")), ElementsAre("Attribution/start"));
    EXPECT_THAT(Names(Sink().Of("Social")), ElementsAre("Social/advertiser_tracking", "Social/advertiser_id_collection",
                                                        "Social/auto_log_app_events", "Social/activate_app"));
    // Empties the recorder but not the queue file. That is why the names below start with the
    // game, while the line count further down still includes the launch.
    RecordingSink::Instance().Clear();
    PlayOneGame();

    EXPECT_THAT(Names(Service()),
                ElementsAre("ServiceAnalytics/progression", "ServiceAnalytics/design", "ServiceAnalytics/progression"));
    // Indexing is by position: the start comes first, then the finish sends its design event
    // before the progression that closes the level.
    Json start = Payload(Service()[0]), design = Payload(Service()[1]), fail = Payload(Service()[2]);
    EXPECT_EQ(start["status"], "Start");
    EXPECT_EQ(start["progression01"], "7");
    EXPECT_FALSE(start.contains("custom")) << "the game's dictionary never reaches the analytics service";
    EXPECT_EQ(design["event_id"], "GameFinished:7:False");
    EXPECT_EQ(fail["status"], "Fail");
    EXPECT_EQ(fail["score"], 12) << "12.9 truncated";

    // An ASSERT, because the next line indexes both records and a shorter list would be read past
    // its end.
    ASSERT_THAT(Names(Publisher()), ElementsAre("PellarAnalytics/game_start", "PellarAnalytics/game_finish"));
    Json gs = Payload(Publisher()[0]), gf = Payload(Publisher()[1]);
    EXPECT_EQ(gs["name"], "game_start");
    EXPECT_EQ(gs["data"]["level"], "7");
    EXPECT_EQ(gs["data"]["game_count"], 2);
    // The comparison includes the key order, so the dictionary must arrive as the caller wrote it:
    // room, trophy_rank, progress.
    EXPECT_EQ(gs["context"], Json::parse(R"({"room":1,"trophy_rank":0,"progress":3})")) << "the caller's dictionary";
    EXPECT_FALSE(gs.contains("cvars"));
    EXPECT_EQ(gs["pq_version"], "7.3.4");
    EXPECT_EQ(gs["analytics_consent_given"], true);
    EXPECT_EQ(gf["data"]["status"], false);
    EXPECT_FLOAT_EQ(gf["data"]["score"].get<float>(), 12.9f);
    EXPECT_EQ(gf["data"]["game_end_reason"], "none");
    EXPECT_EQ(gf["context"]["progress"], 7);

    // Every record is one line of the queue file, in the same order.
    std::vector<std::string> lines = ReadQueueLines();
    // 12 lines in all, the seven launch records that were cleared from the sink included.
    ASSERT_EQ(lines.size(), 1u + 4u + 2u + 5u);  // attribution, social, launches, the game
    EXPECT_EQ(Json::parse(lines.back())["name"], "game_finish");
    int64_t seq = 0;
    // Sequence numbers start at 1 in a new queue and rise by one without gaps, across the
    // services: the twelfth line must carry 12.
    for (const auto& line : lines) EXPECT_EQ(Json::parse(line)["seq"].get<int64_t>(), ++seq);
}

// Goes through consent, refusal and consent again on the same host, without a restart. After the
// refusal the game and the metrics are sent once more, to prove that the providers stay silent and
// that no event brings the file back.
TEST_F(ProvidersTest, RefusingStopsEverythingAndDeletesTheQueueAgreeingAgainStartsAfresh) {
    BriskQuillBehaviour& host = StartHost(true);
    PlayOneGame();
    ASSERT_TRUE(AnalyticsOutbox::QueueExists());
    host.StartTracking(false);
    EXPECT_FALSE(AnalyticsOutbox::QueueExists());
    // The refusal also empties the recorder, so the five records of the game just played are gone.
    // The counts after the second agreement therefore start from zero and need no Clear().
    EXPECT_THAT(Sink().records(), IsEmpty());
    EXPECT_THAT(AnalyticsEventLogger::GetInstance().GetLogs(), IsEmpty());
    EXPECT_FALSE(SocialKit::IsInitialized());
    EXPECT_FALSE(SocialKit::advertiserTrackingEnabled());
    EXPECT_FALSE(AttributionKit::isStarted());
    PlayOneGame();
    AnalyticsManager::TrackPerformanceMetrics({});
    EXPECT_THAT(Sink().records(), IsEmpty());
    EXPECT_FALSE(AnalyticsOutbox::QueueExists());

    host.StartTracking(true);
    PlayOneGame();
    EXPECT_THAT(Names(Service()),
                ElementsAre("ServiceAnalytics/progression", "ServiceAnalytics/design", "ServiceAnalytics/progression"));
    EXPECT_EQ(Publisher().size(), 2u) << "no second launch in the same run, only the game";
    // The old file held numbers beyond 1; had it been kept or its counter carried on, the first
    // line would not be 1 for this run's first event.
    EXPECT_EQ(Json::parse(ReadQueueLines().front())["seq"], 1) << "a new queue";
}

TEST_F(ProvidersTest, CustomEventsReachTheProvidersTheyName) {
    StartHost(true);
    RecordingSink::Instance().Clear();
    // Without a provider list the event goes to the analytics service alone, as the single record
    // for it in the expected names shows.
    BriskQuill::TrackCustomEvent("to_service");
    BriskQuill::TrackCustomEvent("to_publisher", 2.0f, {{"k", "v"}}, "type", {P::PellarAnalytics});
    // The list names the publisher first, yet the service's record comes first in the sink. The
    // order of delivery does not follow the order of the list.
    BriskQuill::TrackCustomEvent("to_both", std::nullopt, {}, "", {P::PellarAnalytics, P::ServiceAnalytics});
    EXPECT_THAT(Names(Sink().records()), ElementsAre("ServiceAnalytics/design", "PellarAnalytics/to_publisher",
                                                     "ServiceAnalytics/design", "PellarAnalytics/to_both"));
    EXPECT_EQ(Payload(Service()[0])["event_id"], "to_service");
    Json pub = Payload(Publisher()[0]);
    EXPECT_EQ(pub["type"], "type");
    EXPECT_EQ(pub["context"], Json::parse(R"({"k":"v"})")) << "its properties go as context variables";
}

// The two publisher events describe the same level differently: for ch2 and lv3 the start says
// "ch2:lv3" and the finish "ch2". Whoever matches starts with finishes has to allow for it, and
// this test keeps the difference from changing unnoticed.
TEST_F(ProvidersTest, TheFinishReportsTheFirstLevelPartTheStartTheJoinedText) {
    StartHost(true);
    RecordingSink::Instance().Clear();
    BriskQuill::OnGameStarted(std::string("ch2"), std::string("lv3"), std::nullopt);
    BriskQuill::OnGameFinished(true, 1, std::string("ch2"), std::string("lv3"), std::nullopt);
    ASSERT_EQ(Publisher().size(), 2u);
    EXPECT_EQ(Payload(Publisher()[0])["data"]["level"], "ch2:lv3");
    EXPECT_EQ(Payload(Publisher()[1])["data"]["level"], "ch2");
    // The analytics service gets the parts in separate fields instead of joined text, so the
    // second part stands alone here.
    EXPECT_EQ(Payload(Service()[0])["progression02"], "lv3");
}

TEST_F(ProvidersTest, AnItemTransactionHasATotalPriceOnlyWhenItCostsSomething) {
    StartHost(true);
    RecordingSink::Instance().Clear();
    ItemTransactionParameters free;
    // The name has a capital and a space on purpose: the publisher receives it in lower case with
    // an underscore, "gold_coin".
    free.item = {"Gold Coin", ItemTransactionParameters::ItemType::soft_currency};
    free.nbUnits = 3;
    free.unitCost = 0;
    free.transactionType = ItemTransactionParameters::TransactionType::Out;
    BriskQuill::OnItemTransaction(free);
    // A copy that differs from the free one in price and placement alone, so any other difference
    // in the data comes from those two. Three units at 2 make the total of 6.
    ItemTransactionParameters paid = free;
    paid.unitCost = 2;
    paid.placement = "shop";
    BriskQuill::OnItemTransaction(paid);
    ASSERT_EQ(Publisher().size(), 2u);
    Json a = Payload(Publisher()[0])["data"], b = Payload(Publisher()[1])["data"];
    EXPECT_EQ(a["item"], "gold_coin");
    EXPECT_EQ(a["item_type"], "soft_currency");
    EXPECT_EQ(a["transaction_type"], "out");
    EXPECT_FALSE(a.contains("total_price"));
    // A price of zero is still sent as unit_cost; it is the total that is left out, and so is a
    // placement that was never set.
    EXPECT_EQ(a["unit_cost"], 0);
    EXPECT_FALSE(a.contains("placement"));
    EXPECT_EQ(b["total_price"], 6);
    EXPECT_EQ(b["placement"], "shop");
}

// Sends each kind of event once and then reads the records by position, so the order of the calls
// here must match the tables below. Adding a call in the middle shifts the indices of both
// services.
TEST_F(ProvidersTest, AdResourcePurchaseAndPerformanceEventsCarryTheirDataToEachService) {
    StartHost(true);
    RecordingSink::Instance().Clear();
    // Starts a game so that the game count in the ad data has moved, then clears its records,
    // leaving the lists below to the events under test.
    BriskQuill::OnGameStarted(1);
    RecordingSink::Instance().Clear();
    AdShownAnalyticsInfo shown;
    shown.AdTag = "after_battle";
    shown.AdNetworkName = "stand-in";
    shown.AdLoadingTime = 1200;
    shown.AdCount = 3;
    shown.adPlacement = "shop";
    AdClickedAnalyticsInfo clicked;
    clicked.AdTag = "after_battle";
    clicked.AdNetworkName = "stand-in";
    // Another count than the 3 of the shown ad, so that data taken from the wrong one of the two
    // would be noticed.
    clicked.AdCount = 4;
    clicked.adPlacement = "shop";
    AnalyticsManager::TrackInterstitialShow(shown);
    AnalyticsManager::TrackInterstitialClick(clicked);
    AnalyticsManager::TrackRewardedShow(shown);
    AnalyticsManager::TrackRewardedClick(clicked);
    BriskQuill::OnCurrencyGiven("coin", 100, "chest", "reward");
    BriskQuill::OnCurrencyTaken("gem", 10, "item", "ticket");
    BriskQuill::OnIAPPurchase({"USD", 199, "pack", "pack_small", "shop"});
    PerformanceMetricsAnalyticsInfo metrics;
    metrics.BatteryLevel = 0.874f;
    // The values are given as minimum, maximum and average. Their fractions are chosen so that
    // rounding would show: 29.9 must become 29 and not 30, and 60.7 must become 60.
    metrics.Fps = {29.9f, 60.7f, 58.2f};
    // Bytes, written as multiples of 1048576 so that the expected megabytes can be read off: 300.5
    // gives 300 and 200.9 gives 200.
    metrics.MemoryUsage = {100.0f * 1048576, 300.5f * 1048576, 200.9f * 1048576};
    metrics.AverageMemoryUsagePercentage = 0.25;
    metrics.BadFrames = 7;
    metrics.TerribleFrames = 2;
    AnalyticsManager::TrackPerformanceMetrics(metrics);

    // The two lists show the split: currencies and the purchase do not reach the publisher, and
    // the performance metrics do not reach the analytics service. Ads go to both.
    EXPECT_THAT(Names(Publisher()), ElementsAre("PellarAnalytics/fs_shown", "PellarAnalytics/fs_click",
                                                "PellarAnalytics/rv_shown", "PellarAnalytics/rv_click",
                                                "PellarAnalytics/performance_metrics"));
    ASSERT_EQ(Publisher().size(), 5u);
    // One row for each of the first four publisher records, in the order of the calls above.
    // Interstitials put the tag under fs_type and rewarded ads under rv_type, and a click has no
    // loading time.
    struct AdCase {
        const char* typeKey;
        int adCount;
        bool loadingTime;
    };
    const AdCase ads[] = {{"fs_type", 3, true}, {"fs_type", 4, false}, {"rv_type", 3, true}, {"rv_type", 4, false}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Json data = Payload(Publisher()[i])["data"];
        EXPECT_EQ(data[ads[i].typeKey], "after_battle");
        // Compared with the stored count instead of a fixed number, so the test does not depend on
        // how many games were started before.
        EXPECT_EQ(data["game_count"], AnalyticsStorageHelper::GetGameCount());
        EXPECT_EQ(data["ad_count"], ads[i].adCount);
        EXPECT_EQ(data["network_name"], "stand-in");
        EXPECT_EQ(data.contains("ad_loading_time"), ads[i].loadingTime);
        // Guarded because reading the missing key of a click would add it as null and then fail
        // the comparison.
        if (ads[i].loadingTime) EXPECT_EQ(data["ad_loading_time"], 1200);
    }
    Json perf = Payload(Publisher()[4])["data"];
    EXPECT_EQ(perf["battery_level"], "87");
    EXPECT_EQ(perf["fps_min"], 29) << "truncated, not rounded";
    EXPECT_EQ(perf["fps_max"], 60);
    EXPECT_EQ(perf["fps_average"], 58);
    EXPECT_EQ(perf["memory_usage_mbyte_min"], 100);
    EXPECT_EQ(perf["memory_usage_mbyte_max"], 300);
    EXPECT_EQ(perf["memory_usage_mbyte_average"], 200);
    EXPECT_DOUBLE_EQ(perf["memory_usage_percentage"].get<double>(), 0.25);
    EXPECT_EQ(perf["bad_frames"], 7);
    EXPECT_EQ(perf["terrible_frames"], 2);

    EXPECT_THAT(Names(Service()),
                ElementsAre("ServiceAnalytics/ad", "ServiceAnalytics/ad", "ServiceAnalytics/ad", "ServiceAnalytics/ad",
                            "ServiceAnalytics/resource", "ServiceAnalytics/resource", "ServiceAnalytics/business"));
    ASSERT_EQ(Service().size(), 7u);
    const std::pair<const char*, const char*> adKinds[] = {
        {"Show", "Interstitial"}, {"Clicked", "Interstitial"}, {"Show", "RewardedVideo"}, {"Clicked", "RewardedVideo"}};
    for (size_t i = 0; i < 4; ++i) {
        Json ad = Payload(Service()[i]);
        EXPECT_EQ(ad["action"], adKinds[i].first) << i;
        EXPECT_EQ(ad["ad_type"], adKinds[i].second) << i;
        EXPECT_EQ(ad["ad_sdk_name"], "stand-in") << i;
        EXPECT_EQ(ad["ad_placement"], "shop") << i;
    }
    // Given currency is a Source and taken currency a Sink. The amount stays positive for both, so
    // the flow alone tells the direction.
    Json source = Payload(Service()[4]), sink = Payload(Service()[5]), business = Payload(Service()[6]);
    EXPECT_EQ(source["flow"], "Source");
    EXPECT_EQ(source["currency"], "coin");
    EXPECT_EQ(source["amount"], 100);
    EXPECT_EQ(source["item_type"], "chest");
    EXPECT_EQ(source["item_id"], "reward");
    EXPECT_EQ(sink["flow"], "Sink");
    EXPECT_EQ(sink["amount"], 10);
    EXPECT_EQ(business["currency"], "USD");
    EXPECT_EQ(business["amount"], 199);
    EXPECT_EQ(business["item_id"], "pack_small");
    EXPECT_EQ(business["cart_type"], "shop");

    // A battery the device does not report is sent as an empty text.
    RecordingSink::Instance().Clear();
    metrics.BatteryLevel = -1;
    AnalyticsManager::TrackPerformanceMetrics(metrics);
    ASSERT_EQ(Publisher().size(), 1u);
    EXPECT_EQ(Payload(Publisher()[0])["data"]["battery_level"], "");
}

// Uses the wrapper directly, without a host, so that events can be sent before it is initialized.
// The longest name that passes has 63 characters; both ways to the service, waiting in the queue
// and going straight out, are tried with 64.
TEST_F(ProvidersTest, DesignNamesOf64CharactersOrMoreAreNeverSentQueuedOrNot) {
    std::string ok(63, 'a'), tooLong(64, 'b');
    ServiceAnalyticsWrapper::TrackDesignEvent(ok + "1", std::nullopt);  // 64: waits in the queue, then dropped
    ServiceAnalyticsWrapper::TrackDesignEvent(ok, 1.0f);
    // Both wait, the one of 64 characters included: the length does not keep a name out of the
    // queue, it is dropped when the queue is replayed.
    EXPECT_EQ(ServiceAnalyticsWrapper::QueuedEvents().size(), 2u);
    // Another kind of event between the design events, to show that the queue keeps one order for
    // all kinds.
    ServiceAnalyticsWrapper::TrackProgressEvent(ProgressionStatus::Start, "1", "", "", std::nullopt);
    ASSERT_TRUE(ServiceAnalyticsWrapper::Initialize(true));
    ServiceAnalyticsWrapper::TrackDesignEvent(tooLong, std::nullopt);
    ServiceAnalyticsWrapper::TrackDesignEvent("short", std::nullopt);
    std::vector<std::string> sent;
    // A progression has no event_id, so its status stands in for it. That is where "Start" in the
    // expected list comes from.
    for (const auto& r : Service()) sent.push_back(Payload(r).value("event_id", Payload(r).value("status", "")));
    EXPECT_THAT(sent, ElementsAre(ok, "Start", "short")) << "queued events replay in order";
    EXPECT_THAT(ServiceAnalyticsWrapper::QueuedEvents(), IsEmpty());
}

// The throwing sink is added after the host has started, so the launch is delivered normally and
// the failures counted are those of one game.
TEST_F(ProvidersTest, AServiceThatFailsIsRecordedAsFailedAndTheGameNeverSeesIt) {
    struct ThrowingSink : AnalyticsSink {
        void Deliver(const SinkRecord&) override { throw std::runtime_error("disk on fire"); }
    } sink;
    StartHost(true);
    AnalyticsOutbox::AddSink(&sink);
    EXPECT_NO_THROW(PlayOneGame());
    // The outbox was given the address of a local object, so it is taken out before the test ends
    // and the object goes away.
    AnalyticsOutbox::RemoveSink(&sink);
    int failed = 0;
    // The log also holds the launch events that succeeded, hence the filter on the error state.
    // The exception's text must come through unchanged.
    for (const auto& e : AnalyticsEventLogger::GetInstance().GetLogs())
        if (e.state == DebugAnalyticsStateEnum::Error) {
            ++failed;
            EXPECT_EQ(e.error, "disk on fire");
        }
    EXPECT_EQ(failed, 5) << "two progressions, the design event, game_start and game_finish";
}

TEST_F(ProvidersTest, TheSocialKitsHideHandlerLeavesTheTimeScaleAlone) {
    StartHost(true);
    ASSERT_TRUE(SocialKit::IsInitialized());
    // Zero stands for a paused game and the others for raised speeds. The scale is set again
    // before each call, so a change made by one call can't hide or cause a failure in the next.
    for (float scale : {0.0f, 1.5f, 2.0f})
        for (bool shown : {true, false}) {
            engine::Time::SetTimeScale(scale);
            SocialKit::NotifyGameShown(shown);
            EXPECT_EQ(engine::Time::timeScale(), scale) << "a paused game stays paused, the speed stays";
        }
    // The time scale is global to the engine, so it goes back to normal speed here.
    engine::Time::SetTimeScale(1);
}

// The sequence numbers are noted before the reset, because the recorder is refilled by the second
// start. What was queued must come first and marked as replayed, followed by the new launch with
// the next number.
TEST_F(ProvidersTest, QueuedEventsAreReplayedInOrderAfterARestart) {
    StartHost(true);
    PlayOneGame();
    std::vector<std::string> before = ReadQueueLines();
    std::vector<int64_t> seqBefore;
    for (const auto& r : Sink().records()) seqBefore.push_back(r.sequence);

    engine::ResetEngine();  // the program ends; the files stay
    StartHost(true);
    std::vector<SinkRecord> records(Sink().records().begin(), Sink().records().end());
    ASSERT_GE(records.size(), seqBefore.size());
    for (size_t i = 0; i < seqBefore.size(); ++i) {
        EXPECT_TRUE(records[i].replayed) << i;
        EXPECT_EQ(records[i].sequence, seqBefore[i]);
    }
    EXPECT_EQ(records[seqBefore.size() - 1].name, "game_finish");
    EXPECT_EQ(records[seqBefore.size()].service, "Attribution") << "then this run's start";
    EXPECT_FALSE(records[seqBefore.size()].replayed);
    EXPECT_EQ(records[seqBefore.size()].sequence, seqBefore.back() + 1);
    // Replaying neither removes lines nor writes them again. With 12 lines before, the file grows
    // just by the records that are new in this run.
    EXPECT_EQ(ReadQueueLines().size(), before.size() + (records.size() - seqBefore.size()));
}

TEST_F(ProvidersTest, TheQueueDropsItsOldestEventsAtItsLimit) {
    // Set before the host starts, so the launch events count towards the limit too.
    AnalyticsOutbox::SetQueueLimitBytes(4000);
    StartHost(true);
    for (int i = 0; i < 40; ++i) BriskQuill::TrackCustomEvent("event_" + std::to_string(i));
    size_t size = 0;
    // The extra byte is the newline, which getline removes but the file contains.
    for (const auto& line : ReadQueueLines()) size += line.size() + 1;
    EXPECT_LE(size, 4000u);
    std::vector<std::string> lines = ReadQueueLines();
    // A queue that threw everything away on reaching the limit would also be small enough; at
    // least five lines show that it keeps a useful tail.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(Json::parse(lines.back())["payload"]["event_id"], "event_39");
    int64_t prev = 0;
    for (const auto& line : lines) {
        // The first number may be well above 1, since the oldest lines are gone. That is why the
        // loop asks for rising numbers and not for a count from 1.
        int64_t seq = Json::parse(line)["seq"];
        EXPECT_GT(seq, prev) << "still in order";
        prev = seq;
    }
    EXPECT_EQ(Sink().Of("ServiceAnalytics").size(), 40u) << "every event was delivered meanwhile";
}

// The planted file has a whole event, a line that is no JSON, another whole event and a beginning
// without its end or newline. Two events are expected back, and the writer must go on behind them
// on a line of its own.
TEST_F(ProvidersTest, ATornLastLineIsCutAndDamagedLinesAreSkipped) {
    std::string good1 = R"({"seq":1,"service":"PellarAnalytics","name":"app_open","payload":{}})";
    std::string good2 = R"({"seq":2,"service":"PellarAnalytics","name":"game_start","payload":{"a":1}})";
    dir_.WriteFile("data/analytics/events.jsonl",
                   good1 + "\n" + "not json\n" + good2 + "\n" + R"({"seq":3,"service":"Pellar)");
    StartHost(true);
    std::vector<SinkRecord> replayed;
    for (const auto& r : Sink().records())
        if (r.replayed) replayed.push_back(r);
    ASSERT_EQ(replayed.size(), 2u);
    EXPECT_EQ(replayed[1].payload, R"({"a":1})");
    std::vector<std::string> lines = ReadQueueLines();
    EXPECT_EQ(lines[0], good1);
    // Index 2 and not 1: the damaged line is skipped on replay but stays in the file between the
    // two good ones.
    EXPECT_EQ(lines[2], good2);
    // The torn event also claimed 3, but it was cut, so the number is free again and the new event
    // takes it.
    EXPECT_EQ(Json::parse(lines[3])["seq"], 3) << "the next event follows the last complete one";
    for (size_t i = 3; i < lines.size(); ++i) EXPECT_FALSE(Json::parse(lines[i], nullptr, false).is_discarded());
}

// A second process does the writing, because a kill can't be simulated within one: no destructor
// runs and nothing gets closed in order. The parent then opens the file as the next start of the
// program would.
TEST_F(ProvidersTest, AQueueWhoseWriterIsKilledReadsBackOnlyWholeEvents) {
    std::string path = dir_.path() + "/killed/events.jsonl";
    std::string payload(300, 'x');
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 64 MiB, far above what is needed before the kill, so that dropping old events does not
        // disturb the check that the numbers begin at 1.
        EventFileQueue queue(path, size_t{64} << 20);
        queue.Open();
        // Has no end on purpose. The child must never leave this loop, or it would carry on with
        // the rest of the test as a second copy of the runner.
        for (int i = 1;; ++i) queue.Append("{\"seq\":" + std::to_string(i) + ",\"pad\":\"" + payload + "\"}");
    }
    // Kill it once it has written a good many events, however slowly a loaded machine lets it run.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::error_code ec;
    // Waits for 100 * 300 = 30000 bytes, which is about 94 lines of some 320 bytes. While the file
    // does not exist, file_size returns the largest possible value, which is not below the limit;
    // the check of ec keeps the loop waiting in that case.
    while (std::chrono::steady_clock::now() < deadline &&
           (std::filesystem::file_size(path, ec) < 100 * payload.size() || ec))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(child, SIGKILL);
    int status = 0;
    // Besides collecting the child, this makes sure the writer is gone before the file is opened
    // again.
    waitpid(child, &status, 0);
    // Proves that the child was still writing when the signal came, and had not ended by itself.
    ASSERT_TRUE(WIFSIGNALED(status));

    EventFileQueue queue(path, size_t{64} << 20);
    ASSERT_TRUE(queue.Open());
    std::vector<std::string> lines = queue.ReadLines();
    ASSERT_FALSE(lines.empty());
    // Line i must hold number i + 1, so a gap, a repeat or half an event in the middle shows at
    // once. How many lines there are depends on the machine and is left open.
    for (size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(Json::parse(lines[i])["seq"], static_cast<int64_t>(i + 1)) << "no event lost or torn before the end";
    // Had a torn end been left in place, this event would be glued to it and could not be read
    // back as its own line.
    ASSERT_TRUE(queue.Append(R"({"seq":"after"})"));
    EXPECT_EQ(queue.ReadLines().back(), R"({"seq":"after"})");
}

}  // namespace
