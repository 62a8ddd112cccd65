/*
 * Drives engine::StateMachine through changes and updates and compares the order of handler calls
 * with a log. The fixture registers handlers for the four states that append to one shared log, so
 * a test usually moves to a start state, clears the log and checks what follows. Several tests
 * replace one handler with a lambda that calls back into the machine or throws. They show that a
 * change asked for in Enter or Exit waits for the running change, while one asked for in Update is
 * carried out at once.
 */
#include "engine/fsm/state_machine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

enum class S { None, Idle, Run, Jump };

/// A machine whose handlers write "<state>:<handler>" to a log.
class FsmTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Indexed by the enum's value, so the order here must match S.
        const char* names[] = {"None", "Idle", "Run", "Jump"};
        for (S s : {S::None, S::Idle, S::Run, S::Jump}) {
            std::string n = names[static_cast<int>(s)];
            // The handlers copy n because it dies at the end of each loop pass.
            fsm.On(s)
                .Enter([this, n] { log.push_back(n + ":enter"); })
                .Update([this, n] { log.push_back(n + ":update"); })
                .Exit([this, n] { log.push_back(n + ":exit"); });
        }
    }
    engine::StateMachine<S> fsm;
    std::vector<std::string> log;
};

TEST_F(FsmTest, FirstChangeOnlyEntersEvenTheZeroState) {
    EXPECT_FALSE(fsm.HasState());
    fsm.Update();  // no state yet: nothing to update
    fsm.ChangeState(S::None);
    EXPECT_THAT(log, ElementsAre("None:enter"));
    EXPECT_TRUE(fsm.HasState());
    EXPECT_EQ(fsm.CurrentState(), S::None);
}

TEST_F(FsmTest, ChangeRunsExitOfTheOldThenEnterOfTheNew) {
    fsm.ChangeState(S::Idle);
    log.clear();
    fsm.ChangeState(S::Run);
    EXPECT_THAT(log, ElementsAre("Idle:exit", "Run:enter"));
    EXPECT_EQ(fsm.CurrentState(), S::Run);
    EXPECT_EQ(fsm.PreviousState(), S::Idle);
}

TEST_F(FsmTest, ChangingToTheCurrentStateRunsNothing) {
    fsm.ChangeState(S::Idle);
    fsm.ChangeState(S::Run);
    log.clear();
    fsm.ChangeState(S::Run);
    EXPECT_THAT(log, IsEmpty());
    // The ignored change must not shift the history either: Idle stays the previous state instead
    // of becoming Run.
    EXPECT_EQ(fsm.PreviousState(), S::Idle);
}

TEST_F(FsmTest, UpdateCallsOnlyTheCurrentStatesHandler) {
    fsm.ChangeState(S::Idle);
    fsm.Update();
    fsm.ChangeState(S::Jump);
    fsm.Update();
    fsm.Update();
    EXPECT_THAT(log, ElementsAre("Idle:enter", "Idle:update", "Idle:exit", "Jump:enter", "Jump:update", "Jump:update"));
}

TEST_F(FsmTest, StatesWithoutHandlersDoNothingThere) {
    engine::StateMachine<S> bare;
    int entered = 0;
    bare.On(S::Run).Enter([&] { ++entered; });
    bare.ChangeState(S::Idle);
    bare.Update();
    bare.ChangeState(S::Run);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(bare.CurrentState(), S::Run);
}

TEST_F(FsmTest, ChangeFromInsideEnterWaitsForTheRunningEnter) {
    // Registering Enter again replaces the fixture's handler, so no "Run:enter" is logged, while
    // the Exit registered in SetUp still runs.
    fsm.On(S::Run).Enter([this] {
        log.push_back("Run:enter begins");
        fsm.ChangeState(S::Jump);
        // Logs 2, the value of Run: the change to Jump is held until this handler returns.
        log.push_back("Run:enter ends in " + std::to_string(static_cast<int>(fsm.CurrentState())));
    });
    fsm.ChangeState(S::Idle);
    log.clear();
    fsm.ChangeState(S::Run);
    EXPECT_THAT(log, ElementsAre("Idle:exit", "Run:enter begins", "Run:enter ends in 2", "Run:exit", "Jump:enter"));
    EXPECT_EQ(fsm.CurrentState(), S::Jump);
    EXPECT_EQ(fsm.PreviousState(), S::Run);
}

TEST_F(FsmTest, ChangeFromInsideExitFinishesTheRunningChangeFirst) {
    fsm.On(S::Idle).Exit([this] {
        log.push_back("Idle:exit");
        fsm.ChangeState(S::Jump);
        fsm.ChangeState(S::Jump);  // asked twice: the second is a no-op once Jump is current
    });
    fsm.ChangeState(S::Idle);
    log.clear();
    fsm.ChangeState(S::Run);
    // Run is entered and left again, although Jump was asked for before Run became current.
    EXPECT_THAT(log, ElementsAre("Idle:exit", "Run:enter", "Run:exit", "Jump:enter"));
    EXPECT_EQ(fsm.CurrentState(), S::Jump);
}

TEST_F(FsmTest, ChangeFromInsideUpdateHappensAtOnce) {
    fsm.On(S::Idle).Update([this] {
        fsm.ChangeState(S::Run);
        log.push_back("after change: " + std::to_string(static_cast<int>(fsm.CurrentState())));
    });
    fsm.ChangeState(S::Idle);
    log.clear();
    fsm.Update();
    // The 2 is Run, so exit and enter had both run before ChangeState returned to the handler.
    EXPECT_THAT(log, ElementsAre("Idle:exit", "Run:enter", "after change: 2"));
}

TEST_F(FsmTest, AThrowingHandlerIsLoggedAndTheChangeGoesOn) {
    fsm.On(S::Idle).Exit([] { throw std::runtime_error("boom"); });
    fsm.ChangeState(S::Idle);
    log.clear();
    fsm.ChangeState(S::Run);
    EXPECT_THAT(log, ElementsAre("Run:enter"));
    EXPECT_EQ(fsm.CurrentState(), S::Run);
    fsm.ChangeState(S::Jump);  // not stuck in "changing"
    EXPECT_EQ(fsm.CurrentState(), S::Jump);
}

}  // namespace
