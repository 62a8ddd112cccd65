// The profile, leaderboard and rank-up pages in the game after its start-up, driven as a player would:
// the header's profile button, the name and avatar views, the walk of the player's row after a battle
// (input blocked while it runs, never for good), first place with its popup, and names shown as typed.
#include <gtest/gtest.h>

#include <functional>

#include "app/autoplay/layout_check.h"
#include "competition/leaderboard/leaderboard_system.h"
#include "competition/leaderboard/ui_leaderboard.h"
#include "competition/profile/profile_system.h"
#include "competition/profile/ui_hearder_profile.h"
#include "competition/profile/ui_profile.h"
#include "competition/rank/popup_rank_up.h"
#include "competition/rank/rank_system.h"
#include "competition/rank/trophy_helper.h"
#include "competition/rank/ui_rank.h"
#include "core/acting/ui_acting.h"
#include "core/data/item_data.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "meta/rewards/ui_reward.h"
#include "meta/tips/tip_events.h"
#include "tests/startup/game_scene_fixture.h"
#include "tests/support/log_recorder.h"
#include "tests/support/ui_driver.h"

namespace {

// Runs the real pages after the game's start-up: a test taps or calls a page's handler, lets
// frames pass and compares the widgets with the save and the services. The leaderboard tests share
// a second fixture that puts a board with known trophies in place. Their usual path is MakeBoard,
// then SetTrophies with the new total, then OpenAndUpdateLeaderboard, then a wait until the input
// mask is gone. MakeBoard writes the trophies itself, so a new total has to be set after it.
template <class T>
T* Find() {
    return engine::World::Get().FindObjectOfType<T>(/*includeInactive=*/true);
}

class CompetitionPagesTest : public gametest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        RunStartUp();
        // Gives the game some frames to settle after the start-up before a test touches it.
        testsupport::RunFrames(30);
    }
    static void SetTrophies(int n) {
        GameData::userData->userItem->userItemDict->insert_or_assign(ItemNames::TROPHY, n);
    }
    // Input counts as blocked while the acting page's mask is active. A missing page or mask reads
    // as not blocked, so seeing true also proves that the mask exists.
    static bool Blocked() {
        UIActing* acting = Find<UIActing>();
        return acting && acting->objMask && acting->objMask->activeInHierarchy();
    }
    // Accepts null, so it can be wrapped around a Find that may come back empty.
    static bool Active(engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    /// Opens the profile page with the header's button.
    UIProfile* OpenProfile() {
        EXPECT_TRUE(testsupport::Tap("UI/LayerBars/UIHeader/HubProfile"));
        // Find also returns inactive objects, so the wait asks whether the page is active, not
        // whether it exists.
        testsupport::RunUntil([] { return Active(Find<UIProfile>()); }, 120, "profile page open");
        return Find<UIProfile>();
    }
};

TEST_F(CompetitionPagesTest, TheHeaderOpensTheProfileWhereANewNameIsShownAsTyped) {
    UIProfile* page = OpenProfile();
    ASSERT_NE(page, nullptr);
    // Kept to show further down that a refused name leaves the save as it was.
    const std::string saved = GameData::userData->userProfile->userName.value();
    EXPECT_EQ(page->textUserName->text(), saved);
    EXPECT_EQ(page->textTrophy->text(), "0");

    std::vector<std::string> tips;
    Record<TipArgs>(TipEvents::EVENT_TIP_ON_UI, [&](TipArgs* a) { tips.push_back(a->textTip); });
    page->OnChangeName();
    ASSERT_TRUE(Active(page->changeName.get()));
    // 17 characters is one more than the limit of 16 that the expected tip names.
    page->changeName->inputField->SetText(std::string(17, 'a'));
    page->changeName->OnConfirm();
    EXPECT_EQ(tips, std::vector<std::string>{"A name can have at most 16 characters"});
    EXPECT_TRUE(Active(page->changeName.get()));  // a refused name keeps the view open
    EXPECT_EQ(GameData::userData->userProfile->userName, saved);

    const std::string markup = "<b>Nova</b>";
    // The markup is 11 characters long with its tags, so the length limit does not refuse it.
    page->changeName->inputField->SetText(markup);
    page->changeName->OnConfirm();
    EXPECT_FALSE(Active(page->changeName.get()));
    EXPECT_EQ(GameData::userData->userProfile->userName, markup);
    // Had the tags been read as markup, only Nova would show. No frame runs after OnConfirm, so
    // the page and the header below must have been refreshed within that call.
    EXPECT_EQ(page->textUserName->displayedText(), markup);
    UIHearderProfile* header = Find<UIHearderProfile>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->textName->displayedText(), markup);
}

