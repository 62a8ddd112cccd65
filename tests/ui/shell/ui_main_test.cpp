/*
 * Drives the shell's root through opening, closing, evicting and re-creating pages, and checks
 * what it builds at start. Opening makes a page or takes it from the cache and puts it in the
 * group of its type; CloseUI moves it to the inactive group, still alive. Once the cache holds
 * more than ten pages, the least recently opened parked ones are destroyed. Static and secondary
 * pages stay outside that cache. Destruction is checked after a further frame, through references
 * that notice when their object is gone.
 */
#include "ui/shell/ui_main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/event_manager.h"
#include "core/events/ui_args.h"
#include "core/flow/game.h"
#include "engine/core/scene.h"
#include "tests/support/log_recorder.h"
#include "tests/ui/shell/shell_fixture.h"
#include "ui/common/ui_build.h"
#include "ui/shell/ui_base.h"
#include "ui/shell/ui_cache.h"
#include "ui/shell/ui_debug_panel.h"
#include "ui/shell/ui_landing.h"

namespace {

constexpr const char* kPing = "TEST_PAGE_PING";

// A page that hears one event from its creation on.
class TestPage : public UIBase {
public:
    int pings = 0;
    void OnPing(UIArgs*) { ++pings; }

protected:
    // The page subscribes once at creation and not each time it is shown, so moving it to the
    // inactive group does not cut it off from its events.
    void Awake() override { EventManager::StartListening<UIArgs>(kPing, this, &TestPage::OnPing); }
    // Eviction destroys pages while the bus lives on. Without this the bus would keep a pointer to
    // a page that is gone.
    void OnDestroy() override { EventManager::StopListening<UIArgs>(kPing, this, &TestPage::OnPing); }
};

// The cache and the object names use the address, which puts UI in front: page "Echo" is found as
// "UIEcho".
std::string PageName(int i) { return "Page" + std::to_string(i); }

class UIMainTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Ten pages fill the cache and the others allow a test to go past it. They are registered
        // before any test opens one, since a name without a template opens nothing.
        for (int i = 0; i < 13; ++i)
            engine::Templates::Register(UIMain::PageAddress(PageName(i)), [](engine::GameObject& root) {
                ui::Stretch(root);
                root.AddComponent<TestPage>();
            }, true);
        InitShell();
    }
    // Leaves the page parked and therefore open to eviction. The counter may be null; otherwise it
    // goes up when the page's completion runs, so it must outlive the opening. The returned
    // pointer is plain, and tests that expect the page to be destroyed wrap it in a Ref.
    engine::GameObject* OpenAndClose(int i, int* completions = nullptr) {
        engine::GameObject* page = Open(PageName(i), UIPageType::Normal, [completions] {
            if (completions) ++*completions;
        });
        if (page) page->GetComponent<TestPage>()->CloseUI();
        return page;
    }
    // A page can be marked for destruction and still exist for a while, so both states count as
    // gone. The Ref is tested first, which keeps the second test from reaching through an empty
    // one.
    static bool Alive(const engine::Ref<engine::GameObject>& page) { return page && !page->IsDestroyRequested(); }
};

TEST_F(UIMainTest, EleventhPageEvictsTheLeastRecentlyOpenedAndReopeningCreatesItAgain) {
    // Page0 to Page9 fill the cache. Page10 would be the eleventh, so Page0 goes; opening Page0
    // again makes eleven once more and Page1, by then the oldest, goes.
    int firstCompletions = 0;
    std::vector<engine::Ref<engine::GameObject>> pages;
    pages.emplace_back(OpenAndClose(0, &firstCompletions));
    for (int i = 1; i < 10; ++i) pages.emplace_back(OpenAndClose(i));
    // The recorder starts just before the eleventh opening, so a message naming Page0 belongs to
    // its eviction and not to its creation.
    testsupport::LogRecorder log;
    pages.emplace_back(OpenAndClose(10));
    testsupport::RunFrames(1);
    EXPECT_FALSE(Alive(pages[0])) << "the first page was destroyed";
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(Alive(pages[i])) << PageName(i);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Page0"));
    EXPECT_EQ(main->uiCache->count(), 10);

    engine::GameObject* again = OpenAndClose(0, &firstCompletions);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(firstCompletions, 2) << "a page created anew runs its completion again";
    testsupport::RunFrames(1);
    EXPECT_FALSE(Alive(pages[1])) << "now the second page was the least recently opened";
}

TEST_F(UIMainTest, ReopeningRefreshesThePlaceMovesTheSameObjectAndRunsNoCompletion) {
    std::vector<engine::Ref<engine::GameObject>> pages;
    for (int i = 0; i < 10; ++i) pages.emplace_back(OpenAndClose(i));
    int completions = 0;
    // The page is still cached, so the same object comes back and the completion, which belongs to
    // creation, stays silent. The type given now decides the group, whatever it was before.
    engine::GameObject* reopened = Open(PageName(0), UIPageType::Overlay, [&] { ++completions; });
    EXPECT_EQ(reopened, pages[0].get());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(reopened->transform().parent(), main->groupOverlay.get()) << "opened as an overlay this time";
    // The front of the usage order is the page opened last, and evictions come from the other end.
    EXPECT_EQ(main->uiCache->usageOrder().front(), UIMain::PageAddress(PageName(0)));
    // Closed again on purpose: a page on screen cannot be evicted, so Page0 would survive the next
    // opening even if its place had not been refreshed.
    reopened->GetComponent<TestPage>()->CloseUI();

    OpenAndClose(10);
    testsupport::RunFrames(1);
    EXPECT_TRUE(Alive(pages[0]));
    EXPECT_FALSE(Alive(pages[1])) << "the one not reopened went instead";
}

