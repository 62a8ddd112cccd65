// The pieces of the tournament page's kit that nothing in the game drives, on a screen canvas: the bracket
// slot and node, the two waiting views, and a duelling grid slot's pulse, which ends where it began.
#include <gtest/gtest.h>

#include <cmath>

#include "competition/match/match_loading.h"
#include "competition/match/match_view_grid.h"
#include "competition/match/match_view_matching.h"
#include "competition/match/match_view_mini_slot.h"
#include "competition/match/match_view_node.h"
#include "competition/match/match_view_player_slot.h"
#include "competition/register.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/harness.h"

namespace {

// Exercises the kit's views one at a time on a screen canvas, feeding them data directly and
// stepping frames to points just before or after an expected change. Views with a registered
// template come from Make, which instantiates them by address, while the others come from Built,
// which runs their build function inside a BuildScope. Delays and animations are checked by
// sampling visibility, text and transforms between calls to Seconds. Where a view moves something,
// its resting place is taken from before the motion, or from the view itself, and compared once it
// has settled.
class MatchKitTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Make looks templates up by address, so they have to be registered before a test asks for
        // one.
        competition::RegisterTemplates();
        engine::GameObject::Create("Bus").AddComponent<EventManager>();
        engine::RunSync(Localization::Load("en"));
        auto& ui = testsupport::MakeScreenCanvas();
        canvas = &ui.transform();
        testsupport::RunFrames(1);
    }
    template <class T>
    T& Make(const std::string& address) {
        engine::GameObject* go = engine::Instantiate(address, canvas);
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<T>();
    }
    template <class T, class Build>
    T& Built(Build build, engine::Vec2 size = {300, 100}) {
        T* view = nullptr;
        {
            engine::BuildScope scope;
            engine::GameObject& go = engine::GameObject::CreateUI("View", canvas);
            // The root gets its size before the build function runs, so the view is never built on
            // a root of another size.
            go.rectTransform()->sizeDelta = size;
            view = &build(go);
        }
        return *view;
    }
    // Adding a half rounds to the nearest frame: 0.52 s is 31.2 frames and runs 31. A plain cast
    // could lose a frame when a product falls just below a whole number.
    static void Seconds(float s) { testsupport::RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    engine::Transform* canvas = nullptr;
};

TEST_F(MatchKitTest, ABracketSlotSearchesForItsDelayThenDropsItsAvatarInAndReportsOnce) {
    MatchViewMiniSlot& slot = Make<MatchViewMiniSlot>(MatchViewMiniSlot::kTemplateAddress);
    // Taken before SetData, because the avatar is displaced for its drop.
    const engine::Vec3 rest = slot.imgAvatar->transform().localPosition();
    MatchPlayerInfo info;
    info.index = 6;
    info.avatar = "avatar_03";
    info.delay = 0.5f;
    info.isPlayer = true;
    info.isWin = false;
    int calls = 0;
    slot.SetData(info, [&] { ++calls; });
    // The index is zero-based in the data and shown counting from one, so 6 reads as 7.
    EXPECT_EQ(slot.index->text(), "7");
    EXPECT_TRUE(slot.objPlayer->activeSelf());
    // The out marker follows isWin, which is false here; SetWin(true) hides it further down.
    EXPECT_TRUE(slot.objOut->activeSelf());
    EXPECT_TRUE(slot.find->activeSelf());
    EXPECT_FALSE(slot.imgAvatar->gameObject().activeSelf());
    // 33 frames, three more than the 0.5 s search needs, so the avatar has appeared but its drop
    // has barely begun.
    Seconds(0.55f);
    EXPECT_FALSE(slot.find->activeSelf());
    EXPECT_TRUE(slot.imgAvatar->gameObject().activeSelf());
    EXPECT_FALSE(slot.isLoaded) << "the avatar is still dropping";
    Seconds(0.35f);
    EXPECT_TRUE(slot.isLoaded);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(slot.imgAvatar->transform().localPosition().y, rest.y, 0.01f);

    // No delay: shown and reported at once, without a drop; a superseded search never reports.
    int quick = 0, dropped = 0;
    slot.SetAvatar("avatar_01", 1, [&] { ++dropped; });
    // This call replaces the search started on the line above before its one second has passed.
    slot.SetAvatar("avatar_02", 0, [&] { ++quick; });
    testsupport::RunFrames(2);
    EXPECT_EQ(quick, 1);
    // The wait is longer than the replaced search's one second delay, so its callback would have
    // come by now if it were still alive.
    Seconds(1.5f);
    EXPECT_EQ(dropped, 0);
    slot.SetWin(true);
    EXPECT_FALSE(slot.objOut->activeSelf());
    slot.SetColor(engine::Color::FromBytes(255, 0, 0));
    EXPECT_EQ(static_cast<engine::Color>(slot.lineRenderer->color()), engine::Color::FromBytes(255, 0, 0));
    slot.OnHideAvatar();
    EXPECT_FALSE(slot.imgAvatar->gameObject().activeSelf());
}

