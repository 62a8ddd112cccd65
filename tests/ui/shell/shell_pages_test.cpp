// The loading page, the footer's tab selection, the transition cover and the debug panel, on the shell's
// own root.
#include <gtest/gtest.h>

#include <string>

#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "core/locale/loc_keys.h"
#include "core/locale/localization.h"
#include "core/settings/setting_keys.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/shell/shell_fixture.h"
#include "ui/common/ui_build.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/ui_cache.h"
#include "ui/shell/ui_footer.h"
#include "ui/shell/ui_landing.h"
#include "ui/transition/transit_system.h"
#include "ui/transition/ui_transition.h"

namespace {

// Builds the whole shell for its tests and keeps the footer at hand. Opened pages, the footer and
// the transition cover hang under the same root, main, so a test can follow an object from one
// group to another.
class ShellPagesTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        InitShell();
        testsupport::RunFrames(1);  // the bars start hearing their events
        // The lookup needs main, which InitShell sets, so it cannot move further up.
        footer = main->Layer(UIMain::kLayerBars)->Find(UIFooter::kTemplateAddress)->gameObject().GetComponent<UIFooter>();
    }
    void TearDown() override {
        // The time scale is shared by the whole process and the transition test sets it to 0.
        // TearDown also runs after a failed ASSERT, so resetting it here keeps a stopped clock
        // from reaching the next test.
        engine::Time::SetTimeScale(1);
        ShellTest::TearDown();
    }
    // The arguments live on this stack frame, so a listener may read them during the call but must
    // not keep the pointer.
    static void Progress(float p) {
        LoadingProgressArgs args;
        args.currentProgress = p;
        EventManager::TriggerEvent(LoadingEvents::EVENT_LOADING_REFRESH_UI, &args);
    }
    UIFooter* footer = nullptr;
};

TEST_F(ShellPagesTest, LoadingPageFollowsTheProgressAndCutsTheFraction) {
    ASSERT_NE(Open(UILanding::kPageName, UIPageType::Overlay), nullptr);
    testsupport::RunFrames(1);
    UILanding* landing = UILanding::Instance();
    ASSERT_NE(landing, nullptr);
    Progress(0.4f);
    testsupport::RunFrames(5);
    EXPECT_EQ(landing->textProgress->text(), "40%");
    EXPECT_FLOAT_EQ(landing->rectBar->anchorMax.x, 0.4f);
    // 0.999 gives 99.9 percent. Cutting yields 99, while rounding would show 100 before the
    // loading is done.
    Progress(0.999f);
    testsupport::RunFrames(5);
    EXPECT_EQ(landing->textProgress->text(), "99%");
    EXPECT_FALSE(landing->objDebugHint->activeSelf()) << "no debug mode";
    EXPECT_EQ(landing->imgLogo->sprite(), landing->spriteLogoDefault);
}

TEST_F(ShellPagesTest, TheLoadingPagesLogoFollowsTheStoredLanguage) {
    testsupport::TempDir temp;  // the stored settings of this test only
    // Reloading comes after the directory is set up, so that the preferences are read from the new
    // place and not from values held since an earlier test.
    engine::Prefs::Reload();
    struct Case {
        const char* language;
        // A pointer to member, as the landing page differs from round to round: the case names the
        // field and the check reads it from the current instance.
        engine::SpritePtr UILanding::*logo;
    } cases[] = {
        {LocKeys::LANGUAGE_EN, &UILanding::spriteLogoDefault}, {LocKeys::LANGUAGE_ZHS, &UILanding::spriteLogoZH},
        {LocKeys::LANGUAGE_ZHT, &UILanding::spriteLogoZH},     {LocKeys::LANGUAGE_JA, &UILanding::spriteLogoJA},
        {LocKeys::LANGUAGE_KO, &UILanding::spriteLogoDefault},
    };
    for (const Case& c : cases) {
        engine::Prefs::SetString(SettingKeys::LANGUAGE, c.language);
        ASSERT_NE(Open(UILanding::kPageName, UIPageType::Overlay), nullptr) << c.language;
        testsupport::RunFrames(1);
        UILanding* landing = UILanding::Instance();
        ASSERT_NE(landing, nullptr) << c.language;
        // The three checks before the comparison give it its meaning: two unset sprites would
        // compare equal, and so would languages sharing one sprite.
        ASSERT_TRUE(landing->*c.logo) << c.language;
        ASSERT_NE(landing->spriteLogoZH, landing->spriteLogoDefault);
        ASSERT_NE(landing->spriteLogoJA, landing->spriteLogoDefault);
        EXPECT_EQ(landing->imgLogo->sprite(), landing->*c.logo) << c.language;
        LoadingProgressArgs done;
        EventManager::TriggerEvent(LoadingEvents::EVENT_LOADING_CLOSE_UI, &done);
        // The next round must not check the page made for the previous language, so this waits
        // until the instance is gone, with a limit of 60.
        ASSERT_TRUE(testsupport::RunUntil([] { return UILanding::Instance() == nullptr; }, 60, "the page gone"));
    }
}

