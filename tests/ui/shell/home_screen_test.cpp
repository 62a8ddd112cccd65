// The home screen as the game shows it after its start-up: header, footer and the lobby's page, the bars
// following their events and the badges their queries, and a headless screenshot of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "competition/leaderboard/leaderboard_system.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/locale/localization.h"
#include "core/rules/growth_formula.h"
#include "engine/render/graphics.h"
#include "engine/render/screen_capture.h"
#include "engine/render/texture.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "lobby/cards/card_system.h"
#include "lobby/home/lobby_system.h"
#include "lobby/shop/shop_system.h"
#include "lobby/talents/talent_system.h"
#include "tests/startup/game_scene_fixture.h"
#include "tests/support/ui_driver.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/header_control.h"
#include "ui/shell/home_navigation.h"
#include "ui/shell/shell_texts.h"
#include "ui/shell/ui_footer.h"
#include "ui/shell/ui_header.h"
#include "ui/shell/ui_landing.h"
#include "ui/shell/ui_main.h"
#include "ui/shell/ui_mode.h"

namespace {

// Scene paths for FindPath; the tests append child names to them to reach single tabs and labels.
constexpr const char* kHeader = "UI/LayerBars/UIHeader";
constexpr const char* kFooter = "UI/LayerBars/UIFooter";

// Brings the game through its whole start-up before each test and keeps pointers to the two bars.
// The scene owns those components, so the pointers are valid only while it lives.
class HomeScreenTest : public gametest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        RunStartUp();
        testsupport::RunFrames(30);  // the slides and tab animations settle
        header = testsupport::FindPath(kHeader)->GetComponent<UIHeader>();
        footer = testsupport::FindPath(kFooter)->GetComponent<UIFooter>();
    }
    void TearDown() override {
        // Graphics is shut down before the base class takes down the scene.
        engine::Graphics::Shutdown();
        GameSceneTest::TearDown();
    }
    // Writes the amount straight into the user's items, adding the entry if it is missing. Tests
    // then call Init, OnRefresh or OnShow so that the bars read the new amount.
    static void SetCoins(int coins) { GameData::userData->userItem->userItemDict->insert_or_assign(ItemNames::COIN, coins); }
    // False for an object that is missing as well as for one that is inactive itself or below an
    // inactive parent.
    static bool Active(const char* path) {
        engine::GameObject* go = testsupport::FindPath(path);
        return go && go->activeInHierarchy();
    }
    UIHeader* header = nullptr;
    UIFooter* footer = nullptr;
};

TEST_F(HomeScreenTest, StartUpEndsOnTheLobbyWithHeaderAndFooter) {
    // The loading screen must be gone once start-up has finished.
    EXPECT_EQ(UILanding::Instance(), nullptr);
    EXPECT_TRUE(Active(kHeader));
    EXPECT_TRUE(Active(kFooter));
    UIMain* ui = UIMain::Instance();
    auto* home = ui->modePageDict[UIMain::kHomeMode]->gameObject().GetComponent<UIModeHome>();
    EXPECT_EQ(home->transform().parent(), ui->groupMode.get());
    // Stops the test here when no page is selected, as the next line reads through it.
    ASSERT_TRUE(home->selectedPage);
    EXPECT_EQ(home->selectedPage->gameObject().name(), UIModeHome::HomePageName(LobbySystem::kPageName));
    EXPECT_EQ(HomeNavigation::listModeHome,
              (std::vector<std::string>{"Shop", "Talent", "Lobby", "Card", "Leaderboard", "Upgrade"}));
    EXPECT_EQ(footer->selectedTab(), LobbySystem::kPageName);
    EXPECT_EQ(testsupport::TextOf(std::string(kFooter) + "/GroupTab/Tab_Lobby/Label"), "Lobby");
    EXPECT_EQ(testsupport::TextOf(std::string(kHeader) + "/HubProfile/TextName"),
              GameData::userData->userProfile->userName.value());
}

TEST_F(HomeScreenTest, HeaderFollowsItsEvents) {
    // The third argument is the amount shown, and it appears at once without running a frame,
    // whichever value the last argument has.
    HeaderControl::OnUpdateHeaderCurrency(ItemNames::COIN, 0, 1234, false);
    HeaderControl::OnUpdateHeaderCurrency(ItemNames::GEM, 0, 56, true);
    EXPECT_EQ(header->textCoin->text(), "1234");
    EXPECT_EQ(header->textGem->text(), "56");
    SetCoins(500);
    // The stored gems become 9 while the header shows 56, so a refresh of the gems by Init would
    // be visible.
    GameData::userData->userItem->userItemDict->insert_or_assign(ItemNames::GEM, 9);
    HeaderControl::Init();
    EXPECT_EQ(header->textCoin->text(), "500");
    EXPECT_EQ(header->textGem->text(), "56") << "Init refreshes the coins only";

    // The list names the hubs to hide. Gems are not in it and stay visible, and nullopt brings
    // every hub checked here back.
    HeaderControl::OnShowHideHub(std::vector<std::string>{ItemNames::COIN});
    EXPECT_FALSE(header->objHubCoin->activeSelf());
    EXPECT_FALSE(header->objHubProfile->activeSelf()) << "hidden with any list";
    EXPECT_TRUE(header->objHubGem->activeSelf());
    HeaderControl::OnShowHideHub(std::nullopt);
    EXPECT_TRUE(header->objHubCoin->activeSelf());
    EXPECT_TRUE(header->objHubProfile->activeSelf());

    HeaderControl::OnHide();
    EXPECT_FALSE(Active(kHeader));
    HeaderControl::OnShow();
    EXPECT_TRUE(Active(kHeader));
}

