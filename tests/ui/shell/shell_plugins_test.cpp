// What the features plug into the shell, on the shell's own root with nothing but the test's plug-ins: the
// footer's registered tabs (order, badges and their queries, fly targets, openers), the header's installed
// profile hub, the buttons' sound and tip and the header's coin count, each with nothing installed too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/item_data.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "engine/core/game_object.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/text.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"
#include "tests/support/ui_driver.h"
#include "tests/ui/shell/shell_fixture.h"
#include "ui/common/ui_build.h"
#include "ui/register.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/footer_tabs.h"
#include "ui/shell/header_control.h"
#include "ui/shell/header_profile_hub.h"
#include "ui/shell/header_profile_view.h"
#include "ui/shell/home_page_opener.h"
#include "ui/shell/ui_footer.h"
#include "ui/shell/ui_header.h"
#include "ui/shell/ui_main.h"
#include "ui/shell/ui_root.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/dynamic_control.h"
#include "ui/widgets/ui_dynamic_target_attacher.h"

namespace {

// Both paths begin with UI, the name InitShell gives the root. The tests append the rest of a path
// to them.
constexpr const char* kFooter = "UI/LayerBars/UIFooter";
constexpr const char* kHeader = "UI/LayerBars/UIHeader";

// The shell alone: its templates, the bus and the fly targets, and whatever the test plugs in before Init.
class ShellPluginsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ui::RegisterTemplates();
        // The bus and the dynamic control come before the shell, whose bars subscribe to events
        // and may carry fly targets.
        engine::GameObject::Create("Bus").AddComponent<EventManager>();
        engine::GameObject::Create("DynamicControl").AddComponent<DynamicControl>().Init();
    }
    // Each fixture test calls this itself, once its tabs or hub are registered, because the bars
    // are built from what is registered by then. A failed ASSERT in here returns from this helper
    // only, so the calling test would go on with footer and header still null.
    void InitShell() {
        main = &BuildUIRoot(engine::GameObject::CreateUI("UI"));
        auto task = main->Init();
        shelltest::Finish(task);
        ASSERT_FALSE(task.IsFaulted());
        testsupport::RunFrames(1);  // the bars start hearing their events
        footer = testsupport::FindPath(kFooter)->GetComponent<UIFooter>();
        header = testsupport::FindPath(kHeader)->GetComponent<UIHeader>();
    }
    // Fills in a tab by the naming pattern: page "Mine" gets the title key "home/Mine" and the
    // icon "icon_tab_Mine". The page is moved into the tab first, so the following lines have to
    // read tab.page and not the emptied parameter. Without a badge name the tab has no badge.
    static FooterTab Tab(std::string page, int order, std::string badge = {}) {
        FooterTab tab;
        tab.page = std::move(page);
        tab.order = order;
        tab.titleKey = "home/" + tab.page;
        tab.icon = "icon_tab_" + tab.page;
        tab.badge = std::move(badge);
        return tab;
    }
    static engine::GameObject* Find(const std::string& path) { return testsupport::FindPath(path); }
    UIMain* main = nullptr;
    UIFooter* footer = nullptr;
    UIHeader* header = nullptr;
};

