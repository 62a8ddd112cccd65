/*
 * Checks how the shell switches between the home and the battle mode and how each mode changes its
 * sub-pages. HomeNavigation turns a page name into an event carrying the neighbours and the
 * direction, worked out from its page order and lastIndex; the home mode hears it and slides the
 * pages. The battle mode swaps its pages at once. A mode has to be shown through OnModeUI before
 * it acts on requests. The page order and lastIndex are shared state, so the tests set or rebuild
 * them before relying on them.
 */
#include "ui/shell/ui_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/event_manager.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/tween/tween.h"
#include "tests/ui/shell/shell_fixture.h"
#include "ui/common/ui_build.h"
#include "ui/shell/home_navigation.h"
#include "ui/shell/mode_navigation.h"

namespace {

// Records the home select event's payloads.
class HomeRecorder : public engine::Component {
public:
    std::vector<HomePageArgs> seen;
    // Stores a copy, since the pointer is only known to be good while the event is being handled.
    void OnSelect(HomePageArgs* a) { seen.push_back(*a); }

protected:
    void Awake() override {
        EventManager::StartListening<HomePageArgs>(HomeEvents::EVENT_HOME_ONSELECT_UI, this, &HomeRecorder::OnSelect);
    }
};

// One request and what it should produce: the page asked for, the index remembered from before,
// the two neighbours, empty where there is none, and the direction.
struct NavCase {
    const char* open;
    int lastIndexBefore;
    const char* left;
    const char* right;
    bool movingLeft;
};

class HomeNavigationTest : public shelltest::ShellTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(HomeNavigationTest, NeighboursAndDirectionFollowThePageOrder) {
    const NavCase& c = GetParam();
    auto& recorder = engine::GameObject::Create("Recorder").AddComponent<HomeRecorder>();
    // The pages get the indices 0 to 4. The direction is left when the new index is greater than
    // the remembered one: Lobby, 2, after -1 moves left, Shop, 0, after 2 does not, and an equal
    // index does not either. An unlisted page counts as -1, so its right neighbour is index 0,
    // Shop, and it has no left one.
    HomeNavigation::Init({"Shop", "Talent", "Lobby", "Card", "Leaderboard"});
    HomeNavigation::lastIndex = c.lastIndexBefore;
    HomeNavigation::OnOpen(c.open);
    ASSERT_EQ(recorder.seen.size(), 1u);
    // Exactly one event was asserted above, so this index is valid.
    const HomePageArgs& a = recorder.seen[0];
    EXPECT_EQ(a.targetPage, c.open);
    EXPECT_EQ(a.leftPage, c.left);
    EXPECT_EQ(a.rightPage, c.right);
    EXPECT_EQ(a.isMovingLeft, c.movingLeft);
}

// Test names may not contain a minus sign, so the generator adds one to the index: -1 becomes
// LobbyFrom0 and 2 becomes LobbyFrom3, which also keeps the two Lobby cases apart.
INSTANTIATE_TEST_SUITE_P(
    Table, HomeNavigationTest,
    ::testing::Values(NavCase{"Lobby", -1, "Talent", "Card", true},       // the first request after start
                      NavCase{"Shop", 2, "", "Talent", false},           // back towards the start
                      NavCase{"Leaderboard", 2, "Card", "", true},       // the last page
                      NavCase{"Lobby", 2, "Talent", "Card", false},      // the page already shown
                      NavCase{"Nowhere", 1, "", "Shop", false}),         // not listed: index -1
    [](const auto& info) { return std::string(info.param.open) + "From" + std::to_string(info.param.lastIndexBefore + 1); });

class UIModeTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Both modes get pages of the same names. The address includes the mode, so they do not
        // clash, and a request that reached the wrong mode would find a page there and be noticed.
        for (const char* mode : {UIMain::kHomeMode, UIMain::kBattleMode})
            for (const char* page : {"A", "B", "C"})
                engine::Templates::Register(UIMain::ModeSubPageAddress(mode, page),
                                            [](engine::GameObject& root) { ui::Stretch(root); }, true);
        InitShell();
        for (const char* page : {"A", "B", "C"}) {
            for (const char* mode : {UIMain::kHomeMode, UIMain::kBattleMode}) {
                auto task = main->CreateModeSubPage(page, mode);
                shelltest::Finish(task);
                // The value is not needed. The call is there to let a failed creation throw here
                // and not show up later as a missing page.
                task.GetResult();
            }
        }
        home = main->modePageDict[UIMain::kHomeMode]->gameObject().GetComponent<UIModeHome>();
        battle = main->modePageDict[UIMain::kBattleMode]->gameObject().GetComponent<UIModeBattle>();
    }
    engine::Transform* HomePage(const char* page) { return home->dictPage[UIModeHome::HomePageName(page)].get(); }
    static float X(engine::Transform* t) { return t->localPosition().x; }
    // Long enough to finish a slide, which is still under way after seven frames.
    void Slide() { testsupport::RunFrames(20); }

    UIModeHome* home = nullptr;
    UIModeBattle* battle = nullptr;
};

