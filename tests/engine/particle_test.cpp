/*
 * Drives particle systems through whole engine frames and checks what they hold afterwards:
 * counts, motion, curves, seeded draws and the playing state. The fixture builds one system that
 * emits a particle a frame, and each test changes its settings before stepping, since emission and
 * ageing happen inside the step. Engine state is global, so the fixture resets it on both sides of
 * a test. The last test also covers the mode in which nothing is drawn, comparing two runs that
 * start from the same random state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/graphics.h"
#include "engine/render/particle_system.h"
#include "engine/time/frame_loop.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;

constexpr float kDt = 1.0f / 60;

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        go = &GameObject::Create("Fx");
        fx = &go->AddComponent<ParticleSystem>();
        // Ten seconds outlasts the frames stepped below, so a test that leaves this alone sees no
        // particle expire.
        fx->main.startLifetime = 10;
        fx->emission.rateOverTime = 60;  // one a frame at 60 frames a second
    }
    void TearDown() override { engine::ResetEngine(); }
    GameObject* go = nullptr;
    ParticleSystem* fx = nullptr;
};

TEST_F(ParticleTest, RateEmitsAndLifetimeExpires) {
    EXPECT_TRUE(fx->isPlaying());  // plays when enabled
    engine::StepFrames(30, kDt);
    EXPECT_EQ(fx->particleCount(), 30);

    fx->main.startLifetime = 0.25f;
    // Drops the 30 particles already out, so that the next count holds just those born with the
    // short lifetime.
    fx->Clear();
    engine::StepFrames(60, kDt);
    EXPECT_EQ(fx->particleCount(), 15);  // ages 0 .. 14/60 s are alive, 15/60 s is not
    fx->Stop();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(fx->IsAlive());
    // Stopping ends emission but not ageing. The youngest particle was at age 0, so after 14
    // frames it is at 14/60 s and the last one left; the next frame takes it to 15/60 s, its
    // lifetime.
    engine::StepFrames(14, kDt);
    EXPECT_EQ(fx->particleCount(), 1);
    engine::Step(kDt);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleTest, BurstsOnceOrEveryCycle) {
    fx->emission.rateOverTime = 0;
    fx->emission.bursts = {{0, 20}};
    fx->main.looping = false;
    fx->main.duration = 0.5f;
    fx->main.startLifetime = 0.2f;
    engine::Step(kDt);
    EXPECT_EQ(fx->particleCount(), 20);
    // Forty frames are about 0.67 s, past both the 0.5 s cycle and the 0.2 s lifetime.
    engine::StepFrames(40, kDt);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());  // a cycle that does not loop ends once its particles are gone

    fx->main.looping = true;
    // Long enough that the first cycle's five particles are still there when the second five join
    // them.
    fx->main.startLifetime = 10;
    fx->emission.bursts = {{0, 5}};
    fx->Play();
    engine::StepFrames(15, kDt);
    EXPECT_EQ(fx->particleCount(), 5);
    engine::StepFrames(30, kDt);  // 0.75 s: the second cycle's burst too
    EXPECT_EQ(fx->particleCount(), 10);
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    fx->main.maxParticles = 7;
    // The burst asks for 100 and the rate for one more a frame; the cap of 7 holds against both
    // together.
    fx->emission.bursts = {{0, 100}};
    engine::StepFrames(10, kDt);
    EXPECT_EQ(fx->particleCount(), 7);
}

TEST_F(ParticleTest, GravitySpeedShapeAndCurves) {
    // With emission stopped, the particle from Emit(1) is the only one, so index 0 is known to be
    // it.
    fx->Stop(true);
    fx->main.startSpeed = 2;
    fx->main.startLifetime = 1;
    fx->main.startSize = 0.4f;
    fx->main.gravityModifier = 1;
    fx->shape.arc = 0;  // straight up along the object's up
    // Keys pair a fraction of the lifetime with a factor: at half its life the start size 0.4 is
    // scaled by 0.5 to 0.2.
    fx->sizeOverLifetime = {{0, 1}, {1, 0}};
    fx->colorOverLifetime = {{0, Color::white()}, {1, Color::white().WithAlpha(0)}};
    go->transform().SetPosition({1, 2, 0});
    fx->Emit(1);
    ASSERT_EQ(fx->particleCount(), 1);
    EXPECT_FLOAT_EQ(fx->particles()[0].velocity.y, 2);
    EXPECT_NEAR(fx->particles()[0].velocity.x, 0, 1e-6f);
    EXPECT_EQ(fx->particles()[0].position, (engine::Vec3{1, 2, 0}));
    engine::StepFrames(30, kDt);  // half its life
    const auto& p = fx->particles()[0];
    // Half a second of full gravity turns the upward 2 into about -2.9.
    EXPECT_NEAR(p.velocity.y, 2 - 9.81f * 0.5f, 1e-3f);
    EXPECT_NEAR(p.size, 0.2f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(p.normalizedAge(), 0.5f, 1e-4f);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    // The ranges make speed, lifetime, rotation and place depend on random draws, so equal results
    // show that the seed alone decides them.
    auto configure = [](ParticleSystem& s, uint32_t seed) {
        s.main.randomSeed = seed;
        s.emission.rateOverTime = 60;
        s.main.startSpeed = {1, 3};
        s.main.startLifetime = {1, 2};
        s.main.startRotation = {0, 360};
        s.shape.radius = 0.5f;
    };
    configure(*fx, 42);
    auto& other = GameObject::Create("Fx2").AddComponent<ParticleSystem>();
    configure(other, 42);
    auto& third = GameObject::Create("Fx3").AddComponent<ParticleSystem>();
    configure(third, 43);
    engine::StepFrames(20, kDt);
    // Lifetimes are at least 1 s and 20 frames are a third of that, so no particle has died and
    // the indexes line up between systems.
    ASSERT_EQ(fx->particleCount(), other.particleCount());
    std::vector<float> first;
    for (size_t i = 0; i < fx->particles().size(); ++i) {
        EXPECT_EQ(fx->particles()[i].position, other.particles()[i].position);
        EXPECT_EQ(fx->particles()[i].lifetime, other.particles()[i].lifetime);
        first.push_back(fx->particles()[i].rotation);
    }
    EXPECT_NE(fx->particles()[0].rotation, third.particles()[0].rotation);
    // A fresh start replays the same draws.
    fx->Stop(true);
    // Playing again must start the seeded sequence over; carrying on from the old state would give
    // other rotations than those saved in `first`.
    fx->Play();
    engine::StepFrames(20, kDt);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(fx->particles()[i].rotation, first[i]);
}

TEST_F(ParticleTest, RestartsWhenEnabledAgainAndClearsWhenDisabled) {
    fx->emission.rateOverTime = 0;
    fx->emission.bursts = {{0, 3}};
    fx->main.looping = false;
    engine::StepFrames(5, kDt);
    EXPECT_EQ(fx->particleCount(), 3);
    go->SetActive(false);
    // No frame has run since the object was switched off, so the clearing happens inside
    // SetActive.
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
    engine::StepFrames(5, kDt);
    go->SetActive(true);
    EXPECT_TRUE(fx->isPlaying());
    // A clock that had merely paused would still show the first five frames, and the burst at time
    // 0 would not fire again.
    EXPECT_EQ(fx->time(), 0);
    engine::Step(kDt);
    EXPECT_EQ(fx->particleCount(), 3);  // the burst at 0 again
    int active = 0;
    ParticleSystem::ForEachActive([&](const ParticleSystem&) { ++active; });
    EXPECT_EQ(active, 1);
}

TEST_F(ParticleTest, WithoutPlayOnAwakeItWaitsForPlay) {
    auto& idle = GameObject::Create("Idle");
    // Switched off before the component is added, so that playOnAwake can be cleared before the
    // system is first enabled. On an active object it would already be playing.
    idle.SetActive(false);
    auto& s = idle.AddComponent<ParticleSystem>();
    s.main.playOnAwake = false;
    idle.SetActive(true);
    engine::StepFrames(10, kDt);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.particleCount(), 0);
    s.Play();
    engine::StepFrames(10, kDt);
    EXPECT_GT(s.particleCount(), 0);
}

TEST_F(ParticleTest, WhileNothingDrawsTheClockAndTheSeedDrawGoOnWithoutParticles) {
    // A system seeded from the engine's random source takes its draw whether or not anything will show its
    // particles: the rest of the game plays by that source.
    auto run = [&](bool nothingDraws) {
        engine::ResetEngine();
        // Comes after the reset, because a reset ends this declaration. The random state is then
        // set alike for both runs.
        engine::Graphics::SetNothingDraws(nothingDraws);
        engine::Random::InitState(5);
        auto& s = GameObject::Create("Sparks").AddComponent<ParticleSystem>();
        s.main.randomSeed = 0;
        s.main.looping = false;
        s.main.duration = 0.5f;
        s.emission.rateOverTime = 60;
        // Twenty frames are a third of a second, inside the 0.5 s cycle, so both runs should still
        // be emitting.
        engine::StepFrames(20, kDt);
        struct Seen {
            int count;
            bool emitting;
            float time;
            // The next value of the engine's source shows how many draws were taken: one draw more
            // or fewer in either run would shift it.
            uint32_t next;
        } seen{s.particleCount(), s.isEmitting(), s.time(), engine::Random::generator().NextU32()};
        return seen;
    };
    auto drawn = run(false);
    auto unseen = run(true);
    EXPECT_GT(drawn.count, 0);
    EXPECT_EQ(unseen.count, 0);
    EXPECT_EQ(unseen.emitting, drawn.emitting);
    EXPECT_EQ(unseen.time, drawn.time);
    EXPECT_EQ(unseen.next, drawn.next);

    // A back end that draws brings the particles back, and a reset ends the declaration.
    engine::ResetEngine();
    engine::Graphics::SetNothingDraws(true);
    auto& s = GameObject::Create("Rain").AddComponent<ParticleSystem>();
    s.emission.rateOverTime = 60;
    engine::StepFrames(10, kDt);
    EXPECT_EQ(s.particleCount(), 0);
    // Setting up a back end is enough to lift the declaration; the same system starts to hold
    // particles without being played again.
    ASSERT_TRUE(engine::Graphics::InitSoftware(16, 16));
    engine::StepFrames(10, kDt);
    EXPECT_GT(s.particleCount(), 0);
    engine::Graphics::Shutdown();
    engine::ResetEngine();
    EXPECT_FALSE(engine::Graphics::nothingDraws());
}

}  // namespace