TEST_F(UIMainTest, ClosingParksThePageWhichKeepsHearingItsEvents) {
    engine::GameObject* page = Open(PageName(0));
    ASSERT_NE(page, nullptr);
    auto& base = *page->GetComponent<TestPage>();
    int closed = 0;
    base.callbackClose = [&] { ++closed; };
    EXPECT_TRUE(page->activeInHierarchy());
    base.CloseUI();
    // The second call finds the page already closed and must not run the callback again.
    base.CloseUI();
    EXPECT_EQ(closed, 1) << "the close callback runs once";
    EXPECT_EQ(page->transform().parent(), main->groupInactive.get());
    EXPECT_FALSE(page->activeInHierarchy()) << "parked: not drawn, no touches";
    EventManager::TriggerEvent(kPing, UIArgs{});
    EXPECT_EQ(base.pings, 1) << "a parked page still hears its events";
}

TEST_F(UIMainTest, PagesOnScreenAreNeverEvicted) {
    std::vector<engine::Ref<engine::GameObject>> shown;
    for (int i = 0; i < 10; ++i) shown.emplace_back(Open(PageName(i)));
    testsupport::LogRecorder log;
    // With eleven pages on screen there is nothing to evict, so the cache grows past its size and
    // warns instead of taking a visible page away.
    shown.emplace_back(Open(PageName(10)));
    testsupport::RunFrames(1);
    for (auto& page : shown) EXPECT_TRUE(Alive(page)) << "every page is on screen";
    EXPECT_EQ(main->uiCache->count(), 11);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "on screen"));

    // Once pages are parked, the next page brings the cache back to its size from the least recent.
    for (int i : {3, 5}) shown[i]->GetComponent<TestPage>()->CloseUI();
    // This opening makes twelve pages. The two parked ones, 3 and 5, both go, which leaves ten:
    // one opening can evict more than one page.
    Open(PageName(11));
    testsupport::RunFrames(1);
    EXPECT_FALSE(Alive(shown[3]));
    EXPECT_FALSE(Alive(shown[5]));
    EXPECT_TRUE(Alive(shown[0])) << "the least recently opened, but still on screen";
    EXPECT_EQ(main->uiCache->count(), 10);
}

TEST_F(UIMainTest, MissingTemplateOpensNothingAndLeavesTheScreenAsItWas) {
    engine::GameObject* shown = Open(PageName(0));
    int completions = 0;
    testsupport::LogRecorder log;
    EXPECT_EQ(Open("NoSuchPage", UIPageType::Normal, [&] { ++completions; }), nullptr);
    EXPECT_EQ(completions, 0);
    // The error names the address that was looked up, with UI in front of the requested name.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UINoSuchPage"));
    EXPECT_EQ(main->uiCache->count(), 1);
    // One child is the page shown before, so the failed opening left no empty object behind.
    EXPECT_EQ(main->groupActive->childCount(), 1);
    EXPECT_TRUE(shown->activeInHierarchy());
}

TEST_F(UIMainTest, OpeningOnePageTwiceAtOnceGivesOneObject) {
    int completions = 0;
    // Neither task has been finished when the second request is made. It has to join the creation
    // under way, so both tasks yield the same object and one completion runs, although the second
    // asked for another group.
    auto first = main->OpenUI(PageName(0), UIPageType::Normal, [&] { ++completions; });
    auto second = main->OpenUI(PageName(0), UIPageType::Overlay, [&] { ++completions; });
    shelltest::Finish(first);
    shelltest::Finish(second);
    EXPECT_EQ(first.GetResult(), second.GetResult());
    EXPECT_EQ(completions, 1);

    // A page whose own creation asks for it again (its Awake raises a request for itself).
    engine::Templates::Register(UIMain::PageAddress("Echo"), [this](engine::GameObject& root) {
        root.AddComponent<TestPage>();
        // The request is made from inside the page's own creation. Its task is let go, since
        // waiting for it here would mean waiting for the page that is just being built.
        main->OpenUI("Echo", UIPageType::Normal).Forget();
    }, true);
    engine::GameObject* echo = Open("Echo");
    // A few more frames give the inner request the time to produce a second object, if it were
    // going to.
    testsupport::RunFrames(3);
    int echoes = 0;
    for (engine::Transform* t : main->groupActive->children()) echoes += t->gameObject().name() == "UIEcho";
    EXPECT_EQ(echoes, 1);
    EXPECT_EQ(main->uiCache->Peek("UIEcho"), echo);
    // Its builder holds this test: it must not outlive it in the process-wide registry.
    engine::Templates::Unregister(UIMain::PageAddress("Echo"));
}

