// Screen effects: icon flights (the 15-icon cap, no flight for nothing, the one callback, the Fly3 landing),
// the reward burst and its close, battle coins, quick flights, one-shot and world effects with their
// lifetimes, the pools they come from, and the two small helpers.
#include <gtest/gtest.h>

#include <set>

#include "core/pools/pool_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/time/time.h"
#include "engine/ui/raw_image.h"
#include "meta/fx/scrolling_image.h"
#include "meta/fx/ui_vfx.h"
#include "meta/fx/vfx_control.h"
#include "meta/fx/vfx_dg.h"
#include "tests/meta/meta_fixture.h"
#include "ui/widgets/dynamic_control.h"

namespace {

// Asks the effect service for flights, bursts and one-shot effects and then counts objects frame
// by frame. Icons, coins and UI effects come from named pools of the pool manager and are drawn on
// the effect layer, while world effects live in holders under the service itself. In both places
// an active object is in use and an inactive one waits to be taken again, and the counting helpers
// rely on that. Times are game time at 60 frames a second, and random choices come from a seed set
// on the layer, so a run repeats exactly.
class EffectsTest : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // The pools must exist before the first effect is asked for; the last test shows what
        // happens without them.
        services->AddComponent<PoolManager>().Init();
        vfx = &engine::GameObject::Create("VFXControl").AddComponent<VFXControl>();
        layer = main->Layer(UIMain::kLayerEffect)->gameObject().GetComponent<UIVFX>();
        ASSERT_NE(layer, nullptr);
        // A fixed seed makes the random paths and durations the same in each run.
        layer->Seed(11);
        engine::GameObject& cam = engine::GameObject::Create("Camera");
        // The tag is what makes this the camera that Camera::main() returns, which the battle coin
        // test uses to find the screen point.
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>().SetOrthographicSize(8);
        cam.transform().SetPosition({0, 0, -10});
        // The battle coin counter, top right.
        counter = &engine::GameObject::CreateUI("BattleCoinCounter", &main->transform());
        counter->transform().SetPosition({900, 1700, 0});
        // Battle coins fly to the target registered under this type, so the counter has to be
        // registered before they are sent.
        DynamicControl::Instance()->AddUIDynamicTarget(DynamicTargetType::BattleCoin, &counter->transform());
        testsupport::RunFrames(1);
    }
    /// Objects a pool has handed out and not had back.
    int Out(const char* pool) const {
        // A pool that does not exist counts as zero, just like one with nothing handed out.
        Pool* p = PoolManager::Instance()->FindPool(pool);
        if (!p) return 0;
        int n = 0;
        for (engine::Transform* c : p->transform().children())
            if (c->gameObject().activeSelf()) ++n;
        return n;
    }
    /// The world effects showing now (the active objects under the effect service's pools).
    std::vector<engine::GameObject*> Showing() const {
        std::vector<engine::GameObject*> out;
        // Two levels deep: holders under the service, effects under the holders. A selection
        // effect sits directly under the service, so this count is not meant for a test that plays
        // one.
        for (engine::Transform* holder : vfx->transform().children())
            for (engine::Transform* c : holder->children())
                if (c->gameObject().activeSelf()) out.push_back(&c->gameObject());
        return out;
    }
    /// Every object the world effects' pools hold, showing or not.
    size_t EffectObjects() const {
        size_t n = 0;
        for (engine::Transform* holder : vfx->transform().children()) n += holder->children().size();
        return n;
    }
    // The objects behind the count of Out, for tests that look at positions or at which object was
    // reused.
    std::vector<engine::GameObject*> OutObjects(const char* pool) const {
        std::vector<engine::GameObject*> out;
        if (Pool* p = PoolManager::Instance()->FindPool(pool))
            for (engine::Transform* c : p->transform().children())
                if (c->gameObject().activeSelf()) out.push_back(&c->gameObject());
        return out;
    }
    // One test destroys the service's object, after which this pointer must not be used.
    VFXControl* vfx = nullptr;
    UIVFX* layer = nullptr;
    engine::GameObject* counter = nullptr;
};