// The counting animation waits half a second, counts the added amount up over a second, and ends on the end
// value it was given (not on start + add).
TEST_F(HomeScreenTest, TheHeaderCountsATextUpAfterADelayAndEndsOnTheEndValue) {
    engine::Text& text = *header->textCoin;
    // A dash can't come from counting, so it shows whether the animation has written to the text
    // yet.
    text.SetText("-");
    // Adds 100 to a start of 50, with 160 as the end value. The count alone would stop at 150,
    // which lets the last check tell the end value from start plus added amount.
    header->OnPlayAnimation(100, 50, 160, &text);
    // At about 60 frames a second the delay lasts 30 frames, so frame 28 is still inside it and
    // frame 31 is just past it.
    testsupport::RunFrames(28);
    EXPECT_EQ(text.text(), "-") << "half a second first";
    testsupport::RunFrames(3);
    EXPECT_NEAR(std::stoi(text.text()), 50, 3) << "starts from the start value";
    // Now 60 frames in, halfway through the count: 50 + 100 / 2 = 100. The tolerance of 3 covers a
    // frame or two, as each adds about 1.7.
    testsupport::RunFrames(29);
    EXPECT_NEAR(std::stoi(text.text()), 100, 3) << "half way through the second";
    // Frame 95 lies past the 90 that the delay and the count take together.
    testsupport::RunFrames(35);
    EXPECT_EQ(text.text(), "160");
    header->OnPlayAnimation(10, 0, 10, nullptr);  // no text: nothing to count
}

TEST_F(HomeScreenTest, FooterBadgesFollowTheirQueries) {
    SetCoins(0);
    FooterControl::OnRefresh();
    EXPECT_FALSE(footer->UnitRedDot->activeSelf());
    EXPECT_FALSE(footer->TalentRedDot->activeSelf());

    // The cost is taken from the current talent level, so the test holds at whatever level the
    // user data starts.
    int talentCost = GrowthFormula::GetTalentCostByLevel(GameData::userData->userTalent->talentLevel);
    SetCoins(talentCost);
    FooterControl::OnRefresh();
    EXPECT_TRUE(footer->TalentRedDot->activeSelf()) << "on at coins equal to the cost";

    // Plenty of coins, so that from here on the card levels decide the badge and not the price of
    // an upgrade.
    SetCoins(1'000'000);
    FooterControl::OnHide();
    for (auto& [name, unit] : *GameData::userData->userUnit->unitDict) unit->level = 1;
    // Showing the footer is enough to update its badges; no OnRefresh is needed in between.
    FooterControl::OnShow();
    EXPECT_TRUE(footer->UnitRedDot->activeSelf());
    for (auto& [name, unit] : *GameData::userData->userUnit->unitDict) unit->level = 1000;
    FooterControl::OnRefresh();
    EXPECT_FALSE(footer->UnitRedDot->activeSelf()) << "every card at its maximum level";
    EXPECT_FALSE(testsupport::FindPath(std::string(kFooter) + "/GroupTab/Tab_Lobby/UpgradeRedDot")->activeSelf());
}

TEST_F(HomeScreenTest, TappingATabSlidesToItsPageAndSelectsTheTab) {
    ASSERT_TRUE(testsupport::Tap(std::string(kFooter) + "/GroupTab/Tab_Shop"));
    // Gives the page slide and the tab's width change time to finish before their end state is
    // read.
    testsupport::RunFrames(30);
    auto* home = UIMain::Instance()->modePageDict[UIMain::kHomeMode]->gameObject().GetComponent<UIModeHome>();
    EXPECT_EQ(home->selectedPage->gameObject().name(), UIModeHome::HomePageName(ShopSystem::kPageName));
    EXPECT_EQ(footer->selectedTab(), ShopSystem::kPageName);
    auto width = [](const char* tab) {
        return testsupport::FindPath(std::string(kFooter) + "/GroupTab/Tab_" + tab)
            ->GetComponent<engine::LayoutElement>()
            ->preferredWidth();
    };
    // The selected tab is the one with the wider setting and a visible label, and the tab it
    // replaced goes back to the original width and loses its label.
    EXPECT_FLOAT_EQ(width("Shop"), footer->selectedTabWidth);
    EXPECT_FLOAT_EQ(width("Lobby"), footer->originalTabWidth);
    EXPECT_TRUE(Active("UI/LayerBars/UIFooter/GroupTab/Tab_Shop/Label"));
    EXPECT_FALSE(Active("UI/LayerBars/UIFooter/GroupTab/Tab_Lobby/Label"));
}

