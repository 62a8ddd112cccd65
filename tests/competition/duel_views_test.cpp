// The two duel scenes on a screen canvas: the tournament's duel view (3.6 s, one callback, no stamp, cards
// resting on one spot, hidden mid-scene) and the tutorial duel page (its callback before the zoom-out, the
// page parked at scale 1 and full opacity, with or without its fade group), which share one animation.
#include <gtest/gtest.h>

#include <cmath>

#include "competition/match/duel_animation.h"
#include "competition/match/match_events.h"
#include "competition/match/match_view_duel.h"
#include "competition/match/match_view_slot.h"
#include "competition/match/ui_tut_dule.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "tests/support/harness.h"

namespace {

// Each test builds a duel scene under a live screen canvas, starts it through SetData or a bus
// event, and steps frames until a counter raised by the scene's callback moves. MakeDuel and
// MakeTutDuel build the page inside a BuildScope and then force a layout, so rects can be read
// before a frame has run. Resting positions, where a test needs them, are saved before SetData
// moves the cards. Durations are measured in unscaled time, which lets the same helper serve the
// test that sets the time scale to 0. After the callback, further frames are usually run to catch
// a second call and to see where the scene settles.
class DuelViewsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The bus exists before any page is built, since the tutorial page gets its data through
        // an event in one of the tests.
        engine::GameObject::Create("Bus").AddComponent<EventManager>();
        engine::RunSync(Localization::Load("en"));
        auto& ui = testsupport::MakeScreenCanvas();
        canvas = &ui;
        testsupport::RunFrames(1);
    }
    void TearDown() override {
        // The time scale is global state and one test sets it to 0. Resetting it here, not at the
        // end of that test, also covers a test that returns early.
        engine::Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    MatchViewDuel& MakeDuel() {
        MatchViewDuel* view = nullptr;
        {
            engine::BuildScope scope;  // as a template builds: Awake once the whole view exists
            engine::GameObject& go = engine::GameObject::CreateUI("Duel", &canvas->transform());
            ui_Stretch(go);
            view = &BuildMatchViewDuel(go);
        }
        // The inner block has closed by now, so the scope has ended and Awake has run before the
        // layout is computed.
        engine::Canvas::ForceUpdateCanvases();
        return *view;
    }
    UITutDule& MakeTutDuel() {
        engine::GameObject* go = nullptr;
        {
            engine::BuildScope scope;
            go = &engine::GameObject::CreateUI("UITutDule", &canvas->transform());
            BuildUITutDule(*go);
        }
        engine::Canvas::ForceUpdateCanvases();
        return *go->GetComponent<UITutDule>();
    }
    // Anchors on opposite corners with a zero sizeDelta make the rect exactly as large as its
    // parent, whatever size the canvas has.
    static void ui_Stretch(engine::GameObject& go) {
        auto* rt = go.rectTransform();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
    }
    static MatchPlayerInfo Info(const char* name, int trophy) {
        MatchPlayerInfo info;
        info.nickname = name;
        info.avatar = "avatar_02";
        info.trophy = trophy;
        return info;
    }
    /// Steps frames until `done` holds; the unscaled seconds it took.
    static double SecondsUntil(const std::function<bool()>& done, float seconds = 6) {
        const double start = engine::Time::unscaledTimeAsDouble();
        // The limit is converted at 60 frames a second, so the default 6 s allows 360 frames. A
        // scene that never ends fails here but still returns a time; an ASSERT could not be used,
        // because it needs a function returning void.
        EXPECT_TRUE(testsupport::RunUntil(done, static_cast<int>(seconds * 60), "scene done"));
        return engine::Time::unscaledTimeAsDouble() - start;
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(DuelViewsTest, TheDuelViewPlaysForThreePointSixSecondsAndCallsBackOnceWithTheCardsAtRest) {
    MatchViewDuel& view = MakeDuel();
    EXPECT_FALSE(view.duel->activeSelf()) << "the stamp is hidden once the view is made";
    // Copied before SetData, which moves the cards away to their starting slots.
    const engine::Vec2 rest = view.playerOriginalPos;
    int calls = 0;
    view.SetData(Info("Nova", 120), Info("Rook", 1300), {200, 300, 0}, {800, 1500, 0}, [&] { ++calls; });
    EXPECT_EQ(view.player->textNickName->text(), "Nova");
    EXPECT_EQ(view.opponent->textTrophy->text(), "1300");
    // No frame has run since SetData, so with slots given the cards must be placed and scaled
    // within the call itself.
    EXPECT_NEAR(view.playerRect->position().x, 200, 0.01f);
    EXPECT_NEAR(view.playerRect->localScale().x, view.initialScale, 1e-4f);
    const double took = SecondsUntil([&] { return calls > 0; });
    // The tolerance of 0.12 s is about seven frames at 60 a second, room for waits that can end
    // only on a frame.
    EXPECT_NEAR(took, 3.6, 0.12);
    // Two more seconds, enough to expose a repeated callback and to let any remaining motion
    // finish before the resting values are read.
    testsupport::RunFrames(120);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(view.playerRect->anchoredPosition.x, rest.x, 0.01f);
    EXPECT_NEAR(view.playerRect->localScale().x, 1, 1e-3f);
    EXPECT_TRUE(view.duel->activeSelf());
    EXPECT_NEAR(view.duelRect->localScale().x, view.stampFinalScale, 1e-3f);
    EXPECT_NEAR(view.duelRect->localRotation(), 0, 1e-3f);
    EXPECT_NEAR(view.transform().localPosition().x, 0, 1e-3f) << "the shakes end where they began";
    EXPECT_EQ(canvas->transform().Find("Duel/" + std::string(DuelAnimation::kPressFlashName)), nullptr)
        << "the press flash is gone";
}

TEST_F(DuelViewsTest, WithoutSlotsTheDuelStartsAFrameLaterFromEitherSideOfTheScreen) {
    MatchViewDuel& view = MakeDuel();
    int calls = 0;
    view.SetData(Info("Nova", 120), Info("Rook", 1300), [&] { ++calls; });
    EXPECT_NE(view.player->textNickName->text(), "Nova") << "nothing happens before the next frame";
    testsupport::RunFrames(1);
    EXPECT_EQ(view.player->textNickName->text(), "Nova");
    EXPECT_EQ(view.opponent->textTrophy->text(), "1300");
    // One frame of the flight has played since the cards were put at their starts: each is still near its
    // start, a small part of its way to its resting place.
    const engine::Vec3 player = view.playerRect->position(), opponent = view.opponentRect->position();
    SecondsUntil([&] { return calls > 0; });
    testsupport::RunFrames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(view.playerRect->anchoredPosition.x, view.playerOriginalPos.x, 0.01f);
    auto distance = [](engine::Vec3 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    auto way = [](engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    // The resting places are known only once the scene has ended, so the early positions were
    // saved first and are judged here. The bound is relative: a card with 1000 units to travel
    // must have been within 150 of its start.
    const engine::Vec3 playerRest = view.playerRect->position(), opponentRest = view.opponentRect->position();
    EXPECT_LT(distance(player, MatchViewDuel::kDefaultPlayerStart),
              0.15 * way(playerRest, {MatchViewDuel::kDefaultPlayerStart.x, MatchViewDuel::kDefaultPlayerStart.y, 0}));
    EXPECT_LT(distance(opponent, MatchViewDuel::kDefaultOpponentStart),
              0.15 * way(opponentRest,
                         {MatchViewDuel::kDefaultOpponentStart.x, MatchViewDuel::kDefaultOpponentStart.y, 0}));
}

TEST_F(DuelViewsTest, WithoutAStampTheSceneEndsAfterItsPauseAndStillCallsBackOnce) {
    MatchViewDuel& view = MakeDuel();
    engine::Object::Destroy(view.duel.get());
    testsupport::RunFrames(1);
    // The object and its rect are separate references, and both are cleared so that the scene
    // finds no stamp at all.
    view.duel = nullptr;
    view.duelRect = nullptr;
    int calls = 0;
    view.SetData(Info("A", 1), Info("B", 2), {0, 0, 0}, {0, 0, 0}, [&] { ++calls; });
    const double took = SecondsUntil([&] { return calls > 0; });
    // The stamp accounts for 0.95 s of the scene, leaving 2.65 s. With the tolerance that is 2.53
    // to 2.77 s, well clear of the full 3.6 s.
    EXPECT_NEAR(took, 3.6 - 0.95, 0.12);
    testsupport::RunFrames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(DuelViewsTest, CardsRestingOnOneSpotHaveNoDirectionSoTheRushAndBounceStayPut) {
    EXPECT_EQ(DuelAnimation::Direction({5, 5}, {5, 5}), (engine::Vec2{0, 0}));
    // These points differ by 0.000005, yet they count as one spot: the result is zero and not the
    // unit vector (1, 0).
    EXPECT_EQ(DuelAnimation::Direction({0, 0}, {0.000005f, 0}), (engine::Vec2{0, 0}));
    // The offset (3, 4) has length 5, so the unit vector is (0.6, 0.8).
    const engine::Vec2 d = DuelAnimation::Direction({0, 0}, {3, 4});
    EXPECT_NEAR(d.x, 0.6f, 1e-6f);
    EXPECT_NEAR(d.y, 0.8f, 1e-6f);

    UITutDule& page = MakeTutDuel();
    // The stored starts and the current positions are changed together, so no part of the scene
    // finds a distance between the cards.
    page.playerStart = page.opponentStart = {40, -20};
    page.playerRect->anchoredPosition = page.opponentRect->anchoredPosition = {40, -20};
    int calls = 0;
    float farthest = 0;
    page.SetData(Info("A", 1), Info("B", 2), [&] { ++calls; });
    SecondsUntil([&] {
        // The predicate also serves as a probe: it runs as the frames are stepped and keeps the
        // largest distance from (40, -20), hence the + 20 on y. Checking only at the end would
        // miss a card that moved and came back.
        for (engine::RectTransform* card : {page.playerRect.get(), page.opponentRect.get()})
            farthest = std::max(farthest, std::hypot(card->anchoredPosition.x - 40, card->anchoredPosition.y + 20));
        return calls > 0;
    });
    EXPECT_LT(farthest, 0.01f);
    EXPECT_EQ(calls, 1);
}

TEST_F(DuelViewsTest, HidingTheDuelViewStopsItsSceneWithoutACallback) {
    MatchViewDuel& view = MakeDuel();
    int calls = 0;
    view.SetData(Info("A", 1), Info("B", 2), {0, 0, 0}, {0, 0, 0}, [&] { ++calls; });
    // 90 frames are 1.5 s, well inside the 3.6 s scene.
    testsupport::RunFrames(90);
    view.gameObject().SetActive(false);
    // Five seconds outlast a whole scene, so one that kept running while hidden would have called
    // back by now.
    testsupport::RunFrames(60 * 5);
    EXPECT_EQ(calls, 0);
    // Shown again, a new scene plays to its end as usual.
    view.gameObject().SetActive(true);
    view.SetData(Info("A", 1), Info("B", 2), {0, 0, 0}, {0, 0, 0}, [&] { ++calls; });
    SecondsUntil([&] { return calls > 0; });
    // Both scenes share this counter, and it was still 0 after the first, so the single call
    // belongs to the second.
    EXPECT_EQ(calls, 1);
}

TEST_F(DuelViewsTest, TheTutorialDuelCallsBackBeforeItsZoomOutAndEndsParkedAtScaleOneAndFullOpacity) {
    UITutDule& page = MakeTutDuel();
    int calls = 0;
    // Starting at 0 makes the later comparisons with 1 fail if the callback never stores its
    // values.
    float scaleAtCallback = 0, alphaAtCallback = 0;
    MatchRefreshArgs args;
    args.player = Info("Nova", 10);
    args.opponent = Info("Sparring Knight", 30);
    args.callback = [&] {
        ++calls;
        // Scale and opacity are sampled inside the callback because the zoom-out changes both soon
        // afterwards.
        scaleAtCallback = page.transform().localScale().x;
        alphaAtCallback = page.canvasGroup->alpha();
    };
    // The page handles the event before TriggerEvent returns, as the next line reads the new name
    // without stepping a frame.
    EventManager::TriggerEvent(MatchEvents::EVENT_MATCH_TUT_DUEL_UI, &args);
    EXPECT_EQ(page.opponent->textNickName->text(), "Sparring Knight");
    const double took = SecondsUntil([&] { return calls > 0; });
    // 0.3 + 0.25 + 0.3 + 0.5 + 0.5 + 0.3 + 0.1 + 0.15 + 0.1 + 0.3 s, plus the frame steps of the waits.
    EXPECT_NEAR(took, 2.8, 0.12);
    EXPECT_FLOAT_EQ(scaleAtCallback, 1);
    EXPECT_FLOAT_EQ(alphaAtCallback, 1);
    // Six frames are 0.1 s, which lands in the middle of the zoom-out.
    testsupport::RunFrames(6);
    EXPECT_GT(page.transform().localScale().x, 1.2f) << "the zoom-out follows the callback";
    EXPECT_LT(page.canvasGroup->alpha(), 0.9f);
    // Another half second takes the page past the end of the zoom-out, where scale and opacity
    // must be back at 1 and not left at their last animated values.
    testsupport::RunFrames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(page.transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(page.canvasGroup->alpha(), 1);
    EXPECT_TRUE(page.callbackClose == nullptr);
}

TEST_F(DuelViewsTest, ATutorialDuelPageWithoutItsFadeGroupStillClosesAtScaleOne) {
    UITutDule& page = MakeTutDuel();
    engine::Object::Destroy(page.canvasGroup.get());
    testsupport::RunFrames(1);
    page.canvasGroup = nullptr;
    int closed = 0;
    page.callbackClose = [&] { ++closed; };
    // The callback is empty here, so the scene must run without one, and callbackClose is the
    // signal that it has finished.
    page.SetData(Info("A", 1), Info("B", 2), {});
    SecondsUntil([&] { return closed > 0; }, 5);
    EXPECT_FLOAT_EQ(page.transform().localScale().x, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(DuelViewsTest, BothScenesPlayThroughWhileTheGameIsPaused) {
    // Set before either scene starts, so both play entirely at time scale 0. SecondsUntil counts
    // frames and unscaled time, so its limit still works.
    engine::Time::SetTimeScale(0);
    MatchViewDuel& view = MakeDuel();
    int duelCalls = 0, tutCalls = 0;
    view.SetData(Info("A", 1), Info("B", 2), {0, 0, 0}, {0, 0, 0}, [&] { ++duelCalls; });
    UITutDule& page = MakeTutDuel();
    page.SetData(Info("A", 1), Info("B", 2), [&] { ++tutCalls; });
    SecondsUntil([&] { return duelCalls > 0 && tutCalls > 0; });
    EXPECT_EQ(duelCalls, 1);
    EXPECT_EQ(tutCalls, 1);
}

}  // namespace
