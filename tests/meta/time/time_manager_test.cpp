/*
 * Checks the game clock, which is a base in Unix seconds (loginTimespan) plus the seconds ticked
 * since (secPassed). The base comes from the device clock in Init or from a server reply, and many
 * tests simply set it. The stored account times are compared with this clock to answer questions
 * about new days, time away and registration. Device clock and server requester are static hooks:
 * a test that replaces one clears it at its end, because it would otherwise reach into later
 * tests. The last test covers timers, which live only as long as their owner stays active.
 */
#include "meta/time/time_manager.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/save/user_data_storage.h"
#include "engine/core/game_object.h"
#include "engine/task/task.h"
#include "engine/time/time.h"
#include "meta/time/coroutine_timer.h"
#include "meta/time/time_events.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

// Sets the time zone for one test and puts the old one back afterwards.
class TimeZone {
public:
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned. tzset then makes the C library take up the new zone for its local times.
    explicit TimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    // Runs even when an assertion leaves the test early, so the zone never leaks into the next
    // test.
    ~TimeZone() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all. This is kept apart from a set value, so that the
    // destructor can remove the variable again.
    std::optional<std::string> saved_;
};

// Records the seconds of every tick (and owns timers in the timer test).
class TickRecorder : public engine::Component {
public:
    // Keeps each tick in order, so a skipped or doubled second shows up and not just a wrong
    // total.
    std::vector<int> seen;
    void Awake() override {
        EventManager::StartListening<TimeTickArgs>(TimeEvents::EVENT_TIME_TICK, this, &TickRecorder::OnTick);
    }
    void OnTick(TimeTickArgs* args) { seen.push_back(args->secPassedSinceStart); }
};

// Builds only an event bus, a minimal save and the time manager, without the rest of the game's
// services.
class TimeManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The bus is created first, so that it is there when other components start listening or
        // raise ticks.
        engine::GameObject::Create("Bus").AddComponent<EventManager>();
        GameData::userData = std::make_shared<UserSaveData>();
        GameData::userData->userAccount = std::make_shared<ServerAccountData>();
        time = &engine::GameObject::Create("Services").AddComponent<TimeManager>();
    }
    // The save is held in static data and would outlive the objects of this test, so it is dropped
    // by hand.
    void TearDown() override {
        GameData::Reset();
        EngineTest::TearDown();
    }
    // Dereferences the save without a check, so it must not be used after GameData::Reset().
    ServerAccountData& account() { return *GameData::userData->userAccount; }
    TimeManager* time = nullptr;
};

// The base is the current login and stored is the login before it, both in Unix seconds. The flags
// are the expected answers.
struct DateCase {
    const char* name;
    int64_t base;
    int64_t stored;
    const char* tz;
    bool newDay, newWeek, newMonth;
};