TEST_F(EffectsTest, AFlightShowsAtMostFifteenIconsAndNoneForNothing) {
    int called = 0;
    // The number before the animation id is the icon count, here 0.
    vfx->OnUIFlyVFX(ItemNames::GEM, {540, 900, 0}, {100, 1800, 0}, 1, 0, UIVFXAnimID::Fly2, false, [&] { ++called; });
    testsupport::RunFrames(120);
    EXPECT_EQ(Out(UIVFX::kIconPool), 0);
    EXPECT_EQ(called, 0) << "a flight of nothing never calls back";

    vfx->OnUIFlyVFX(ItemNames::GEM, {540, 900, 0}, {100, 1800, 0}, 1, 40, UIVFXAnimID::Fly2, false, [&] { ++called; });
    EXPECT_EQ(Out(UIVFX::kIconPool), 1) << "the first icon starts at once";
    // Of 40 icons asked for, 15 fly. They start 0.05 s apart, so the fifteenth follows the first
    // by 14 * 0.05 = 0.7 s. At this moment none may have landed yet, or the count would fall
    // short.
    testsupport::RunFrames(50);  // 0.83 s: the last one started at 0.7 s
    EXPECT_EQ(Out(UIVFX::kIconPool), 15);
    EXPECT_EQ(PoolManager::Instance()->FindPool(UIVFX::kIconPool)->PoolMaxSize(), UIVFX::kPoolMax);
}

TEST_F(EffectsTest, TheCallbackRunsOnceWhenTheFirstIconArrives) {
    int called = 0;
    engine::Vec3 target{100, 1800, 0};
    double start = engine::Time::timeAsDouble();
    vfx->OnUIFlyVFX(ItemNames::COIN, {540, 900, 0}, target, 1.2f, 5, UIVFXAnimID::Fly, false, [&] { ++called; });
    ASSERT_TRUE(testsupport::RunUntil([&] { return called > 0; }, 200, "the first arrival"));
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 1.6, 0.05) << "0.8 s of opening, 0.8 s of curve";
    // With starts 0.05 s apart, the second icon lands after the callback has run, so four of five
    // remain.
    EXPECT_EQ(Out(UIVFX::kIconPool), 4) << "the others are still in the air";
    // The last icon is 0.2 s behind the first, so half a second covers the rest.
    testsupport::RunFrames(30);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Out(UIVFX::kIconPool), 0) << "every icon went back to its pool";
    // The pool keeps them for the next flight.
    size_t idle = PoolManager::Instance()->FindPool(UIVFX::kIconPool)->store()->pool().size();
    // Five idle objects for five icons: none was destroyed on landing.
    EXPECT_EQ(idle, 5u);
}

TEST_F(EffectsTest, AnIconWithoutAnOpeningMoveCurvesStraightToItsTarget) {
    int called = 0;
    double start = engine::Time::timeAsDouble();
    // Without the opening move the 0.8 s of curve remain, half the time of the flight above.
    vfx->OnUIFlyVFX(ItemNames::GEM, {540, 900, 0}, {100, 1800, 0}, 1, 1, UIVFXAnimID::None, false, [&] { ++called; });
    ASSERT_TRUE(testsupport::RunUntil([&] { return called > 0; }, 100, "the arrival"));
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 0.8, 0.04);
}

TEST_F(EffectsTest, AFly3IconStartingAtX1000LandsInsideTheScreensBand) {
    std::set<bool> sides;
    for (uint64_t seed = 1; seed < 200; ++seed) {
        // Each seed gives one landing, so the ranges below are tried with 199 repeatable draws.
        layer->Seed(seed);
        UIVFX::Landing land = layer->Fly3Landing({1000, 500, 0});
        // The landing's x falls in one of two bands, the lower at 851 to 950 and the upper at 955
        // to 1004.
        ASSERT_TRUE((land.x >= 851 && land.x <= 950) || (land.x >= 955 && land.x <= 1004)) << land.x;
        sides.insert(land.x > 950);
        // The height goes with the power. From a start at 500, power 100 lands 1200 to 1300 higher
        // and power 150 lands 750 to 850 higher.
        ASSERT_TRUE((land.power == 100 && land.y >= 1700 && land.y < 1800) ||
                    (land.power == 150 && land.y >= 1250 && land.y < 1350))
            << land.y;
    }
    EXPECT_EQ(sides.size(), 2u) << "both signs came up";
    // And an icon really lands there after its two hops.
    layer->Seed(5);
    UIVFX::Landing expected = layer->Fly3Landing({1000, 500, 0});
    // The seed is set again so that the flight draws the same numbers as the direct call. This
    // holds as long as the flight draws nothing else before its landing.
    layer->Seed(5);
    vfx->OnUIFlyVFX(ItemNames::GEM, {1000, 500, 0}, {100, 1800, 0}, 1, 1, UIVFXAnimID::Fly3, false);
    // The frame is chosen so that both hops are over and the curve to the target has not yet
    // carried the icon half a unit away.
    testsupport::RunFrames(44);  // 0.73 s
    engine::GameObject* icon = OutObjects(UIVFX::kIconPool).at(0);
    EXPECT_NEAR(icon->transform().position().x, expected.x, 0.5f);
    EXPECT_NEAR(icon->transform().position().y, expected.y, 0.5f);
}

