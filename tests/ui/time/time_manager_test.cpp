#include "ui/time/time_manager.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "core/data/game_data.h"
#include "engine/core/game_object.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"

namespace {

// Sets the time zone for one test and puts the old one back afterwards.
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TimeZone() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

class TimeManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameData::userData = std::make_shared<UserSaveData>();
        GameData::userData->userAccount = std::make_shared<ServerAccountData>();
        time = &engine::GameObject::Create("Services").AddComponent<TimeManager>();
    }
    void TearDown() override {
        GameData::Reset();
        EngineTest::TearDown();
    }
    ServerAccountData& account() { return *GameData::userData->userAccount; }
    TimeManager* time = nullptr;
};

struct DateCase {
    const char* name;
    int64_t base;
    int64_t stored;
    const char* tz;
    bool newDay, newWeek, newMonth;
};

TEST_F(TimeManagerTest, NewDayWeekAndMonthSinceTheStoredLogin) {
    constexpr int64_t kMon0304 = 1709546400;  // Monday 2024-03-04 10:00 UTC
    const DateCase cases[] = {
        {"no stored login", kMon0304, 0, "UTC0", true, true, true},
        {"week across new year", 1735725600 /* Wed 2025-01-01 */, 1735552800 /* Mon 2024-12-30 */, "UTC0", true,
         true, true},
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
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.name);
        TimeZone zone(c.tz);
        time->loginTimespan = c.base;
        account().loginTime = c.stored;
        EXPECT_EQ(time->CheckIsNewDay(), c.newDay);
        EXPECT_EQ(time->CheckIsNewWeek(), c.newWeek);
        EXPECT_EQ(time->CheckIsNewMonth(), c.newMonth);
    }
}

TEST_F(TimeManagerTest, CheckDateTimeStoresTheLoginAndTheFirstLoginAsRegisterTime) {
    TimeZone zone("UTC0");
    time->loginTimespan = 1709546400;
    GameData::CheckDateTime(*time);
    EXPECT_EQ(account().loginTime, 1709546400);
    EXPECT_EQ(account().registerTime, 1709546400);
    EXPECT_FALSE(time->CheckIsNewDay());

    time->loginTimespan += 2 * 86400;
    EXPECT_TRUE(time->CheckIsNewDay());
    GameData::CheckDateTime(*time);
    EXPECT_EQ(account().loginTime, 1709546400 + 2 * 86400);
    EXPECT_EQ(account().registerTime, 1709546400);

    GameData::Reset();
    testsupport::LogRecorder log;
    time->UpdateLoginTime();  // no save: nothing to store into
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
