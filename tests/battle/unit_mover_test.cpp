// The unit mover: turn limits, the first direction from rest, stopping, disabling and the one-step jump.
#include "battle/movers/unit_move_velocity.h"
#include "battle/movers/move_velocity.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "tests/support/harness.h"

namespace {

// Angle in degrees, 0 to 180, without a sign, so it does not tell left from right. Both vectors
// need a length above zero. The cosine is clamped because rounding can put it a hair above 1 for
// equal directions, where acos gives NaN.
float AngleBetween(engine::Vec3 a, engine::Vec3 b) {
    float c = (a.x * b.x + a.y * b.y) / (a.magnitude() * b.magnitude());
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * engine::Mathf::Rad2Deg;
}

class UnitMoverTest : public testsupport::EngineTest {
protected:
    // The game object owns the mover, so the reference is good only until the world is reset.
    UnitMoveVelocity& Make(engine::Vec3 at = {}) {
        auto& go = engine::GameObject::Create("Unit");
        go.transform().SetPosition(at);
        return go.AddComponent<UnitMoveVelocity>();
    }
};

TEST_F(UnitMoverTest, TurnsAreLimitedWhileFightingAndWhileLeaving) {
    struct Case {
        bool fighting;
        float limit;
    };
    for (Case c : {Case{true, 110}, Case{false, 170}}) {
        SCOPED_TRACE(c.fighting ? "fighting" : "leaving");
        // A fresh world for each case: the second mover must start from rest, not with the
        // direction the first one ended on.
        testsupport::ResetWorld();
        UnitMoveVelocity& m = Make();
        m.SetTurningEnabled(c.fighting);
        // With no speed the unit turns on the spot, so only its direction changes. 40 frames are
        // about 0.67 s, longer than a slow unit's turn.
        m.moveSpeed = 0;
        m.SetVelocity({1, 0, 0});  // from rest: taken whole at the end of its turn
        testsupport::RunFrames(40);
        EXPECT_NEAR(AngleBetween(m.GetVector(), {1, 0, 0}), 0, 1e-3);
        m.SetVelocity({-1, 0, 0});  // a reversal
        testsupport::RunFrames(40);
        // A reversal asks for 180 degrees and gets the limit: 110 leaves 70 to go, 170 leaves 10.
        // Either rest is under its limit, so one more request finishes it.
        EXPECT_NEAR(AngleBetween(m.GetVector(), {1, 0, 0}), c.limit, 0.05);
        EXPECT_NEAR(m.GetVector().magnitude(), 1, 1e-4);
        m.SetVelocity({-1, 0, 0});  // the next request turns the rest of the way
        testsupport::RunFrames(40);
        EXPECT_NEAR(AngleBetween(m.GetVector(), {-1, 0, 0}), 0, 0.05);
    }
}

TEST_F(UnitMoverTest, FastUnitsTurnSoonerAndKeepFullSpeedThroughTheTurn) {
    UnitMoveVelocity& m = Make();
    m.moveSpeed = 5;
    m.SetVelocity({1, 0, 0});
    testsupport::RunFrames(30);
    m.SetVelocity({0, 1, 0});
    testsupport::RunFrames(6);  // 0.1 s into a 0.2 s turn
    // The direction is rotated, not blended in a straight line: half-way between (1, 0) and (0, 1)
    // a plain blend would have length 0.71 and slow the unit in its turn.
    EXPECT_NEAR(m.GetVector().magnitude(), 1, 1e-4);
    EXPECT_GT(AngleBetween(m.GetVector(), {1, 0, 0}), 10);
    testsupport::RunFrames(8);  // past 0.2 s: done
    EXPECT_NEAR(AngleBetween(m.GetVector(), {0, 1, 0}), 0, 1e-3);
}

TEST_F(UnitMoverTest, AZeroRequestStopsTheUnitAtTheEndOfTheTurn) {
    UnitMoveVelocity& m = Make();
    m.moveSpeed = 1;
    m.SetVelocity({0, 1, 0});
    testsupport::RunFrames(40);
    m.SetVelocity({});
    // 10 frames are 0.17 s, still inside the turn of a unit this slow; with the 30 below, 0.67 s
    // have passed and it is over.
    testsupport::RunFrames(10);  // still going along its old direction, at full speed
    EXPECT_NEAR(m.GetVector().y, 1, 1e-4);
    testsupport::RunFrames(30);
    EXPECT_EQ(m.GetVector().magnitude(), 0);
    float y = m.transform().position().y;
    testsupport::RunFrames(10);
    // Compared exactly: a stopped unit must not creep even by a rounding error.
    EXPECT_EQ(m.transform().position().y, y);
}

TEST_F(UnitMoverTest, ADisabledMoverNeitherTurnsNorMoves) {
    UnitMoveVelocity& m = Make({2, 3, 0});
    m.moveSpeed = 2;
    m.SetVelocity({1, 0, 0});
    testsupport::RunFrames(30);
    m.Disable();
    engine::Vec3 at = m.transform().position();
    m.SetVelocity({-1, 0, 0});
    testsupport::RunFrames(30);
    EXPECT_EQ(m.transform().position(), at);
    // The request made while disabled is not taken up: the old direction is still there, though
    // the unit does not move along it.
    EXPECT_NEAR(m.GetVector().x, 1, 1e-4);
}

TEST_F(UnitMoverTest, AJumpTakesOneStepAndThenTheUnitMovesOn) {
    UnitMoveVelocity& m = Make({1, -4, 0});
    m.moveSpeed = 1;
    m.SetVelocity({1, 0, 0});
    testsupport::RunFrames(40);
    m.SetPosition({1, 4, 0});
    testsupport::RunFrames(2);  // the first fixed step of these frames jumps
    EXPECT_NEAR(m.transform().position().y, 4, 1e-5);
    float x = m.transform().position().x;
    // No new SetVelocity here: the jump must leave the direction alone. 30 frames at speed 1 are
    // about 0.5 units, and asking for 0.3 leaves room for the length of a fixed step.
    testsupport::RunFrames(30);
    EXPECT_GT(m.transform().position().x, x + 0.3f);
}

TEST_F(UnitMoverTest, ABulletMoverGoesStraightAtOnce) {
    auto& go = engine::GameObject::Create("Bullet");
    auto& m = go.AddComponent<MoveVelocity>();
    m.SetMoveSpeed(6);
    // (3, 4) has length 5 and becomes (0.6, 0.8), so the length of the request does not change the
    // speed.
    m.SetVelocity({3, 4, 0});  // unit length at once, no turn
    EXPECT_NEAR(m.GetVector().magnitude(), 1, 1e-6);
    testsupport::RunFrames(30);  // 0.5 s
    // 6 units a second for 0.5 s make 3. The tolerance is about 0.02 s of flight, since movement
    // comes in whole steps.
    EXPECT_NEAR(go.transform().position().magnitude(), 3, 0.13f);
    // A zero request stops a bullet at once; a unit would first finish its turn.
    m.SetVelocity({});
    engine::Vec3 at = go.transform().position();
    testsupport::RunFrames(10);
    EXPECT_EQ(go.transform().position(), at);
}

}  // namespace