TEST_F(ShellPagesTest, SelectingATabWidensItAndShowsOnlyItsSubPanel) {
    // The test adds the sub-panel itself, named by the prefix plus the page. Card therefore has
    // one and Shop has none, which the last selection relies on.
    engine::GameObject& sub = ui::Child(*footer->groupSub, std::string(UIFooter::kSubPanelPrefix) + "Card");
    auto tab = [&](const char* page) { return footer->groupTab->Find(std::string(UIFooter::kTabPrefix) + page); };
    auto width = [&](const char* page) { return tab(page)->gameObject().GetComponent<engine::LayoutElement>()->preferredWidth(); };
    FooterControl::OnSelect("Card");
    // Thirty frames let the widening and the icon's lift finish. The checks below compare with the
    // final values, so they would fail halfway through.
    testsupport::RunFrames(30);
    EXPECT_FLOAT_EQ(width("Card"), footer->selectedTabWidth);
    EXPECT_FLOAT_EQ(width("Shop"), footer->originalTabWidth);
    EXPECT_TRUE(tab("Card")->Find(UIFooter::kLabel)->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(tab("Card")->Find(UIFooter::kIcon)->localPosition().y, 36);
    EXPECT_TRUE(sub.activeSelf());
    EXPECT_NEAR(sub.transform().position().y, footer->footerHeight, 0.01f);

    // Selecting it again replays the icon's lift.
    tab("Card")->Find(UIFooter::kIcon)->SetLocalPosition({0, 0, 0});
    FooterControl::OnSelect("Card");
    testsupport::RunFrames(30);
    EXPECT_FLOAT_EQ(tab("Card")->Find(UIFooter::kIcon)->localPosition().y, 36);

    // Leaving Card has to undo what selecting it did: the icon goes from 36 back to 0 and the
    // label is hidden again.
    FooterControl::OnSelect("Shop");
    testsupport::RunFrames(30);
    EXPECT_FALSE(sub.activeSelf()) << "a page without a sub-panel shows none";
    EXPECT_FLOAT_EQ(tab("Card")->Find(UIFooter::kIcon)->localPosition().y, 0);
    EXPECT_FALSE(tab("Card")->Find(UIFooter::kLabel)->gameObject().activeSelf());

    FooterControl::OnLockPlay();
    FooterControl::OnUnlockPlay();
    FooterControl::OnTick();
    EXPECT_EQ(footer->selectedTab(), "Shop") << "the unheard events change nothing";
}

TEST_F(ShellPagesTest, TransitionCoversWaitsASecondOfGameTimeAndClosesOnItsEvent) {
    auto& transit = engine::GameObject::Create("Transit").AddComponent<TransitSystem>();
    transit.CloseTransit();  // no cover yet: nobody hears it
    EXPECT_EQ(main->uiCache->count(), 0);

    bool switched = false;
    // The callback writes to a local through a reference, so switched has to live until the task
    // has run it.
    auto task = transit.OnTransit([&] { switched = true; });
    testsupport::RunFrames(1);
    engine::GameObject* cover = main->uiCache->Peek(UIMain::PageAddress(UITransition::kPageName));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->transform().parent(), main->groupOverlay.get());
    // The cover is up but the second has hardly begun. 65 frames are enough to finish it further
    // down, so 120 frames at scale 0 would be more than enough if the wait counted frames or real
    // time.
    engine::Time::SetTimeScale(0);
    testsupport::RunFrames(120);
    EXPECT_FALSE(switched) << "game time stands still";
    engine::Time::SetTimeScale(1);
    testsupport::RunFrames(65);
    EXPECT_TRUE(switched);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(cover->transform().parent(), main->groupOverlay.get()) << "the cover stays until closed";
    transit.CloseTransit();
    EXPECT_EQ(cover->transform().parent(), main->groupInactive.get());

    // An empty callback is allowed: the wait still runs and the task still completes. The closed
    // cover was only parked, so the second transition finds it in the cache and no other is made.
    auto again = transit.OnTransit({});
    testsupport::RunFrames(65);
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(main->uiCache->Peek(UIMain::PageAddress(UITransition::kPageName)), cover) << "the same cover again";
}

}  // namespace