TEST_F(UIModeTest, SwitchingModesMovesThePagesAndTheirSubscriptions) {
    main->OnModeUI(UIMain::kHomeMode);
    EXPECT_EQ(home->transform().parent(), main->groupMode.get());
    EXPECT_EQ(EventManager::ListenerCount(HomeEvents::EVENT_HOME_ONSELECT_UI), 1u);
    main->OnModeUI(UIMain::kBattleMode);
    EXPECT_EQ(home->transform().parent(), main->groupModeInactive.get());
    EXPECT_EQ(battle->transform().parent(), main->groupMode.get());
    EXPECT_EQ(EventManager::ListenerCount(HomeEvents::EVENT_HOME_ONSELECT_UI), 0u);
    EXPECT_EQ(EventManager::ListenerCount(ModeEvents::EVENT_MODE_ON_SUBPAGE_UI), 1u);
    main->OnModeUI(UIMain::kBattleMode);
    EXPECT_EQ(EventManager::ListenerCount(ModeEvents::EVENT_MODE_ON_SUBPAGE_UI), 1u) << "removed and added again";
    EXPECT_EQ(main->groupMode->childCount(), 1);
    main->OnModeUI("Nowhere");
    EXPECT_EQ(battle->transform().parent(), main->groupMode.get()) << "no page for that mode: the shown one stays";
}

TEST_F(UIModeTest, BattleModeSwapsItsSubPagesOnRequest) {
    main->OnModeUI(UIMain::kBattleMode);
    auto subPage = [&](const char* page) {
        // A page lies in either group, depending on whether it is shown. The short ?: form, a
        // compiler extension, yields the first result if it is not null and otherwise searches the
        // other group.
        return battle->groupInactive->Find(UIMain::ModeSubPageAddress(UIMain::kBattleMode, page)) ?: battle->groupActive->Find(UIMain::ModeSubPageAddress(UIMain::kBattleMode, page));
    };
    // Looked up once: swapping moves the same objects between the groups, so the pointers stay
    // good for the whole test.
    engine::Transform* a = subPage("A");
    engine::Transform* b = subPage("B");
    ModeNavigation::OnOpenBattleModeUI("A");
    EXPECT_EQ(a->parent(), battle->groupActive.get());
    ModeNavigation::OnOpenBattleModeUI("B");
    EXPECT_EQ(a->parent(), battle->groupInactive.get());
    EXPECT_EQ(b->parent(), battle->groupActive.get());
    // Asking for the shown page and then for an unknown one must both leave B in place, alone in
    // the active group.
    ModeNavigation::OnOpenBattleModeUI("B");
    ModeNavigation::OnOpenBattleModeUI("Nowhere");
    EXPECT_EQ(battle->selectedPage.get(), b);
    EXPECT_EQ(battle->groupActive->childCount(), 1);
}

TEST_F(UIModeTest, HomeSlidesInTheDirectionOfThePageOrder) {
    main->OnModeUI(UIMain::kHomeMode);
    EXPECT_EQ(HomeNavigation::listModeHome, (std::vector<std::string>{"A", "B", "C"})) << "the order of creation";
    // The entry position is one canvas width to the side, so a page waiting there is just out of
    // view.
    EXPECT_FLOAT_EQ(home->rightPagePos.x, 1080);
    engine::Transform *a = HomePage("A"), *c = HomePage("C");
    HomeNavigation::OnOpen("A");
    Slide();
    EXPECT_EQ(a->parent(), home->groupActive.get());

    // C has index 2 and A has 0, so the pages move left: C starts at 1080 and A leaves towards
    // -1080.
    HomeNavigation::OnOpen("C");
    EXPECT_FLOAT_EQ(X(c), 1080) << "comes in from the right";
    testsupport::RunFrames(7);
    // Halfway through, the exact positions depend on the easing, so the checks give ranges that
    // merely show both pages on their way.
    EXPECT_LT(X(a), -200);
    EXPECT_GT(X(c), 200);
    EXPECT_LT(X(c), 1000);
    Slide();
    EXPECT_FLOAT_EQ(X(c), 0);
    EXPECT_EQ(a->parent(), home->groupInactive.get()) << "parked once it has left";
    // A parked page is put back to 0 and does not keep the position it left at.
    EXPECT_FLOAT_EQ(X(a), 0);

    HomeNavigation::OnOpen("A");
    EXPECT_FLOAT_EQ(X(a), -1080) << "going back mirrors it: in from the left";
    testsupport::RunFrames(7);
    EXPECT_GT(X(c), 200) << "and out to the right";
    Slide();
    EXPECT_EQ(home->selectedPage.get(), a);
    EXPECT_EQ(c->parent(), home->groupInactive.get());
}