TEST_F(MatchKitTest, ABracketNodeShowsItsBattleThenSlidesTheWinnerAcrossAndUpOrPutsItInPlace) {
    MatchViewNode& node = Make<MatchViewNode>(MatchViewNode::kTemplateAddress);
    node.transform().SetPosition({540, 960, 0});
    const engine::Vec2 rest = node.objAvatar->anchoredPosition;
    MatchNodeData data;
    data.delay = 0.3f;
    data.avatar = "avatar_05";
    data.showAvatar = true;
    data.isOut = false;
    int calls = 0;
    // The start lies 400 to the left of the node and 600 below it, so the slide has a visible leg
    // on both axes.
    node.SetData(data, {140, 360}, [&] { ++calls; });
    EXPECT_TRUE(node.objBattle->activeSelf());
    EXPECT_FALSE(node.objAvatar->gameObject().activeSelf());
    Seconds(0.35f);
    EXPECT_FALSE(node.objBattle->activeSelf());
    EXPECT_TRUE(node.objAvatar->gameObject().activeSelf());
    EXPECT_FALSE(node.objAvatar->Find(MatchViewNode::kOutMarkerName)->gameObject().activeSelf());
    Seconds(0.3f);  // across: x moving, y still where it started
    // The legs run one after the other, x first. After 0.65 s, of which 0.3 s was the delay, y
    // must still be at the start's 360.
    EXPECT_NEAR(node.objAvatar->position().y, 360, 0.5f);
    Seconds(1.0f);
    EXPECT_TRUE(node.isLoaded);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node.objAvatar->anchoredPosition.x, rest.x, 0.01f);
    EXPECT_NEAR(node.objAvatar->anchoredPosition.y, rest.y, 0.01f);

    // A start at (0, 0) or within minAnimDistance: in place at once, after the delay.
    for (engine::Vec2 start : {engine::Vec2{0, 0}, engine::Vec2{545, 965}}) {
        data.delay = 0;
        // The second start is 5 off on each axis from the node at (540, 960), about 7.1 units
        // away, which is too short a distance to animate.
        node.SetData(data, start, [&] { ++calls; });
        testsupport::RunFrames(2);
        EXPECT_NEAR(node.objAvatar->anchoredPosition.x, rest.x, 0.01f);
        EXPECT_TRUE(node.isLoaded);
    }
    // The counter carries on from the slide: one call there and one for each of the two starts in
    // the loop.
    EXPECT_EQ(calls, 3);
    node.SetOut(true);
    EXPECT_TRUE(node.objAvatar->Find(MatchViewNode::kOutMarkerName)->gameObject().activeSelf());
    node.ShowBattle();
    EXPECT_TRUE(node.objBattle->activeSelf());
    node.HideAvatar();
    EXPECT_FALSE(node.objAvatar->gameObject().activeSelf());
}