TEST_F(UIMainTest, SelfDestroyedPageIsCreatedAgain) {
    engine::Ref<engine::GameObject> landing = Open(UILanding::kPageName, UIPageType::Overlay);
    ASSERT_TRUE(landing);
    testsupport::RunFrames(1);  // it starts hearing its events
    // The loading page destroys itself on this event instead of being parked, and the cache is not
    // asked. The next opening has to notice that the object is gone and create a new one, which
    // the completion confirms.
    EventManager::TriggerEvent(LoadingEvents::EVENT_LOADING_CLOSE_UI, LoadingProgressArgs{});
    testsupport::RunFrames(1);
    EXPECT_FALSE(landing);
    int completions = 0;
    EXPECT_NE(Open(UILanding::kPageName, UIPageType::Overlay, [&] { ++completions; }), nullptr);
    EXPECT_EQ(completions, 1);
}

TEST_F(UIMainTest, RootHoldsTheGroupsAndLayersInTheirOrderAndTheBarsAndModes) {
    const auto& children = main->transform().children();
    ASSERT_EQ(children.size(), kUIRootOrder.size());
    for (size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i]->gameObject().name(), kUIRootOrder[i]);
    EXPECT_EQ(main->Layer(UIMain::kLayerBars)->childCount(), 2) << "header and footer";
    EXPECT_EQ(main->groupModeInactive->childCount(), 2) << "the home and the battle mode, parked";
    EXPECT_EQ(main->modePageDict.size(), 2u);
    auto again = main->CreateModeUI(UIMain::kHomeMode);
    shelltest::Finish(again);
    // The failure is kept in the task and comes out at GetResult, not at the call to CreateModeUI.
    EXPECT_THROW(again.GetResult(), std::runtime_error) << "a second mode of one name";
}

TEST_F(UIMainTest, StaticPagesLiveOutsideTheGroupsAndTheCache) {
    auto task = main->CreateStaticPage(PageName(0));
    shelltest::Finish(task);
    engine::GameObject* page = task.GetResult();
    // A static page has a fixed layer of its own, and the count of zero shows that it takes no
    // place from the cached pages.
    EXPECT_EQ(page->transform().parent(), main->Layer(UIMain::kLayerStatic));
    EXPECT_EQ(main->uiCache->count(), 0);
    auto missing = main->CreateStaticPage("NoSuchPage");
    shelltest::Finish(missing);
    EXPECT_THROW(missing.GetResult(), std::runtime_error);
}

// ---- the debug panel exists in debug mode only

class TestDebugPanel : public UIDebugPanel {
public:
    int inits = 0;
    // Replaces the real panel's set-up without calling it, so the test sees only whether and how
    // often the shell asks for it.
    void Init() override { ++inits; }
};

class UIMainDebugTest : public shelltest::ShellTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UIMainDebugTest, DebugPanelOnlyInDebugMode) {
    // The game object and the panel's template are in place before InitShell, which decides
    // whether to build the panel. The template is registered in both modes, so an empty layer in
    // release mode comes from the mode and not from a missing template.
    engine::GameObject::Create("GM").AddComponent<Game>().isDebugMode = GetParam();
    engine::Templates::Register(UIMain::kDebugPanelName,
                                [](engine::GameObject& root) { root.AddComponent<TestDebugPanel>(); }, true);
    InitShell();
    testsupport::RunFrames(2);
    engine::Transform* layer = main->Layer(UIMain::kLayerDebug);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->childCount(), GetParam() ? 1 : 0);
    if (GetParam()) {
        EXPECT_EQ(layer->GetChild(0)->gameObject().GetComponent<TestDebugPanel>()->inits, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, UIMainDebugTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Debug" : "Release"; });

TEST_F(UIMainTest, SecondaryPagesGoUnderTheirParentEachTimeAnewOutsideTheCache) {
    engine::GameObject& holder = ui::Child(*main->groupActive, "Holder");
    // Two requests for one name run side by side here, as with OpenUI, but secondary pages are not
    // joined: each call gives its caller a page of its own.
    auto first = main->CreateSecPageUI(PageName(0), &holder.transform());
    auto second = main->CreateSecPageUI(PageName(0), &holder.transform());
    shelltest::Finish(first);
    shelltest::Finish(second);
    ASSERT_NE(first.GetResult(), nullptr);
    EXPECT_NE(first.GetResult(), second.GetResult()) << "not cached: a new object each time";
    EXPECT_EQ(first.GetResult()->transform().parent(), &holder.transform());
    EXPECT_EQ(holder.transform().childCount(), 2);
    EXPECT_EQ(main->uiCache->count(), 0);

    auto missing = main->CreateSecPageUI("NoSuchPage", &holder.transform());
    shelltest::Finish(missing);
    // Unlike Open, which returns null for an unknown page, this task fails and throws when its
    // result is read.
    EXPECT_THROW(missing.GetResult(), std::runtime_error);
}

}  // namespace