TEST_F(EffectsTest, ABurstOfNothingCallsBackAfterTheFinalSecondOnly) {
    int closed = 0;
    vfx->OnUIReawerdVFX({{ItemNames::COIN, 0}, {ItemNames::GEM, 0}}, [&] { ++closed; });
    // 55 frames are 0.92 s, just short of the final second. The 8 more below make 1.05 s.
    testsupport::RunFrames(55);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(Out(UIVFX::kIconPool), 0);
    testsupport::RunFrames(8);
    EXPECT_EQ(closed, 1);
}

TEST_F(EffectsTest, ABurstScattersEachRewardAndGathersItAtItsCounterAfterTheCloseCallback) {
    int closed = 0;
    double start = engine::Time::timeAsDouble();
    vfx->OnUIReawerdVFX({{ItemNames::COIN, 3}, {ItemNames::GEM, 40}}, [&] { ++closed; });
    testsupport::RunFrames(1);
    EXPECT_EQ(Out(UIVFX::kIconPool), 3);
    testsupport::RunFrames(6);  // 0.1 s later the next reward
    // The 3 coins plus 15 gems, since the cap of 15 holds for each reward and cuts the 40.
    EXPECT_EQ(Out(UIVFX::kIconPool), 18);
    ASSERT_TRUE(testsupport::RunUntil([&] { return closed > 0; }, 200, "the close"));
    // This fits 0.1 s for each of the two rewards plus the final second.
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 1.2, 0.05);
    EXPECT_GT(Out(UIVFX::kIconPool), 0) << "the last icons are still flying";
    testsupport::RunFrames(100);
    EXPECT_EQ(Out(UIVFX::kIconPool), 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(EffectsTest, BattleCoinsPopAtTheirScreenPointAndFlyToTheCounterEachAtItsOwnPace) {
    double start = engine::Time::timeAsDouble();
    // Both coins start at the same world point, so a later difference between them comes from
    // their own durations.
    vfx->OnBattleCoinVFX({{1, 2, 0}, {1, 2, 0}});
    std::vector<engine::GameObject*> coins = OutObjects(UIVFX::kCoinPool);
    ASSERT_EQ(coins.size(), 2u);
    // The start is given in world units and the coin lives on the UI, so the position has to pass
    // through the main camera.
    engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint({1, 2, 0});
    for (engine::GameObject* c : coins) {
        EXPECT_NEAR(c->transform().position().x, screen.x, 0.01f);
        EXPECT_NEAR(c->transform().localScale().x, 0.45f, 1e-5f);
    }
    testsupport::RunFrames(15);
    EXPECT_NE(coins[0]->transform().localScale().x, coins[1]->transform().localScale().x) << "two random durations";
    ASSERT_TRUE(testsupport::RunUntil([&] { return Out(UIVFX::kCoinPool) == 0; }, 60, "both coins home"));
    // The slowest coin takes at most 0.9 s; two frames are allowed for rounding to whole frames.
    EXPECT_LE(engine::Time::timeAsDouble() - start, 0.9 + 2.0 / 60);
}

TEST_F(EffectsTest, AQuickFlightCallsBackOnArrivalAndIsGone) {
    int called = 0;
    vfx->OnRoundFlyVFX({100, 100, 0}, {500, 900, 0}, [&] { ++called; });
    engine::Transform& layerT = layer->transform();
    // A destroyed object can remain among the children until the frame ends, so those already
    // marked for destruction are left out.
    auto live = [&] {
        int n = 0;
        for (engine::Transform* c : layerT.children())
            if (c->gameObject().name() == VFXControl::kRoundFlyEffect && !c->gameObject().IsDestroyRequested()) ++n;
        return n;
    };
    EXPECT_EQ(live(), 1);
    // 11 frames are 0.18 s and 13 are 0.22 s, so the arrival is pinned between the two.
    testsupport::RunFrames(11);
    EXPECT_EQ(called, 0);
    testsupport::RunFrames(2);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(live(), 0);
}

TEST_F(EffectsTest, OneShotAndWorldEffectsLiveForTheirLifetime) {
    vfx->OnUIPlayVFX("vfx_ui_place", {300, 400, 0});  // 0.6 s
    // Each UI effect has a pool of its own, named by the prefix and the effect.
    std::string pool = std::string(UIVFX::kEffectPoolPrefix) + "vfx_ui_place";
    ASSERT_EQ(Out(pool.c_str()), 1);
    engine::GameObject* first = OutObjects(pool.c_str())[0];
    EXPECT_EQ(first->transform().position(), (engine::Vec3{300, 400, 0}));
    // 0.6 s are 36 frames, and one more lets the object go back.
    testsupport::RunFrames(37);
    EXPECT_EQ(Out(pool.c_str()), 0);
    vfx->OnUIPlayVFX("vfx_ui_place", {10, 10, 0});
    EXPECT_EQ(OutObjects(pool.c_str()).at(0), first) << "pooled, not made anew";

    vfx->OnPlayVFX("vfx_hit", {1, 1, 0});  // 0.4 s
    ASSERT_EQ(Showing().size(), 1u);
    EXPECT_EQ(Showing()[0]->transform().position(), (engine::Vec3{1, 1, 0}));
    // 0.4 s are 24 frames: after 23 the effect still shows, after 25 it is gone.
    testsupport::RunFrames(23);
    EXPECT_EQ(Showing().size(), 1u);
    testsupport::RunFrames(2);
    EXPECT_TRUE(Showing().empty());
    // The service's own count of running effects has to fall together with the visible objects.
    EXPECT_EQ(vfx->LiveEffectCount(), 0u);
    // An effect the table does not know shows nothing.
    vfx->OnPlayVFX("vfx_no_such", {0, 0, 0});
    EXPECT_TRUE(Showing().empty());
}

TEST_F(EffectsTest, AnEndedWorldEffectIsReusedAndStartsAsANewOneWould) {
    // What a new object of the template does, frame by frame, at the second play's point.
    GameAssetsManager::TemplatePtr templ = assets->GetVFXPrefab("vfx_hit");
    ASSERT_NE(templ, nullptr);
    vfx->OnPlayVFX("vfx_hit", {1, 1, 0});
    testsupport::RunFrames(10);
    ASSERT_EQ(Showing().size(), 1u);
    engine::GameObject* first = Showing()[0];
    // Particles must be present now, or finding none after the reuse would prove nothing.
    ASSERT_GT(first->GetComponent<engine::ParticleSystem>()->particleCount(), 0);
    testsupport::RunFrames(20);  // past its 0.4 s
    ASSERT_TRUE(Showing().empty());
    ASSERT_FALSE(first->activeSelf());

    // The yardstick is made straight from the template, outside the service, so it does not enter
    // the counts. It has to be created in the same frame as the second play, as the two are
    // compared frame by frame.
    engine::GameObject& fresh = engine::Instantiate(*templ, nullptr, {-2, 3, 0});
    vfx->OnPlayVFX("vfx_hit", {-2, 3, 0});
    ASSERT_EQ(Showing().size(), 1u);
    engine::GameObject* again = Showing()[0];
    EXPECT_EQ(again, first) << "the ended object is taken again, none is made";
    EXPECT_EQ(EffectObjects(), 1u);
    EXPECT_EQ(again->name(), fresh.name());
    EXPECT_EQ(again->transform().position(), fresh.transform().position());
    // The reused object hangs under a holder and the new one has no parent, so the holder must not
    // change the size on screen.
    EXPECT_EQ(again->transform().lossyScale(), fresh.transform().lossyScale());
    auto* reused = again->GetComponent<engine::ParticleSystem>();
    auto* made = fresh.GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(reused->particleCount(), 0) << "the last play's particles are gone";
    EXPECT_TRUE(reused->isPlaying());
    // 20 frames stay inside the 24 of the lifetime. Positions and sizes are compared exactly, so
    // any time or emission state left from the first play would show.
    for (int frame = 0; frame < 20; ++frame) {
        testsupport::RunFrames(1);
        ASSERT_EQ(reused->particleCount(), made->particleCount()) << "frame " << frame;
        for (int i = 0; i < made->particleCount(); ++i) {
            EXPECT_EQ(reused->particles()[i].position, made->particles()[i].position) << "frame " << frame;
            EXPECT_EQ(reused->particles()[i].size, made->particles()[i].size) << "frame " << frame;
        }
    }
    testsupport::RunFrames(5);
    EXPECT_TRUE(Showing().empty()) << "the second play ends after its lifetime too";
}

TEST_F(EffectsTest, OverlappingPlaysEachEndOnTheirOwnAndEffectsOfEachNameStayApart) {
    vfx->OnPlayVFX("vfx_hit", {0, 0, 0});  // 0.4 s
    // 0.2 s, half the life of the first effect, so the three plays below overlap.
    testsupport::RunFrames(12);
    vfx->OnPlayVFX("vfx_hit", {1, 0, 0});
    vfx->OnPlayVFX("vfx_blood", {2, 0, 0});  // 1 s
    EXPECT_EQ(Showing().size(), 3u) << "a showing effect is never taken again";
    // The first is now 26 frames old and over its 24, while the second has had 14.
    testsupport::RunFrames(14);  // the first has ended
    EXPECT_EQ(Showing().size(), 2u);
    vfx->OnPlayVFX("vfx_hit", {3, 0, 0});
    EXPECT_EQ(EffectObjects(), 3u) << "the first one's object serves the new play";
    std::set<std::string> names;
    for (engine::GameObject* go : Showing()) names.insert(go->name());
    EXPECT_EQ(names, (std::set<std::string>{"vfx_hit", "vfx_blood"}));
    // 40 frames later the newest hit has ended, while the blood effect is 54 frames into its 60.
    testsupport::RunFrames(40);
    ASSERT_EQ(Showing().size(), 1u);
    EXPECT_EQ(Showing()[0]->name(), "vfx_blood");
    testsupport::RunFrames(10);
    EXPECT_TRUE(Showing().empty());
}

TEST_F(EffectsTest, AReloadedTemplateIsNotServedFromOldObjectsAndEffectsGoWithTheirService) {
    vfx->OnPlayVFX("vfx_hit", {0, 0, 0});
    testsupport::RunFrames(30);
    ASSERT_EQ(EffectObjects(), 1u);
    // The first child of the first holder, kept as a Ref so that its destruction can be seen
    // later.
    engine::Ref<engine::GameObject> idle = &vfx->transform().children()[0]->children()[0]->gameObject();
    GameAssetsManager::TemplatePtr before = assets->GetVFXPrefab("vfx_hit");
    // Runs the reload to its end before the next line, so the play after it already meets the new
    // template.
    engine::RunSync(assets->InitVFXAssets());
    ASSERT_NE(assets->GetVFXPrefab("vfx_hit"), before) << "the reload made a new template";
    vfx->OnPlayVFX("vfx_hit", {1, 2, 0});
    // The destroyed object needs a frame to go before the Ref can be checked.
    testsupport::RunFrames(1);
    EXPECT_FALSE(idle.get()) << "objects of the old template are dropped";
    ASSERT_EQ(Showing().size(), 1u);
    EXPECT_EQ(EffectObjects(), 1u);
    EXPECT_EQ(Showing()[0]->transform().position(), (engine::Vec3{1, 2, 0}));

    // One showing and one ended effect: both go with the service's object.
    vfx->OnPlayVFX("vfx_blood", {0, 0, 0});
    // Half a second: the hit effect is past its 0.4 s and idle, the blood effect with its 1 s is
    // still showing.
    testsupport::RunFrames(30);
    // Collected before the service goes, because its transform cannot be walked afterwards.
    std::vector<engine::Ref<engine::GameObject>> all;
    for (engine::Transform* holder : vfx->transform().children())
        for (engine::Transform* c : holder->children()) all.emplace_back(&c->gameObject());
    ASSERT_EQ(all.size(), 2u);
    engine::Object::Destroy(&vfx->gameObject());
    testsupport::RunFrames(1);
    for (auto& go : all) EXPECT_FALSE(go.get());
    EXPECT_EQ(VFXControl::Instance(), nullptr);
    testsupport::RunFrames(60);  // the end of the showing one finds nothing to give back
}

TEST_F(EffectsTest, TheSelectionEffectMovesCallsBackAndGoesHalfASecondLater) {
    int called = 0;
    vfx->OnPlaySelectVFX({0, 0, 0}, {2, 3, 0}, 2, [&] { ++called; });
    // This effect is a direct child of the service, with no holder between them.
    ASSERT_EQ(vfx->transform().children().size(), 1u);
    // Usable only until the effect goes; the last check therefore looks at the service's children
    // instead.
    engine::Transform& fx = *vfx->transform().children()[0];
    // 13 frames are 0.22 s, enough for the move and its callback.
    testsupport::RunFrames(13);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(fx.position(), (engine::Vec3{2, 3, 0}));
    // 44 frames in all, 0.73 s: the move and then the half second of staying.
    testsupport::RunFrames(31);
    EXPECT_TRUE(vfx->transform().children().empty());
}

TEST_F(EffectsTest, AShownObjectHidesItselfOnRealTimeAndAScrollingImageMovesItsTexture) {
    engine::GameObject& shown = engine::GameObject::Create("Shown");
    // Inactive while the component is added and its duration set, so that the delay begins with
    // the right value when the object is shown.
    shown.SetActive(false);
    shown.AddComponent<VFXDG>().showDuration = 0.5f;
    shown.SetActive(true);
    engine::Time::SetTimeScale(0);  // paused: the delay runs on
    // 25 frames are 0.42 s of the 0.5 s, and the 8 more below make 0.55 s.
    testsupport::RunFrames(25);
    EXPECT_TRUE(shown.activeSelf());
    testsupport::RunFrames(8);
    EXPECT_FALSE(shown.activeSelf());
    engine::Time::SetTimeScale(1);

    engine::GameObject& bg = engine::GameObject::CreateUI("Scroll");
    auto& raw = bg.AddComponent<engine::RawImage>();
    auto& scroll = bg.AddComponent<ScrollingImage>();
    scroll.img = &raw;
    scroll.x = 0.6f;
    scroll.y = -0.3f;
    testsupport::RunFrames(31);  // 30 frames of update after the first
    // A speed of 0.6 over 30 frames, half a second, gives 0.3. The tolerance is a little over one
    // frame's step of 0.01.
    EXPECT_NEAR(raw.uvRect().x, 0.3f, 0.011f);
    // The negative speed moves the other way: -0.3 * 0.5 = -0.15. The offset is not wrapped into
    // the range from 0 to 1.
    EXPECT_NEAR(raw.uvRect().y, -0.15f, 0.006f);
    EXPECT_EQ(raw.uvRect().width, 1);
}

using NoPoolsTest = metatest::MetaTest;

TEST_F(NoPoolsTest, WithoutPoolsNothingFliesButTheFlightStillCallsBack) {
    // This fixture adds no PoolManager, so the service has nowhere to take icons from.
    auto& control = engine::GameObject::Create("VFXControl").AddComponent<VFXControl>();
    int called = 0;
    control.OnUIFlyVFX(ItemNames::GEM, {540, 900, 0}, {100, 1800, 0}, 1, 3, UIVFXAnimID::Fly2, false,
                       [&] { ++called; });
    testsupport::RunFrames(120);
    // Three icons were asked for and one call is expected, so a caller waiting for the arrival is
    // not left hanging. A flight with a count of zero, in contrast, stays silent.
    EXPECT_EQ(called, 1);
}

}  // namespace