TEST_F(CompetitionPagesTest, TheAvatarViewHoldsSixSlotsAndMarksOnlyTheLastTapped) {
    UIProfile* page = OpenProfile();
    ASSERT_NE(page, nullptr);
    page->OnChangeAvatar();
    // Opens the view once more after the page's own handler, so slots added on every opening would
    // show up as more than six.
    page->changeAvatar->Open();
    testsupport::RunFrames(2);
    ProfileViewChangeAvatar& view = *page->changeAvatar;
    ASSERT_EQ(view.container->childCount(), 6);
    ASSERT_EQ(view.slotList.size(), 6u);
    // Two different slots are tapped in turn, so the second tap also has to take the mark off the
    // first.
    testsupport::TapAt(testsupport::ScreenCenterOf(view.slotList[1]->gameObject()));
    testsupport::TapAt(testsupport::ScreenCenterOf(view.slotList[4]->gameObject()));
    EXPECT_EQ(ProfileSystem::Instance()->selectedAvatar, ProfileSystem::listAvatarPool[4]);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(view.slotList[i]->objSelected->activeSelf(), i == 4) << i;
    view.OnConfirm();
    // The taps are read from the profile system's selection. The save is compared only after
    // OnConfirm, which also closes the view.
    EXPECT_EQ(GameData::userData->userProfile->userAvatar, ProfileSystem::listAvatarPool[4]);
    EXPECT_FALSE(Active(page->changeAvatar.get()));
}

TEST_F(CompetitionPagesTest, EveryTextOfThePagesIsInEnglish) {
    // Created before the first page opens, so warnings logged while the pages are being built are
    // counted too.
    testsupport::LogRecorder log;
    UIProfile* page = OpenProfile();
    ASSERT_NE(page, nullptr);
    page->OnChangeAvatar();
    testsupport::RunFrames(2);
    page->OnChangeName();
    testsupport::RunFrames(2);
    page->CloseUI();
    // The opening is started without waiting for its end. The frames that follow give it time to
    // go on.
    RankSystem::Instance()->Open().Forget();
    testsupport::RunFrames(10);
    RankSystem::Instance()->OnPopupRankUp();
    LeaderboardSystem::Instance()->Open();
    for (auto tab : {LeaderboardTabType::Summary, LeaderboardTabType::Lead, LeaderboardTabType::Main}) {
        LeaderboardSystem::Instance()->OnTab(tab);
        testsupport::RunFrames(2);
    }
    testsupport::RunFrames(30);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no text for the key"), 0);
    // No warnings would also be the result if the popup had never appeared, so its presence is
    // checked as well.
    EXPECT_NE(Find<PopupRankUp>(), nullptr);
}

// Adds a board of 100 rows with known trophies to the started game, so that a test can work out
// the player's new place by hand.
class LeaderboardPageTest : public CompetitionPagesTest {
protected:
    void SetUp() override {
        CompetitionPagesTest::SetUp();
        board = LeaderboardSystem::Instance();
        page = Find<UILeaderboard>();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(page, nullptr);
    }
    /// 99 generated rows of 2000, 1990, ... trophies and the player's row at `playerIndex`.
    void MakeBoard(int playerIndex, int playerTrophies) {
        // The generated rows run from 2000 down to 1020 and nothing is sorted here, so the caller
        // picks a total that suits the place. For index 12, rows 0 to 11 end at 1890, the player
        // has 1885 and the next row has 1880.
        LeaderboardRows rows;
        for (int i = 0; i < 99; ++i)
            rows.push_back({"bot" + std::to_string(i), "avatar_02", "flag_sun", 2000 - 10 * i, false});
        rows.insert(rows.begin() + playerIndex,
                    LeaderboardEntry{"me", "avatar_01", "flag_world", playerTrophies, true});
        // The rows and the matching trophy count are both in place before Open shows them.
        board->currentLeaderboard = std::make_shared<LeaderboardRows>(rows);
        SetTrophies(playerTrophies);
        board->Open();
        testsupport::RunFrames(40);
    }
    // Reads the container's children afresh on each call, in child order. A child without the slot
    // component gives a null entry.
    std::vector<LeaderboardViewSlot*> Rows() const {
        std::vector<LeaderboardViewSlot*> out;
        for (engine::Transform* child : page->mainView->container->children())
            out.push_back(child->gameObject().GetComponent<LeaderboardViewSlot>());
        return out;
    }
    LeaderboardSystem* board = nullptr;
    UILeaderboard* page = nullptr;
};