TEST_F(TimeManagerTest, NewDayWeekAndMonthSinceTheStoredLogin) {
    constexpr int64_t kMon0304 = 1709546400;  // Monday 2024-03-04 10:00 UTC
    // The rows fix these rules. A day is new only when the local date is later. A week is new
    // whenever the UTC week differs, even backwards; it starts on Monday, and a change of year
    // also starts one, as from Mon 30 December to Wed 1 January. A month is new only when year and
    // month in UTC are later. A stored time of 0 makes all three true.
    const DateCase cases[] = {
        {"no stored login", kMon0304, 0, "UTC0", true, true, true},
        {"week across new year", 1735725600 /* Wed 2025-01-01 */, 1735552800 /* Mon 2024-12-30 */, "UTC0", true, true,
         true},
        {"Sunday shares the Monday's week", 1710108000 /* Sun 03-10 22:00 */, kMon0304, "UTC0", true, false, false},
        {"next Monday", 1710115200 /* Mon 03-11 00:00 */, 1710108000, "UTC0", true, true, false},
        {"same day", 1709553600 /* Mon 03-04 12:00 */, kMon0304, "UTC0", false, false, false},
        {"UTC dates differ", 1709604000 /* Tue 03-05 02:00 */, 1709582400 /* Mon 03-04 20:00 */, "UTC0", true, false,
         false},
        {"local dates agree", 1709604000, 1709582400, "JST-9", false, false, false},
        {"earlier base", kMon0304, 1710115200, "UTC0", false, true, false},
        {"next month", 1706749200 /* Thu 02-01 01:00 */, 1706742000 /* Wed 01-31 23:00 */, "UTC0", true, false, true},
        {"later month of an earlier year", 1679306400 /* 2023-03-20 */, 1706742000, "UTC0", false, true, false},
        {"damaged stored time", kMon0304, std::numeric_limits<int64_t>::max(), "UTC0", false, true, false},
        // West of UTC a month ends locally hours after it ends in UTC: day by local time, month by UTC.
        {"local month end", 1709267400 /* 03-01 04:30 UTC, 02-29 23:30 local */,
         1709208000 /* 02-29 12:00 UTC, 07:00 local */, "EST5", false, false, true},
        {"just after local midnight", 1709614830 /* 03-05 00:00:30 local */, 1709614770 /* 03-04 23:59:30 local */,
         "EST5", true, false, false},
        // East of UTC the year turns locally while UTC still has 31 December.
        {"local new year", 1735660800 /* 2024-12-31 16:00 UTC, 2025-01-01 01:00 local */,
         1735639200 /* 12-31 10:00 UTC */, "JST-9", true, false, false},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so each row starts from the original zone.
        TimeZone zone(c.tz);
        time->loginTimespan = c.base;
        account().loginTime = c.stored;
        EXPECT_EQ(time->CheckIsNewDay(), c.newDay);
        EXPECT_EQ(time->CheckIsNewWeek(), c.newWeek);
        EXPECT_EQ(time->CheckIsNewMonth(), c.newMonth);
    }
}

// The first login is kept as the register time, and later logins must not move it. The login time
// itself is overwritten on each call.
TEST_F(TimeManagerTest, ALoginBecomesTheRegisterTimeOnlyWhileNoneIsStored) {
    struct Case {
        int64_t registerBefore, login, registerAfter;
    };
    // A register time of 0, or one below it that a damaged save carried, is no register time.
    const Case cases[] = {{0, 1709546400, 1709546400}, {-5, 1709546400, 1709546400}, {1700000000, 1709546400, 1700000000}};
    for (const Case& c : cases) {
        account().registerTime = c.registerBefore;
        account().SetUserLoginTime(c.login);
        EXPECT_EQ(account().registerTime, c.registerAfter) << c.registerBefore;
        EXPECT_EQ(account().loginTime, c.login);
    }
}