TEST_F(UIModeTest, ReselectingTheShownPageMovesNothingButIsRemembered) {
    main->OnModeUI(UIMain::kHomeMode);
    HomeNavigation::OnOpen("B");
    Slide();
    // Set to 0 by hand, this makes the request for B, index 1, look like a move forward. Only the
    // comparison with the shown page can stop the slide, and lastIndex must still go to 1.
    HomeNavigation::lastIndex = 0;
    HomeNavigation::OnOpen("B");
    EXPECT_FALSE(engine::Tween::IsTweening(HomePage("B")));
    EXPECT_EQ(HomeNavigation::lastIndex, 1);
    HomeNavigation::OnOpen("Nowhere");
    Slide();
    EXPECT_EQ(home->selectedPage.get(), HomePage("B")) << "an unknown page leaves the shown one";
    EXPECT_FLOAT_EQ(X(HomePage("B")), 0);
}

TEST_F(UIModeTest, PageSlidingOutComesBackWithoutBeingParked) {
    main->OnModeUI(UIMain::kHomeMode);
    engine::Transform *a = HomePage("A"), *c = HomePage("C");
    HomeNavigation::OnOpen("A");
    Slide();
    HomeNavigation::OnOpen("C");
    testsupport::RunFrames(5);
    // A is asked for again while still sliding out. If the end of that slide still ran, it would
    // park the page just selected.
    HomeNavigation::OnOpen("A");
    EXPECT_FLOAT_EQ(X(a), -1080) << "jumps to the entry side";
    Slide();
    EXPECT_EQ(a->parent(), home->groupActive.get()) << "its exit slide was stopped";
    EXPECT_FLOAT_EQ(X(a), 0);
    EXPECT_EQ(c->parent(), home->groupInactive.get());
}

TEST_F(UIModeTest, SecondActivationMeasuresAgainAndKeepsTheOrder) {
    main->OnModeUI(UIMain::kHomeMode);
    main->OnModeUI(UIMain::kBattleMode);
    // A wider canvas: 1440 units across the same screen.
    auto* scaler = main->GetComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution({1440, 1920});
    // Matching by width alone makes the canvas as wide as the reference, 1440 units, whatever the
    // height.
    scaler->SetMatchWidthOrHeight(0);
    ui::Child(*home->groupInactive, UIModeHome::HomePageName("D"));  // not part of the order made before
    // The scaler needs a frame to apply the new size before the mode is activated and measures it.
    testsupport::RunFrames(1);
    main->OnModeUI(UIMain::kHomeMode);
    EXPECT_FLOAT_EQ(home->rightPagePos.x, 1440);
    EXPECT_FLOAT_EQ(home->leftPagePos.x, -1440);
    EXPECT_EQ(HomeNavigation::listModeHome, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(UIModeTest, HomeSubPageRequestBringsThePageForward) {
    main->OnModeUI(UIMain::kHomeMode);
    // This goes the same way as a request through HomeNavigation: the page slides in and its index
    // is remembered.
    ModeNavigation::OnOpenHomeModeUI("B");
    Slide();
    EXPECT_EQ(home->selectedPage.get(), HomePage("B"));
    EXPECT_EQ(HomeNavigation::lastIndex, 1);
    // The home mode has a page A too, so B stays selected only if the request is kept to the
    // battle mode.
    ModeNavigation::OnOpenBattleModeUI("A");
    EXPECT_EQ(home->selectedPage.get(), HomePage("B")) << "the battle mode's request is not the home mode's";
}

}  // namespace