TEST_F(MatchKitTest, TheWaitingViewsCountAndFadeOutOnceTheSearchIsDone) {
    MatchLoading& loading = Built<MatchLoading>([](engine::GameObject& go) -> MatchLoading& { return BuildMatchLoading(go); });
    EXPECT_FALSE(loading.gameObject().activeSelf());
    int hidden = 0;
    loading.Show([&] { ++hidden; });
    const std::string waiting = Localization::Get(MatchLoading::kWaitingKey);
    EXPECT_EQ(loading.text->text(), waiting);
    // A dot is added every half second, and after three the count returns to one. The samples fall
    // at 31, 61, 91 and 121 frames, one frame past each change, and read one, two, three and one
    // dots.
    Seconds(0.52f);
    EXPECT_EQ(loading.text->text(), waiting + ".");
    Seconds(0.5f);
    EXPECT_EQ(loading.text->text(), waiting + "..");
    Seconds(0.5f);
    EXPECT_EQ(loading.text->text(), waiting + "...");
    Seconds(0.5f);
    EXPECT_EQ(loading.text->text(), waiting + ".");
    MatchCounterArgs update;
    update.counter = 20;
    loading.UpdateCounter(&update);  // not done: nothing
    EXPECT_TRUE(loading.gameObject().activeSelf());
    update.isDone = true;
    loading.UpdateCounter(&update);
    // A quarter second in, the view is partly faded and has not reported. Its hide action waits
    // for the fade to end, unlike the close action of the matching view below.
    Seconds(0.25f);
    EXPECT_EQ(hidden, 0);
    EXPECT_LT(loading.canvasGroup->alpha(), 0.9f);
    Seconds(0.3f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(loading.gameObject().activeSelf());

    MatchViewMatching& matching =
        Built<MatchViewMatching>([](engine::GameObject& go) -> MatchViewMatching& { return BuildMatchViewMatching(go); });
    int closed = 0;
    matching.Open([&] { ++closed; });
    EXPECT_EQ(matching.textSec->text(), Localization::Get(MatchViewMatching::kInitialKey));
    MatchCounterArgs count;
    count.counter = 12;
    matching.UpdateCounter(&count);
    EXPECT_EQ(matching.textSec->text(), "12");
    count.counter = 32;
    count.isDone = true;
    matching.UpdateCounter(&count);
    EXPECT_EQ(closed, 1) << "the close action comes at once";
    EXPECT_TRUE(matching.gameObject().activeSelf());
    // The close action has already run, but the object stays active until its fade is over, so
    // hiding is checked separately.
    Seconds(0.55f);
    EXPECT_FALSE(matching.gameObject().activeSelf());
}

TEST_F(MatchKitTest, ADuellingSlotPulsesAndSettlesBackWhereItRests) {
    MatchViewGrid& slot = Built<MatchViewGrid>(
        [](engine::GameObject& go) -> MatchViewGrid& { return BuildMatchViewGrid(go, {220, 170}); }, {240, 180});
    engine::Transform& avatar = slot.playerSlot->img_avatar->transform();
    slot.OnBattle();
    // 0.3 s is near the top of a pulse, where the avatar is raised and half as large again as at
    // rest.
    Seconds(0.3f);
    // The peak is relative to the slot's own resting scale, which need not be 1.
    EXPECT_NEAR(avatar.localScale().x, 1.5f * slot.restScale().x, 0.05f);
    EXPECT_GT(avatar.localPosition().y, slot.restPosition().y + 5);
    // Long enough for the whole pulse to play out. What is left must match the resting scale and
    // position, so that repeated battles cannot make the avatar drift.
    Seconds(7.0f);
    EXPECT_NEAR(avatar.localScale().x, slot.restScale().x, 1e-3f);
    EXPECT_NEAR(avatar.localPosition().y, slot.restPosition().y, 0.01f);
    EXPECT_NEAR(avatar.localPosition().x, slot.restPosition().x, 0.01f);
}

}  // namespace