TEST_F(TimeManagerTest, CheckDateTimeStoresTheLoginAndTheFirstLoginAsRegisterTime) {
    TimeZone zone("UTC0");
    time->loginTimespan = 1709546400;
    // Stores the current login into the account. Questions about a new day have to be asked before
    // this call, because afterwards the clock is compared with its own value.
    GameData::CheckDateTime(*time);
    EXPECT_EQ(account().loginTime, 1709546400);
    EXPECT_EQ(account().registerTime, 1709546400);
    EXPECT_FALSE(time->CheckIsNewDay());

    // Two days later the day is new until the login is stored again. The register time stays at
    // the first login.
    time->loginTimespan += 2 * 86400;
    EXPECT_TRUE(time->CheckIsNewDay());
    GameData::CheckDateTime(*time);
    EXPECT_EQ(account().loginTime, 1709546400 + 2 * 86400);
    EXPECT_EQ(account().registerTime, 1709546400);

    // From here on there is no account, so the update has to notice the missing save and log one
    // warning instead of writing.
    GameData::Reset();
    testsupport::LogRecorder log;
    time->UpdateLoginTime();  // no save: nothing to store into
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// The current time in Unix seconds and the expected seconds until the next day, week and month
// begin.
struct CountdownCase {
    const char* name;
    int64_t now;
    int day, week, month;
};

TEST_F(TimeManagerTest, CountdownsToTheNextDayWeekAndMonthInUtc) {
    TimeZone zone("EST5");  // the countdowns ignore the device's zone
    // Exactly on a boundary the full length is returned, not 0: Monday at midnight gives 86400 and
    // 604800. For Wednesday 31 January at noon, 43200 s remain of the day and month, and the week
    // adds Thursday to Sunday, 4 * 86400.
    const CountdownCase cases[] = {
        {"Sunday 23:00", 1710111600 /* Sun 2024-03-10 */, 3600, 3600, 21 * 86400 + 3600},
        {"Monday at midnight", 1710115200 /* Mon 2024-03-11 */, 86400, 604800, 21 * 86400},
        {"31 January", 1706659200 + 43200 /* Wed 2024-01-31 12:00 */, 43200, 4 * 86400 + 43200, 43200},
        {"15 December", 1734264000 /* Sun 2024-12-15 12:00 */, 43200, 43200, 16 * 86400 + 43200},
        {"last second of a year", 1735689599 /* Tue 2024-12-31 23:59:59 */, 1, 5 * 86400 + 1, 1},
    };
    for (const CountdownCase& c : cases) {
        SCOPED_TRACE(c.name);
        time->loginTimespan = c.now;
        // The ticked seconds are added to the base, so they are cleared to make the clock equal to
        // the time in the row.
        time->secPassed = 0;
        EXPECT_EQ(time->GetSecondUntilNextDay(), c.day);
        EXPECT_EQ(time->GetSecondsUntilNextWeek(), c.week);
        EXPECT_EQ(time->GetSecondUntilNextMonth(), c.month);
        EXPECT_EQ(time->GetSecondUntilResetDate(DurationType::Daily), c.day);
        EXPECT_EQ(time->GetSecondUntilResetDate(DurationType::Weekly), c.week);
        EXPECT_EQ(time->GetSecondUntilResetDate(DurationType::Monthly), c.month);
        // Durations without a reset date of their own, here Day3 and Endless, use the countdown to
        // the next day.
        EXPECT_EQ(time->GetSecondUntilResetDate(DurationType::Day3), c.day);
        EXPECT_EQ(time->GetSecondUntilResetDate(DurationType::Endless), c.day);
    }
    time->loginTimespan = 1710111600 - 10;  // the ticked seconds count: Sunday 22:59:50 plus 10 s
    time->secPassed = 10;
    EXPECT_EQ(time->GetSecondsUntilNextWeek(), 3600);
}

TEST_F(TimeManagerTest, TicksOnRealTimeIntoPlayTimeAndTheGameClock) {
    // This clock stands still, so the seconds counted below can come only from the ticks.
    TimeManager::SetDeviceClock([] { return int64_t{1709546400}; });
    GameData::userData->userStats = std::make_shared<UserStats>();
    // Two seconds short of ten minutes, so that the two ticks below reach 600 exactly.
    GameData::userData->userStats->totalPlayTime = 598;
    // Created before Init, so that it is listening when the first tick is raised.
    auto& ticks = engine::GameObject::Create("Ticks").AddComponent<TickRecorder>();
    time->Init();
    EXPECT_EQ(time->loginTimespan, 1709546400);
    engine::Time::SetTimeScale(0);  // a paused battle does not stop the clock
    // 125 frames are about 2.08 s: enough for the second tick and well short of the third.
    testsupport::RunFrames(60 * 2 + 5);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(time->secPassed, 2);
    EXPECT_EQ(ticks.seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(GameData::userData->userStats->totalPlayTime, 600);
    // Ten minutes count as passed at 600 seconds of play time, not only beyond it.
    EXPECT_TRUE(time->CheckIsPass10Min());
    EXPECT_EQ(time->GetCurrentTimeSpan(), 1709546402);

    testsupport::RunFrames(1, 5.0f);  // a frame of 5 s is one tick, not five
    EXPECT_EQ(time->secPassed, 3);
    EXPECT_EQ(GameData::userData->userStats->totalPlayTime, 601);
    TimeManager::SetDeviceClock({});
}

TEST_F(TimeManagerTest, SavesAreStampedWithTheGameClock) {
    testsupport::TempDir dir;
    TimeManager::SetDeviceClock([] { return int64_t{1700000000}; });
    time->Init();
    // Sets the ticked seconds by hand, so the save must be stamped with 1700000000 + 30 and not
    // with the bare device time.
    time->secPassed = 30;
    ASSERT_TRUE(GameData::OnSave());
    EXPECT_EQ(account().saveTime, 1700000030);
    // The argument is the current time: 1700000090 - 1700000030 = 60 seconds away.
    EXPECT_EQ(time->GetAFKSeconds(1700000090), 60);
    account().saveTime = 0;
    EXPECT_EQ(time->GetAFKSeconds(1700000090), 0) << "no save time stored";
    // The difference to a time this far in the past fits neither an int nor 64 bits, so the result
    // has to stop at the largest int.
    account().saveTime = std::numeric_limits<int64_t>::min() + 5;
    EXPECT_EQ(time->GetAFKSeconds(1700000090), std::numeric_limits<int>::max()) << "saturated, never wrapped";
    TimeManager::SetDeviceClock({});
}

// One server answer and what must follow from it: the result of the task, how often each callback
// runs, and the base afterwards.
struct NetCase {
    const char* name;
    TimeManager::NetOutcome outcome;
    const char* body;
    bool result;
    int successes, failures;
    int64_t baseAfter;
};

TEST_F(TimeManagerTest, ServerTimeEndsInEveryOutcomeAndMovesTheBaseOnlyOnSuccess) {
    constexpr int64_t kBase = 1700000000;
    // Only a reply with a readable timespan moves the base. A success with an unusable body is
    // treated like a failure. A time-out returns false but runs neither callback.
    const NetCase cases[] = {
        {"success", TimeManager::NetOutcome::Success, R"({"timespan":1709546400})", true, 1, 0, 1709546400},
        {"conflict", TimeManager::NetOutcome::Conflict, "", false, 0, 1, kBase},
        {"failure", TimeManager::NetOutcome::Failure, "", false, 0, 1, kBase},
        {"time-out", TimeManager::NetOutcome::Timeout, "", false, 0, 0, kBase},
        {"success without a time", TimeManager::NetOutcome::Success, R"({"time":"soon"})", false, 0, 1, kBase},
        {"success that is no JSON", TimeManager::NetOutcome::Success, "<html>", false, 0, 1, kBase},
    };
    for (const NetCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string sentFunction, sentBody;
        // The coroutine reads its captures through the lambda object, so the requester stays in
        // place until the task has completed. The case is captured by copy, the two strings by
        // reference to be read after the answer.
        TimeManager::SetServerTimeRequester(
            [&, c](std::string function, std::string body) -> engine::Task<TimeManager::NetReply> {
                sentFunction = function;
                sentBody = body;
                // Lets the answer arrive a frame later, so that GetNetTime really has to suspend
                // and resume.
                co_await engine::NextFrame();
                co_return TimeManager::NetReply{c.outcome, c.body};
            });
        // The success row moves the base and the stored login, so each pass sets them again.
        time->loginTimespan = kBase;
        time->secPassed = 5;
        account().loginTime = 0;
        // 400 seconds before the server time, which is the time away expected after a success. The
        // 5 ticked seconds are not added to it.
        account().saveTime = 1709546000;
        int successes = 0, failures = 0;
        auto task = time->GetNetTime([&](int64_t) { ++successes; }, [&] { ++failures; });
        ASSERT_TRUE(testsupport::RunUntil([&] { return task.IsCompleted(); }, 5, "server time answered"));
        EXPECT_EQ(task.GetResult(), c.result);
        EXPECT_EQ(sentFunction, "F_GET_TIME");
        EXPECT_EQ(sentBody, R"({"zone":"UTC"})");
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(time->loginTimespan, c.baseAfter);
        EXPECT_EQ(time->secPassed, 5) << "the ticked seconds stay";
        if (c.result) {
            EXPECT_EQ(account().loginTime, 1709546400);
            EXPECT_EQ(time->secAFK, 400);
        }
    }
    // The next test relies on there being no requester.
    TimeManager::SetServerTimeRequester({});
}

TEST_F(TimeManagerTest, WithoutACloudClientServerTimeFailsAtOnce) {
    time->loginTimespan = 42;
    int failures = 0;
    auto task = time->GetNetTime([](int64_t) { FAIL() << "no success without a server"; }, [&] { ++failures; });
    // No frame has run since the call, so without a client the task must finish before GetNetTime
    // returns.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.GetResult());
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(time->loginTimespan, 42);
}

TEST_F(TimeManagerTest, TimersFollowGameTimeRealTimeAndTheirOwner) {
    // The recorder serves here only as a component that can own timers; its ticks are not looked
    // at.
    auto& owner = engine::GameObject::Create("Owner").AddComponent<TickRecorder>();
    int game = 0, real = 0, repeated = 0, frame = 0;
    CoroutineTimer::Start(owner, 0.5f, [&] { ++game; });
    CoroutineTimer::StartRealtime(owner, 0.5f, [&] { ++real; });
    CoroutineTimer::Handle every = CoroutineTimer::Start(owner, 0.25f, true, [&] { ++repeated; });
    CoroutineTimer::NextFrame(owner, [&] { ++frame; });
    CoroutineTimer::Start(owner, 0.1f, nullptr);  // a missing callback is skipped
    // Paused before the first frame runs, so the game-time timers have not advanced when they are
    // checked.
    engine::Time::SetTimeScale(0);
    // 40 frames are about 0.67 s of real time, past the 0.5 s of the real-time timer.
    testsupport::RunFrames(40);
    // The next-frame callback does not wait for game time, so it has run in spite of the pause.
    EXPECT_EQ(frame, 1);
    EXPECT_EQ(real, 1) << "real time runs while paused";
    EXPECT_EQ(game, 0) << "game time does not";
    EXPECT_EQ(repeated, 0);
    engine::Time::SetTimeScale(1);
    // The same 0.67 s now count as game time. The 0.5 s timer fires once; the repeating one fires
    // at 0.25 s and 0.5 s, and its third turn at 0.75 s is not reached.
    testsupport::RunFrames(40);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(repeated, 2);
    every.Stop();
    EXPECT_FALSE(every.IsRunning());
    testsupport::RunFrames(40);
    EXPECT_EQ(repeated, 2);

    CoroutineTimer::Handle gone = CoroutineTimer::Start(owner, 0.1f, [&] { ++game; });
    owner.gameObject().SetActive(false);  // a deactivated owner ends its timers
    // Activating the owner again does not revive the timer: 20 frames are about 0.33 s, well past
    // its 0.1 s, and the count stays at 1.
    owner.gameObject().SetActive(true);
    testsupport::RunFrames(20);
    EXPECT_EQ(game, 1);
    EXPECT_FALSE(gone.IsRunning());
    CoroutineTimer::Handle never = CoroutineTimer::Start(owner, 0.1f, [&] { ++game; });
    // Destroying the owner ends the timer started just above. The reference to the owner is
    // invalid from here on, so the last check reads only the counter.
    engine::Object::DestroyImmediate(owner.gameObject());
    testsupport::RunFrames(20);
    EXPECT_EQ(game, 1);
}

}  // namespace