TEST_F(ShellPluginsTest, TheFooterShowsTheRegisteredTabsInTheirOrderWithTheirBadges) {
    // The badge queries hold references to these two flags, so changing a flag changes what the
    // footer gets the next time it asks.
    bool talentBadge = false, otherBadge = true;
    FooterTab talent = Tab("Talent", 20, UIFooter::kTalentRedDot);
    talent.badgeQuery = [&] { return talentBadge; };
    FooterTab other = Tab("Other", 40, "OtherDot");
    other.badgeQuery = [&] { return otherBadge; };
    FooterTab first = Tab("First", 10);
    first.icon = "icon_replaced_later";
    // The registrations arrive as 20, 30, 40 and 10, so the expected row can only come from
    // sorting by order, not from the sequence of calls.
    FooterTabs::Register(talent);
    FooterTabs::Register(Tab("Lobby", 30, UIFooter::kUpgradeRedDot));  // a badge nothing drives
    FooterTabs::Register(other);
    FooterTabs::Register(first);
    first.icon = "icon_tab_first";
    // Only the second registration of First asks for a fly target. The attacher found on its icon
    // further down therefore proves that the later entry won.
    first.dynamicTarget = DynamicTargetType::Card;
    FooterTabs::Register(first);  // the same page again: replaced, not added
    InitShell();

    std::vector<std::string> names;
    for (engine::Transform* tab : footer->groupTab->children()) names.push_back(tab->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Tab_First", "Tab_Talent", "Tab_Lobby", "Tab_Other"}));
    // A badge with one of the footer's own names is also reachable through the field of that name.
    // OtherDot has no such field and has to be found by its path.
    EXPECT_EQ(footer->TalentRedDot.get(), Find(std::string(kFooter) + "/GroupTab/Tab_Talent/TalentRedDot"));
    EXPECT_EQ(footer->UpgradeRedDot.get(), Find(std::string(kFooter) + "/GroupTab/Tab_Lobby/UpgradeRedDot"));
    EXPECT_FALSE(footer->UnitRedDot) << "no tab brought it";
    engine::GameObject* otherDot = Find(std::string(kFooter) + "/GroupTab/Tab_Other/OtherDot");
    ASSERT_NE(otherDot, nullptr);
    auto* attacher = Find(std::string(kFooter) + "/GroupTab/Tab_First/Icon")->GetComponent<UIDynamicTargetAttacher>();
    ASSERT_NE(attacher, nullptr);
    EXPECT_EQ(attacher->targetType, DynamicTargetType::Card);
    // Talent named no fly target, so its icon must not carry an attacher.
    EXPECT_EQ(Find(std::string(kFooter) + "/GroupTab/Tab_Talent/Icon")->GetComponent<UIDynamicTargetAttacher>(),
              nullptr);

    FooterControl::OnShow();
    EXPECT_FALSE(footer->TalentRedDot->activeSelf());
    EXPECT_TRUE(otherDot->activeSelf()) << "a badge of any name follows its query";
    // Both flags are flipped in opposite directions, so a badge stuck on or stuck off would fail
    // one of the checks after the refresh.
    talentBadge = true;
    otherBadge = false;
    FooterControl::OnRefresh();
    EXPECT_TRUE(footer->TalentRedDot->activeSelf());
    EXPECT_FALSE(otherDot->activeSelf());
    EXPECT_FALSE(footer->UpgradeRedDot->activeSelf()) << "nothing drives it";
}

TEST_F(ShellPluginsTest, ATappedTabOpensItsPageTheWayItsFeatureRegistered) {
    FooterTabs::Register(Tab("Mine", 10));
    FooterTabs::Register(Tab("Plain", 20));
    int opened = 0;
    // Openers are registered by page name, apart from the tabs. Mine gets one and Plain does not,
    // which gives both ways a tap can go.
    HomePageOpener::Register("Mine", [&] { ++opened; });
    InitShell();
    FooterControl::OnShow();
    ASSERT_TRUE(testsupport::Tap(std::string(kFooter) + "/GroupTab/Tab_Mine"));
    EXPECT_EQ(opened, 1);
    EXPECT_NE(footer->selectedTab(), "Mine") << "the feature's opening replaces the plain one";
    ASSERT_TRUE(testsupport::Tap(std::string(kFooter) + "/GroupTab/Tab_Plain"));
    EXPECT_EQ(footer->selectedTab(), "Plain") << "without one the plain opening selects the tab";
}

TEST(FooterTabs, AnEngineResetForgetsTheRegisteredTabs) {
    // This test has no fixture, so it clears the world itself. Tabs left by an earlier test would
    // otherwise spoil the count of one.
    testsupport::ResetWorld();
    FooterTab tab;
    tab.page = "Shop";
    FooterTabs::Register(tab);
    ASSERT_EQ(FooterTabs::Ordered().size(), 1u);
    testsupport::ResetWorld();
    EXPECT_TRUE(FooterTabs::Ordered().empty());
}

// A profile widget of the test: counts its refreshes.
class CountingProfileView : public HeaderProfileView {
public:
    void OnInit() override { ++inits; }
    int inits = 0;
};

TEST_F(ShellPluginsTest, TheHeaderProfileHubHoldsWhatTheFeatureInstalled) {
    int opened = 0;
    // The hub consists of a name, a builder that fills the button's object and returns the view on
    // it, and the action for a tap. It has to be installed before InitShell, which runs the
    // builder.
    HeaderProfileHub::Install({"Me",
                               [](engine::GameObject& hub) -> HeaderProfileView& {
                                   ui::Label(hub, "TextName", "me", 40);
                                   return hub.AddComponent<CountingProfileView>();
                               },
                               [&] { ++opened; }});
    InitShell();
    // The header knows the view by its base type only. The cast gives null for any other view,
    // hence the ASSERT before it is used.
    auto* view = dynamic_cast<CountingProfileView*>(header->uiHeaderProfile.get());
    ASSERT_NE(view, nullptr);
    // The builder was handed the button's own object, so the view sits on the hub itself and not
    // on a child.
    EXPECT_EQ(&view->gameObject(), header->objHubProfile.get());
    EXPECT_EQ(testsupport::TextOf(std::string(kHeader) + "/HubProfile/TextName"), "me");

    HeaderControl::Init();
    EXPECT_EQ(view->inits, 1);
    ASSERT_TRUE(testsupport::Tap(std::string(kHeader) + "/HubProfile"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(header->mapHideHub.count("Me"), 1u) << "the hub goes by its installed name";
    HeaderControl::OnShowHideHub(std::vector<std::string>{ItemNames::GEM});
    EXPECT_FALSE(header->objHubProfile->activeSelf()) << "hidden with any list";
}

TEST_F(ShellPluginsTest, WithoutAnInstalledHubTheProfileButtonIsEmptyAndOpensNothing) {
    InitShell();
    EXPECT_FALSE(header->uiHeaderProfile);
    ASSERT_TRUE(header->objHubProfile);
    // The button's object exists even with no hub installed, so showing and hiding it needs no
    // special case. Only its content is left out.
    EXPECT_EQ(header->objHubProfile->transform().childCount(), 0);
    testsupport::LogRecorder log;
    // The handler is called directly, after the recorder has been set up, so that its warning is
    // caught.
    header->OnOpenProfile();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no profile hub"));
    HeaderControl::OnShowHideHub(std::vector<std::string>{ItemNames::GEM});
    EXPECT_FALSE(header->objHubProfile->activeSelf()) << "still hidden with any list";
    // No list at all differs from a list: nullopt brings the hidden hub back, while a list, here
    // with only the gems, hides it.
    HeaderControl::OnShowHideHub(std::nullopt);
    EXPECT_TRUE(header->objHubProfile->activeSelf());
}

TEST_F(ShellPluginsTest, TheHeaderCountsTheCoinsWithWhatIsInstalled) {
    InitShell();
    testsupport::LogRecorder log;
    HeaderControl::Init();
    EXPECT_EQ(header->textCoin->text(), "0");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no coin count"));
    // The new source shows once Init runs again, which is why each step of this test calls Init
    // before it looks.
    HeaderControl::SetCoinCount([] { return 77; });
    HeaderControl::Init();
    EXPECT_EQ(header->textCoin->text(), "77");
    engine::ResetEngine();
    // A new recorder is needed, since the first one already holds the same warning from the first
    // Init and would pass whatever the reset did.
    testsupport::LogRecorder afterReset;
    HeaderControl::Init();
    EXPECT_TRUE(afterReset.Contains(engine::LogLevel::Warning, "no coin count")) << "the reset forgot it";
}

TEST_F(ShellPluginsTest, AButtonPlaysAndTipsThroughWhatIsInstalled) {
    InitShell();
    engine::GameObject& go = ui::Child(*main->groupActive, "Button");
    ui::MakeButton(go);
    auto& feedback = go.AddComponent<ButtonFeedbackHandler>();
    // The type picks the clip: Close stands for kSfxClose, the name expected both in the warning
    // and at the installed player.
    feedback.SfxType = UISfxType::Close;
    testsupport::RunFrames(1);

    testsupport::LogRecorder log;
    // The taps go by screen point and not by path, so they depend on the button lying under 540,
    // 960.
    testsupport::TapAt({540, 960});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, ButtonFeedbackHandler::kSfxClose)) << "nothing plays it";

    std::vector<std::string> clips, tips;
    // The player receives a view of the clip's name, so the test stores its own string instead of
    // relying on the viewed text after the call.
    ButtonFeedbackHandler::SetSfxPlayer([&](std::string_view clip) { clips.emplace_back(clip); });
    ButtonFeedbackHandler::SetTipShower([&](const std::string& text) { tips.push_back(text); });
    testsupport::TapAt({540, 960});
    EXPECT_EQ(clips, std::vector<std::string>{ButtonFeedbackHandler::kSfxClose});
    EXPECT_TRUE(tips.empty());
    // In the tutorial a tap shows a tip. The expected text comes from the same localization key,
    // so the check holds in whichever language is loaded.
    feedback.SetOnTutorial(true);
    testsupport::TapAt({540, 960});
    EXPECT_EQ(tips, std::vector<std::string>{Localization::Get(ButtonFeedbackHandler::kTutorialTipKey)});
}

}  // namespace