TEST_F(LeaderboardPageTest, EachTabShowsOnlyItsViewAndHighlightAndAnUnknownTabHidesAll) {
    MakeBoard(50, 1500);
    // Lists the main, summary and lead views, then the three tab highlights in the same order. The
    // summary tab therefore sets the second and the fifth value.
    auto shown = [&] {
        return std::vector<bool>{page->mainView->gameObject().activeSelf(), page->summaryView->gameObject().activeSelf(),
                                 page->leadView->gameObject().activeSelf(), page->tabMain->activeSelf(),
                                 page->tabSummary->activeSelf(), page->tabLead->activeSelf()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true, false, false})) << "opens on the main tab";
    struct Case {
        const char* what;
        std::function<void()> tap;
        std::vector<bool> views;
    };
    const Case cases[] = {
        {"summary", [&] { page->OnTabSummary(); }, {false, true, false, false, true, false}},
        {"lead", [&] { page->OnTabLead(); }, {false, false, true, false, false, true}},
        {"main", [&] { page->OnTabMain(); }, {true, false, false, true, false, false}},
        {"a value outside the three",
         [&] {
             LeaderboardTabArgs args;
             // 7 matches none of the three tabs. It goes straight to the page's handler, and since
             // the main tab was shown just before, its view and highlight have to be switched off.
             args.tabType = static_cast<LeaderboardTabType>(7);
             page->OnTab(&args);
         },
         {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        c.tap();
        EXPECT_EQ(shown(), c.views) << c.what;
    }
}

TEST_F(LeaderboardPageTest, AfterABattleThePlayersRowWalksUpWhileInputIsBlocked) {
    MakeBoard(12, 1885);
    // The heights of the rows at rest serve as a ruler for the walk: regular[i] is the height of
    // place i while the window starts at the top.
    std::vector<float> regular;
    for (LeaderboardViewSlot* row : Rows()) regular.push_back(row->transform().localPosition().y);
    // The board has 100 entries, but the list builds rows for a window of 20 only.
    ASSERT_EQ(regular.size(), 20u);

    SetTrophies(1935);  // between 1940 (index 6) and 1930: the player's new place is 7
    board->OpenAndUpdateLeaderboard();
    // Places count from 0. The seven rows from 2000 to 1940 stay above 1935, which makes it place
    // 7.
    EXPECT_EQ(board->GetPlayerLeaderboardRank(), 7);
    EXPECT_TRUE(Blocked());
    testsupport::RunFrames(3);
    // Put back at its old place, then walking up from there one place at a time.
    LeaderboardViewSlot* player = Rows()[7];
    ASSERT_TRUE(player->IsPlayer());
    // Heights fall down the list, so regular[11] is above regular[12]. After three frames the row
    // lies between its old place 12 and the next one up, not yet at its goal.
    EXPECT_LE(player->transform().localPosition().y, regular[11]);
    EXPECT_GE(player->transform().localPosition().y, regular[12]);
    EXPECT_TRUE(Blocked());
    ASSERT_TRUE(testsupport::RunUntil([] { return !Blocked(); }, 180, "walk over"));
    EXPECT_NEAR(player->transform().localPosition().y, regular[7], 1);
    // MakeBoard called this row "me", so seeing the saved name shows that the update fills the
    // player's row from the profile.
    EXPECT_EQ(player->nickname->displayedText(), GameData::userData->userProfile->userName.value());
    // Climbing to a place short of the first leaves the rank alone.
    EXPECT_EQ(GameData::userData->userTrophy->rank, 0);
}

// Wherever the player's row walks to (up, down, to the window's edges), the walk ends with that row whole in
// the list's view, showing the player's flag as the other rows show theirs.
TEST_F(LeaderboardPageTest, TheWalkEndsWithThePlayersRowInViewWithItsFlag) {
    // Differs from the flag_world that MakeBoard gives the player's row, so the flag checked below
    // has to come from the profile.
    GameData::userData->userProfile->userFlag = "flag_sun";
    struct Case {
        int index, trophiesBefore, trophiesAfter;
    } cases[] = {
        {12, 1885, 1935},  // up five places, mid-window
        {99, 0, 30},       // from the bottom of the board (a first battle's claim) to the window's last rows
        {0, 2500, 1995},   // down from the top
        {40, 1605, 1525},  // down, the window starting above it
    };
    for (const Case& c : cases) {
        MakeBoard(c.index, c.trophiesBefore);
        // The new totals lead to different places. 1995 is beaten only by the row of 2000 and
        // gives index 1, while 1525 has the 48 rows from 2000 to 1530 above it and gives index 48.
        SetTrophies(c.trophiesAfter);
        board->OpenAndUpdateLeaderboard();
        ASSERT_TRUE(testsupport::RunUntil([] { return !Blocked(); }, 240, "walk over"));
        testsupport::RunFrames(40);  // the scroll's own easing
        // The player's row is searched for by its flag because the window does not always start at
        // the top: index 48 lies beyond the first 20 rows.
        LeaderboardViewSlot* player = nullptr;
        for (LeaderboardViewSlot* row : Rows())
            if (row && row->IsPlayer()) player = row;
        ASSERT_NE(player, nullptr) << c.index;
        engine::Vec3 view[4], row[4];
        page->mainView->scrollRect->viewport()->GetWorldCorners(view);
        player->gameObject().rectTransform()->GetWorldCorners(row);
        // Corner 0 is at the bottom and corner 2 at the top, so the two checks keep the whole row
        // inside the viewport, with one unit of tolerance.
        EXPECT_GE(row[0].y, view[0].y - 1) << "from place " << c.index + 1 << ": below the view";
        EXPECT_LE(row[2].y, view[2].y + 1) << "from place " << c.index + 1 << ": above the view";
        ASSERT_NE(player->imgFlag.get(), nullptr);
        EXPECT_TRUE(player->imgFlag->gameObject().activeInHierarchy()) << c.index;
        ASSERT_TRUE(player->imgFlag->sprite());
        // The name shows which flag was loaded. An active image alone could carry another one.
        EXPECT_EQ(player->imgFlag->sprite()->name(), std::string(LeaderboardViewSlot::kFlagIconPrefix) + "flag_sun");
        // At rest the list shows whole rows.
        for (const autoplay::LayoutIssue& issue : autoplay::CheckLayout(page->gameObject(), "Leaderboard"))
            EXPECT_EQ(issue.problem.find("row cut off"), std::string::npos) << issue.path << ": " << issue.problem;
    }
}

// The rank road starts where every player starts: rank 0's node shows at its foot; scrolled to the player's
// claims, it shows whole nodes at every rank.
TEST_F(CompetitionPagesTest, TheRankRoadShowsWholeNodesFromWoodUp) {
    // The list of claims has one entry per rank from rank 0 on. One claim therefore covers rank 0
    // alone, and MAX_RANK + 1 claims cover the whole road.
    for (int claimed = 1; claimed <= TrophyHelper::MAX_RANK + 1; ++claimed) {
        GameData::userData->userTrophy->listRankNodeClaimed->assign(static_cast<size_t>(claimed), 1);
        // Waits for the opening to finish. The frames after it let the scroll come to rest, since
        // a moving list may show cut rows.
        engine::RunSync(RankSystem::Instance()->Open());
        testsupport::RunFrames(60);
        UIRank* road = Find<UIRank>();
        ASSERT_TRUE(Active(road)) << claimed;
        ASSERT_EQ(road->listRankNodeView.size(), static_cast<size_t>(TrophyHelper::MAX_RANK + 1));
        if (claimed == 1) {
            RankNodeView* wood = road->listRankNodeView.front().get();
            ASSERT_TRUE(Active(wood));
            EXPECT_EQ(wood->textRank->displayedText(), "WOOD");
        }
        for (const autoplay::LayoutIssue& issue : autoplay::CheckLayout(road->gameObject(), "Rank"))
            EXPECT_EQ(issue.problem.find("row cut off"), std::string::npos)
                << claimed << " claimed: " << issue.path << ": " << issue.problem;
        // Closed on each pass, so that the next Open scrolls to the new number of claims.
        road->CloseUI();
        testsupport::RunFrames(30);
    }
}

// The rank banner of the leaderboard is the way to the rank road: there a reached node pays its coins once, a
// node not reached pays nothing, and the road's close button leads back to the board.
TEST_F(LeaderboardPageTest, TheRankBannerOpensTheRankRoadWhereAReachedNodePaysOnce) {
    GameData::userData->userTrophy->rank = 2;
    // Entry i stands for rank i: ranks 0 and 1 are paid, rank 2 is open, and rank 3 has no entry
    // yet.
    GameData::userData->userTrophy->listRankNodeClaimed->assign({1, 1, 0});  // rank 2 reached, not claimed
    MakeBoard(50, 400);
    engine::Transform* banner = page->transform().Find(UILeaderboard::kRankBannerName);
    ASSERT_NE(banner, nullptr);
    // Goes through a real tap on the banner, so the way from the board to the road is tested along
    // with the road.
    testsupport::TapAt(testsupport::ScreenCenterOf(banner->gameObject()));
    ASSERT_TRUE(testsupport::RunUntil(
        [] { return Active(Find<UIRank>()) && Find<UIRank>()->listRankNodeView.size() == 9; }, 120, "rank road open"));
    testsupport::RunFrames(30);
    UIRank* road = Find<UIRank>();
    // Nodes are indexed by rank, so these are the player's own rank 2 and the locked rank 3.
    RankNodeView* reached = road->listRankNodeView[2].get();
    RankNodeView* ahead = road->listRankNodeView[3].get();
    ASSERT_TRUE(Active(reached));
    EXPECT_FALSE(reached->objLock->activeSelf());
    EXPECT_FALSE(reached->objClaimed->activeSelf());
    EXPECT_TRUE(ahead->objLock->activeSelf());

    auto coins = [] {
        const auto& dict = *GameData::userData->userItem->userItemDict;
        auto it = dict.find(ItemNames::COIN);
        return it == dict.end() ? 0 : it->second;
    };
    // Payments are measured against this amount, so the coins of a new save do not matter.
    const int before = coins();
    testsupport::TapAt(testsupport::ScreenCenterOf(reached->gameObject()));
    EXPECT_EQ(coins(), before + RankSystem::kNodeCoins);
    // The claim turns the third entry from 0 to 1 and adds none for rank 3.
    EXPECT_EQ(*GameData::userData->userTrophy->listRankNodeClaimed, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(reached->objClaimed->activeSelf());
    // The coins show on the reward page, which takes its closing tap after a moment.
    ASSERT_TRUE(testsupport::RunUntil([] { return Find<UIReward>() && Active(Find<UIReward>()); }, 60, "reward"));
    testsupport::RunFrames(90);
    testsupport::TapAt({540, 960});
    ASSERT_TRUE(testsupport::RunUntil([] { return !Active(Find<UIReward>()); }, 120, "reward closed"));

    // Rank 2 is now tapped as a claimed node and rank 3 as a locked one. The ten frames give a
    // late payment time to show.
    for (RankNodeView* node : {reached, ahead}) {
        testsupport::TapAt(testsupport::ScreenCenterOf(node->gameObject()));
        testsupport::RunFrames(10);
    }
    EXPECT_EQ(coins(), before + RankSystem::kNodeCoins) << "paid once, and nothing ahead of the player's rank";
    EXPECT_EQ(*GameData::userData->userTrophy->listRankNodeClaimed, (std::vector<int>{1, 1, 1}));

    engine::Transform* window = road->transform().Find("Window");
    // A missing window gives a null button, so the assertion below reports it instead of the
    // lookup failing on null.
    engine::Transform* close = window ? window->Find("BtnClose") : nullptr;
    ASSERT_NE(close, nullptr);
    testsupport::TapAt(testsupport::ScreenCenterOf(close->gameObject()));
    ASSERT_TRUE(testsupport::RunUntil([] { return !Active(Find<UIRank>()); }, 120, "rank road closed"));
    EXPECT_TRUE(Active(page));
}

TEST_F(LeaderboardPageTest, AWalkWhoseRowsNeverArriveEndsWithInputFree) {
    MakeBoard(30, 1700);
    // Counts the calls of doneCallback, which must come even though the walk cannot be carried
    // out.
    int done = 0;
    LeaderboardMainArgs update;
    update.rankChange = -3;
    update.doneCallback = [&] { ++done; };
    page->mainView->Refresh(page->mainView->args);
    // The last and the first row are destroyed after the refresh, so the walk that starts next
    // finds its list incomplete.
    engine::Object::Destroy(page->mainView->container->children().back()->gameObject());
    engine::Object::Destroy(page->mainView->container->children().front()->gameObject());
    page->OnUpdateLeaderboard(&update);
    EXPECT_TRUE(Blocked());
    // The view waits for its rows for a limited number of frames. The wait here is that limit plus
    // 30, so a walk that never gives up fails the test.
    ASSERT_TRUE(
        testsupport::RunUntil([&] { return done == 1; }, LeaderboardViewMain::kMaxRowWaitFrames + 30, "walk given up"));
    // Read as soon as the callback has been counted, with no further frames, so input must be free
    // by then.
    EXPECT_FALSE(Blocked());
}

TEST_F(LeaderboardPageTest, FirstPlaceShowsTheNewRankAndANewBoard) {
    GameData::userData->userTrophy->rank = 3;
    // All four nodes from rank 0 to rank 3 are claimed, in line with the rank set above.
    GameData::userData->userTrophy->listRankNodeClaimed->assign({1, 1, 1, 1});
    MakeBoard(5, 1960);
    // 2500 beats the top row of 2000, which puts the player first.
    SetTrophies(2500);
    board->OpenAndUpdateLeaderboard();
    ASSERT_TRUE(
        testsupport::RunUntil([] { return Find<PopupRankUp>() != nullptr && !Blocked(); }, 240, "rank-up popup"));
    // First place moves the rank up by one, from 3 to 4. The popup and the page behind it must
    // both show the name of the new rank.
    EXPECT_EQ(GameData::userData->userTrophy->rank, 4);
    PopupRankUp* popup = Find<PopupRankUp>();
    testsupport::RunFrames(2);
    EXPECT_EQ(popup->textRank->text(), "GOLD");
    EXPECT_EQ(page->mainView->textRank->text(), "GOLD");
    for (const auto& row : *board->currentLeaderboard) {
        if (row.isPlayer) continue;
        // The old board reached 2000, so this range holds only if the rows were generated anew.
        // The player's own row is skipped because it keeps the player's total.
        EXPECT_TRUE(row.trophy >= 760 && row.trophy <= 1095) << row.trophy;
    }
    // The reference turns false once the popup is destroyed, which the plain pointer could not
    // show.
    engine::Ref<PopupRankUp> ref = popup;
    ASSERT_TRUE(testsupport::Tap("UI/LayerPopup/RankUp/Window/BtnOk"));
    testsupport::RunFrames(90);
    EXPECT_FALSE(ref);
}

TEST_F(LeaderboardPageTest, NamesWithMarkupAreShownAsWritten) {
    // With the player at index 0, row 1 is the first generated one, and its name is replaced in
    // the board's data.
    MakeBoard(0, 2500);
    const std::string markup = "<color=#ff0000>Red</color>";
    (*board->currentLeaderboard)[1].nickname = markup;
    // The change was made in the data alone, so the page has to be redrawn from it before the row
    // can be read.
    board->RefreshUI();
    testsupport::RunFrames(2);
    // Read as markup, the name would show as Red without its tags.
    EXPECT_EQ(Rows()[1]->nickname->displayedText(), markup);
}

}  // namespace