// The header along the top and the footer along the bottom, the page's background between them.
TEST_F(HomeScreenTest, ScreenshotShowsTheBarsWhereTheLayoutPutsThem) {
    std::string path = dir_->path() + "/home.png";
    ASSERT_TRUE(testsupport::SaveScreenshot(path));
    std::shared_ptr<engine::Texture> shot = engine::ScreenCapture::CaptureToTexture();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 1080);
    // Logical y is up; the picture's rows go down.
    auto at = [&](int x, int y) { return shot->GetPixel(x, 1919 - y); };
    // Allows a difference just under 0.02 in each channel, about 5 steps of 255, and ignores
    // alpha.
    auto same = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    };
    // The middle of the screen lies clear of both bars and serves as the reference for the other
    // samples.
    engine::Color page = at(540, 960);
    EXPECT_TRUE(same(page, engine::Color::FromBytes(34, 44, 68))) << "the lobby page's background";
    // Samples lie on both sides of each bar's edge. The header is checked 100 and 215 units below
    // the top, around its edge at 200, and the footer at heights 100 and 235, around its edge at
    // 220.
    EXPECT_FALSE(same(at(540, 1920 - 100), page)) << "the header inside its 200 units at the top";
    EXPECT_TRUE(same(at(540, 1920 - 215), page)) << "nothing of the header below it";
    EXPECT_FALSE(same(at(8, 100), page)) << "the footer inside its 220 units at the bottom";
    EXPECT_TRUE(same(at(8, 235), page)) << "nothing of the footer above it";
}

// Uses the scene fixture without running the start-up, so the test can begin listening before
// loading ends.
class LoadingScreenTest : public gametest::GameSceneTest {};

TEST_F(LoadingScreenTest, FillsTo100PercentBeforeItCloses) {
    LoadScene();
    std::string shownAtClose;
    // A value the bar can't have when full, so the test fails if the event arrives with no loading
    // screen present.
    float barAtClose = -1;
    bool closed = false;
    // Text and bar are read inside the event, because the loading screen may no longer exist once
    // the wait below returns.
    Record<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_CLOSE_UI, [&](LoadingProgressArgs*) {
        closed = true;
        if (UILanding* landing = UILanding::Instance()) {
            shownAtClose = landing->textProgress->text();
            barAtClose = landing->rectBar->anchorMax.x;
        }
    });
    ASSERT_TRUE(testsupport::RunUntil([&] { return closed; }, 600, "loading closed"));
    EXPECT_EQ(shownAtClose, "100%");
    EXPECT_FLOAT_EQ(barAtClose, 1.0f);
}

// Has no fixture, so it resets the engine itself, before loading any language and again at the end
// so that the last one does not carry over into other tests.
TEST(LocalizationFiles, EnglishHasEveryShellTextAndEachLanguageItsOwnTitles) {
    engine::ResetEngine();
    auto load = [](const char* code) {
        auto task = Localization::Load(code);
        // Loading must finish within the call, as no frames are run here to complete it later.
        EXPECT_TRUE(task.IsCompleted());
        task.GetResult();
    };
    load("en");
    for (const char* key : ShellTexts::kAll) EXPECT_NE(Localization::Find(key), nullptr) << key;
    for (const char* key : {ShopSystem::kTitleKey, TalentSystem::kTitleKey, LobbySystem::kTitleKey, CardSystem::kTitleKey,
                            LeaderboardSystem::kTitleKey})
        EXPECT_NE(Localization::Find(key), nullptr) << key;
    for (const char* key : {"debug/server", "debug/api", "debug/game", "debug/analytics", "tip/button_tutorial",
                            "time/day_hour", "time/min_sec"})
        EXPECT_NE(Localization::Find(key), nullptr) << key;
    for (const char* code : {"fr", "de", "pt", "es", "nl", "it", "zhs", "zht", "ja", "ko", "th", "ru"}) {
        load(code);
        EXPECT_EQ(Localization::language(), code);
        // "Cards" is the English title, so a language that lacks its own and shows the English one
        // fails here.
        EXPECT_NE(Localization::Get(CardSystem::kTitleKey), "Cards") << code << " has its own titles";
    }
    engine::ResetEngine();
}

}  // namespace
