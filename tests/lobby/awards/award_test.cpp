// The award track: slot states by rank and claim, the badge walk, claims by mouse (the chest, the unit card,
// the weather card with the page closed at once, one above the player's rank), the rows' bars, and the page
// opening on the player's rank from the lobby's button and closing back to the lobby.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "battle/weather/weather_manager.h"
#include "competition/rank/trophy_helper.h"
#include "core/data/award_info.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/locale/localization.h"
#include "core/save/user_data_storage.h"
#include "core/save/user_save_data.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"
#include "lobby/awards/award_chest_slot.h"
#include "lobby/awards/award_system.h"
#include "lobby/awards/award_texts.h"
#include "lobby/awards/award_unlock_slot.h"
#include "lobby/awards/card_unlock_slot.h"
#include "lobby/awards/scroll_award.h"
#include "lobby/awards/scroll_award_slot_view.h"
#include "lobby/awards/ui_award.h"
#include "lobby/chests/ui_chest.h"
#include "lobby/unlock/ui_unlock.h"
#include "meta/tips/tip_events.h"
#include "tests/lobby/lobby_fixture.h"
#include "tests/support/ui_driver.h"
#include "ui/shell/ui_footer.h"
#include "ui/shell/ui_header.h"
#include "ui/shell/ui_main.h"

namespace {

using Claims = std::vector<std::pair<int, std::vector<int>>>;

// Checks the award track from its bar arithmetic up to whole claims made with the mouse. The first
// test needs no page; the others start the lobby from a prepared save, and those that tap open the
// track first and then fetch rows and slots from its recycling list. A claim is followed through
// three places: the claim list in memory, the save read back from storage, and the parts shown on
// the slot. Rows are reused while scrolling, so a slot is fetched again after the track has moved
// or been redrawn.
TEST(AwardRules, TheBarFillsTheShareOfTheRanksBandKeptInsideIt) {
    const int low = TrophyHelper::GetTrophyRank(0), high = TrophyHelper::GetTrophyRank(1);
    struct Case {
        int rank, currentRank, trophies;
        float fill;
    } cases[] = {
        {1, 0, 50, 0},                                   // above the player's rank: empty
        {0, 1, 50, 1},                                   // below it: full
        {0, 0, (low + high) / 2, 0.5f},                  // on it: the share of the band
        {3, 3, TrophyHelper::GetTrophyRank(3) - 40, 0},  // a rank from the leaderboard, trophies below it
        {0, 0, high + 500, 1},                           // and above the next threshold
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ScrollAwardSlotView::Fill(c.rank, c.currentRank, c.trophies), c.fill)
            << c.rank << " " << c.currentRank << " " << c.trophies;
    // The top rank's next threshold is the 32-bit limit: its bar stays close to empty.
    float top = ScrollAwardSlotView::Fill(TrophyHelper::MAX_RANK, TrophyHelper::MAX_RANK,
                                          TrophyHelper::GetTrophyRank(TrophyHelper::MAX_RANK) + 800);
    // The band spans nearly the whole 32-bit range, so 800 trophies into it fill about 800 /
    // 2147483647, or 0.0000004: above zero, yet under the limit below.
    EXPECT_GT(top, 0);
    EXPECT_LT(top, 1e-6f);
}

// Starts the lobby at a chosen rank and reaches the track's rows and slots. StartAt comes first,
// then OpenByMouse, which sets awardPage; RowOf and Slot read that pointer and cannot be used
// before it.
class AwardTest : public lobbytest::LobbyTest {
protected:
    // Edits the save before the game starts on it. Rank and trophies are set apart from each
    // other, the trophies being an item count, so StartAt(3) gives rank 3 with 0 trophies. Each
    // pair in claims replaces the whole list of its rank.
    void StartAt(int rank, const Claims& claims = {}, int trophies = 0) {
        StartWith([&](UserSaveData& save) {
            save.userTrophy->rank = rank;
            save.userTrophy->UpdateOrInitializeData();
            for (const auto& [key, indexes] : claims) (*save.userAward->awardDict)[key] = indexes;
            save.userItem->userItemDict->insert_or_assign(ItemNames::TROPHY, trophies);
        });
    }
    static int Rank() { return GameData::userData->userTrophy->rank; }
    // Returns nothing because gtest's fatal asserts only compile in void functions; the page is
    // left in awardPage instead.
    void OpenByMouse() {
        ASSERT_TRUE(testsupport::Tap("UI/GroupMode/UIModeHome/GroupActive/UIModeHome_Lobby/BtnAward", 60));
        awardPage = engine::World::Get().FindObjectOfType<UIAward>();
        ASSERT_NE(awardPage, nullptr);
    }
    /// The row of `rank`, brought into view at once.
    ScrollAwardSlotView* RowOf(int rank) {
        engine::RecyclingList& list = *awardPage->scroll->scroller;
        // Rows run from the top rank down, so the top rank is data index 0 and rank 0 is index
        // MAX_RANK, the last row.
        list.JumpToDataIndex(TrophyHelper::MAX_RANK - rank, 0.3f);
        testsupport::RunFrames(2);
        // Only rows in or near the view have a cell, and a cell is reused for other ranks, so the
        // row is recognised by the rank in its data. Null when none shows that rank.
        for (engine::RecyclingListCell* cell : list.activeCells())
            if (auto* row = dynamic_cast<ScrollAwardSlotView*>(cell); row && row->data.index == rank) return row;
        return nullptr;
    }
    /// The `n`th slot (0 first) of the row of `rank`.
    engine::GameObject* Slot(int rank, int n) {
        // Scrolls the row into view on each call, so a tap on the slot can land. Unlocks come
        // before chests, and the position is also the entry's index in the claim list: at rank 3,
        // slot 0 is the weather card and slot 1 the chest, whose claim is stored as 1.
        ScrollAwardSlotView* row = RowOf(rank);
        if (!row || n >= row->chestTransform->childCount()) return nullptr;
        return &row->chestTransform->GetChild(n)->gameObject();
    }
    // A null slot or a part that does not exist reads as off, so a test that expects off asserts
    // the slot first. Only the part's own flag counts, not whether its parents are shown.
    static bool On(engine::GameObject* slot, const char* part) {
        engine::Transform* t = slot ? slot->transform().Find(part) : nullptr;
        return t && t->gameObject().activeSelf();
    }
    // A real tap at the middle of the button, so the slot must be on screen. A locked slot has the
    // button too, which is how a claim above the player's rank is tried.
    void Claim(engine::GameObject* slot) {
        ASSERT_NE(slot, nullptr);
        testsupport::TapAt(testsupport::ScreenCenterOf(slot->transform().Find("BtnClaim")->gameObject()), 10);
    }
    // The list in memory, as a copy; a rank with no entry reads as empty.
    static std::vector<int> Claimed(int rank) {
        auto& dict = *GameData::userData->userAward->awardDict;
        auto it = dict.find(rank);
        return it == dict.end() ? std::vector<int>{} : it->second;
    }
    // The list as storage holds it, parsed afresh. {-1} stands for a save that is absent or does
    // not parse, and no entry has that index, so it cannot be confused with the empty list of a
    // readable save without claims.
    static std::vector<int> SavedClaims(int rank) {
        std::optional<std::string> text = UserDataStorage::ReadUserData();
        SaveParseResult parsed = text ? UserDataStorage::FromJsonText(*text) : SaveParseResult{};
        if (!parsed.data || !parsed.data->userAward || !parsed.data->userAward->awardDict) return {-1};
        auto it = parsed.data->userAward->awardDict->find(rank);
        return it == parsed.data->userAward->awardDict->end() ? std::vector<int>{} : it->second;
    }
    /// The chest page while it is open, or null.
    static UIChest* ChestPage() {
        // Looked up again on each call, since the page can close between two frames. A page object
        // still under the overlay but hidden counts as closed.
        engine::Transform* t = UIMain::Instance()->groupOverlay->Find(UIMain::PageAddress(UIChest::kPageName));
        UIChest* page = t ? t->gameObject().GetComponent<UIChest>() : nullptr;
        return page && page->gameObject().activeInHierarchy() ? page : nullptr;
    }
    UIAward* awardPage = nullptr;
};

// Sets up bare slots from each template, without the track page. The lock depends on rank against
// current rank, but a claim wins over both: rank 4 at current rank 2 shows only the tick once
// claimed.
TEST_F(AwardTest, SlotStatesByRankAndClaim) {
    StartAt(0);
    struct Case {
        int rank, currentRank;
        bool claimed;
        bool btn, tick, lock, red;
    } cases[] = {
        {1, 0, false, true, false, true, false},  // out of reach: the lock, no dot (a tap says why)
        {1, 1, false, true, false, false, true},  //
        {1, 5, false, true, false, false, true},  //
        {1, 5, true, false, true, false, false},  // claimed: the tick alone
        {4, 2, true, false, true, false, false},  // claimed above the rank (an edited save) stays claimed
    };
    for (const char* address : {UnlockSlot::kWeatherTemplate, UnlockSlot::kCardTemplate, UnlockSlot::kChestTemplate})
        for (const Case& c : cases) {
            (*GameData::userData->userAward->awardDict)[c.rank] = c.claimed ? std::vector<int>{1} : std::vector<int>{};
            // The claim list is written before Init, which picks the parts to show from it.
            // Claimed cases list entry 1, the same 1 that the info below carries.
            engine::GameObject* slot = engine::Instantiate(address);
            ASSERT_NE(slot, nullptr);
            AwardInfo info{1, AwardType::Chest, AwardUnitNames::RANK1_UNIT, 0};
            if (auto* unlock = slot->GetComponent<UnlockSlot>()) unlock->Init(c.rank, c.currentRank, info);
            if (auto* chest = slot->GetComponent<AwardChestSlot>()) chest->Init(c.rank, c.currentRank, info);
            EXPECT_EQ(On(slot, "BtnClaim"), c.btn) << address << " " << c.rank << " " << c.currentRank;
            EXPECT_EQ(On(slot, "Tick"), c.tick) << address << " " << c.rank << " " << c.currentRank;
            EXPECT_EQ(On(slot, "Lock"), c.lock) << address << " " << c.rank << " " << c.currentRank;
            EXPECT_EQ(On(slot, "Red"), c.red) << address << " " << c.rank << " " << c.currentRank;
            engine::Object::Destroy(*slot);
        }
}

// The rank and the claims are changed in the live save with no redraw between, so isRed has to
// work from the current data on each call.
TEST_F(AwardTest, TheBadgeWalksTheRanksUpToThePlayers) {
    StartAt(0);
    AwardSystem* awards = AwardSystem::Instance();
    EXPECT_FALSE(awards->isRed()) << "rank 0 has no awards";
    GameData::userData->userTrophy->rank = 3;
    EXPECT_TRUE(awards->isRed());
    auto& dict = *GameData::userData->userAward->awardDict;
    dict[1] = {0, 1};
    // The order of the indexes within a list makes no difference.
    dict[2] = {1, 0};
    // Entry 0 is missing, and one open entry at or below the player's rank is enough for the
    // badge.
    dict[3] = {1};
    EXPECT_TRUE(awards->isRed()) << "rank 3's first entry is open";
    dict[3] = {0, 1};
    EXPECT_FALSE(awards->isRed()) << "an open entry of rank 4 does not count";
}

// Claims the chest while the card beside it stays open, then follows the draw to its end and
// checks the redrawn row.
TEST_F(AwardTest, AtRankThreeItsChestIsClaimedAlone) {
    StartAt(3);
    OpenByMouse();
    engine::GameObject* card = Slot(3, 0);
    engine::GameObject* chest = Slot(3, 1);
    ASSERT_TRUE(card && chest);
    EXPECT_TRUE(chest->GetComponent<AwardChestSlot>()) << "unlocks first, then chests";
    EXPECT_TRUE(On(card, "Red") && On(chest, "Red"));
    Claim(chest);
    testsupport::RunFrames(30);
    EXPECT_EQ(Claimed(3), std::vector<int>{1});
    EXPECT_EQ(SavedClaims(3), std::vector<int>{1}) << "saved before the draw";
    // A second tap before the page redraws gives nothing twice.
    AwardSystem::Claim(3, 1);
    // An entry added twice would read {1, 1} here.
    EXPECT_EQ(Claimed(3), std::vector<int>{1});
    // The draw's chest page, when it shows, is tapped through as a player does; its close redraws the track.
    for (int tap = 0; tap < 40 && ChestPage(); ++tap) {
        // The page can close while this waits, so closing also ends the wait, and the page is
        // looked up again before the tap.
        testsupport::RunUntil([] { return !ChestPage() || ChestPage()->IsTakingTaps(); }, 120, "the chest takes a tap");
        if (ChestPage()) testsupport::TapAt({540, 900}, 2);
    }
    testsupport::RunUntil([] { return !ChestPage(); }, 120, "the chest page closed");
    ASSERT_EQ(ChestPage(), nullptr) << "a chest page left open";
    testsupport::RunFrames(10);
    // Fetched again because the redraw may have given the old cell to another rank.
    engine::GameObject* claimed = Slot(3, 1);
    ASSERT_NE(claimed, nullptr);
    EXPECT_TRUE(On(claimed, "Tick")) << "the track is redrawn once the draw is over";
    EXPECT_FALSE(On(claimed, "BtnClaim") || On(claimed, "Red"));
    ASSERT_NE(Slot(3, 0), nullptr);
    EXPECT_TRUE(On(Slot(3, 0), "Red")) << "the weather card beside it stays open";
}

TEST_F(AwardTest, AClaimAboveThePlayersRankShowsTheTipAndSavesNothing) {
    StartAt(0);
    OpenByMouse();
    std::vector<std::string> tips;
    // Listens before the tap, so the tip it causes is caught; a tip without arguments is kept as
    // an empty text.
    Record<TipArgs>(TipEvents::EVENT_TIP_ON_UI, [&](TipArgs* a) { tips.push_back(a ? a->textTip : ""); });
    const std::vector<int> before = SavedClaims(3);
    engine::GameObject* chest = Slot(3, 1);
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(On(chest, "Lock"));
    Claim(chest);
    ASSERT_EQ(tips.size(), 1u);
    // Only the rank's name is looked for, so the sentence around it can change freely.
    EXPECT_NE(tips[0].find(TrophyHelper::GetRankDisplayName(3)), std::string::npos) << tips[0];
    EXPECT_TRUE(Claimed(3).empty());
    // Compared with the earlier reading and not with an empty list, since storage may hold no save
    // yet and then reads {-1} both times.
    EXPECT_EQ(SavedClaims(3), before);
}

TEST_F(AwardTest, TheUnitCardUnlocksTheUnitOnTheUnlockPageWithoutTheBars) {
    StartAt(1);
    // The unit must be missing at the start, or finding it after the claim would prove nothing.
    ASSERT_FALSE(GameData::userData->userUnit->unitDict->contains(AwardUnitNames::RANK1_UNIT));
    OpenByMouse();
    engine::GameObject* card = Slot(1, 0);
    ASSERT_TRUE(card && card->GetComponent<CardUnlockSlot>());
    EXPECT_EQ(card->GetComponent<CardUnlockSlot>()->nameText->text(),
              GameData::AllUnit().at(AwardUnitNames::RANK1_UNIT)->unitDisplayName);
    Claim(card);
    testsupport::RunFrames(30);
    // The card is the row's first slot, so the claim is stored as entry 0.
    EXPECT_EQ(Claimed(1), std::vector<int>{0});
    EXPECT_TRUE(GameData::userData->userUnit->unitDict->contains(AwardUnitNames::RANK1_UNIT));
    UIUnlock* unlock = engine::World::Get().FindObjectOfType<UIUnlock>();
    ASSERT_NE(unlock, nullptr);
    EXPECT_FALSE(unlock->showHeader || unlock->showFooter);
    // The search passes over hidden objects, so finding none means the footer is not showing.
    EXPECT_FALSE(engine::World::Get().FindObjectOfType<UIFooter>()) << "the footer stays hidden";
}

TEST_F(AwardTest, AWeatherClaimedWithThePageClosedAtOnceIsRolledByLaterRunsOnce) {
    StartAt(1);
    OpenByMouse();
    engine::GameObject* rain = Slot(1, 1);
    ASSERT_TRUE(rain && rain->GetComponent<AwardUnlockSlot>());
    // The claim and the page's close in one frame: the unlock page opens only after the award page is gone.
    rain->GetComponent<AwardUnlockSlot>()->OnClick();
    // No frame runs between the click and this close. A tap through the mouse would let frames
    // pass and lose the case.
    AwardSystem::Instance()->OnClose();
    // The first click has already recorded entry 1, before any frame has run, so this claim is
    // refused.
    EXPECT_FALSE(AwardSystem::Claim(1, 1)) << "a second claim of the same entry";
    testsupport::RunFrames(30);
    EXPECT_EQ(Claimed(1), std::vector<int>{1});
    EXPECT_EQ(SavedClaims(1), std::vector<int>{1});
    UIUnlock* card = engine::World::Get().FindObjectOfType<UIUnlock>();
    ASSERT_NE(card, nullptr) << "the weather card still shows";
    EXPECT_TRUE(card->weatherTransform->gameObject().activeSelf());
    EXPECT_EQ(card->weatherName->text(), "Rain");
    // The track is already gone, so closing this card must lead to the home screen and not back to
    // the track.
    card->CloseUI();
    testsupport::RunFrames(60);
    EXPECT_TRUE(engine::World::Get().FindObjectOfType<UIHeader>() && engine::World::Get().FindObjectOfType<UIFooter>())
        << "with the award page gone, the home screen has its bars back";
    WeatherManager* weather = WeatherManager::Instance();
    ASSERT_NE(weather, nullptr);
    // Three rolls, because a list that grew on every run would read Sunny, Rain, Rain, Rain. Sunny
    // is there without a claim.
    for (int run = 0; run < 3; ++run) weather->RollRunWeather();
    EXPECT_EQ(weather->unlockedWeathers, (std::vector<WeatherType>{WeatherType::Sunny, WeatherType::Rain}))
        << "each weather once, however many runs came before";
}

TEST_F(AwardTest, ThePageOpensOnThePlayersRankAndItsCloseButtonBringsTheBarsBack) {
    StartAt(0, {}, 40);
    OpenByMouse();
    EXPECT_FALSE(engine::World::Get().FindObjectOfType<UIHeader>()) << "the bars are hidden";
    engine::RecyclingList& list = *awardPage->scroll->scroller;
    EXPECT_FLOAT_EQ(list.normalizedScrollPosition(), 1) << "rank 0 is the last row";
    ScrollAwardSlotView* bottom = nullptr;
    // Searches the cells as they are, since RowOf would scroll to the row and hide a page that
    // opened in the wrong place.
    for (engine::RecyclingListCell* cell : list.activeCells())
        if (auto* row = dynamic_cast<ScrollAwardSlotView*>(cell); row && row->data.index == 0) bottom = row;
    ASSERT_NE(bottom, nullptr);
    EXPECT_TRUE(bottom->nullBar->gameObject().activeSelf());
    EXPECT_FALSE(bottom->chestTransform->gameObject().activeSelf()) << "rank 0 has no awards";
    // The bubble with the trophy count belongs to the player's own row alone; the row above is
    // checked for its absence.
    EXPECT_TRUE(bottom->bubble->gameObject().activeSelf());
    EXPECT_EQ(bottom->currentTrophyText->text(), "40");
    // This scrolls the list, after which the cell behind bottom may show another rank, so the
    // checks on it come first.
    ScrollAwardSlotView* above = RowOf(1);
    ASSERT_NE(above, nullptr);
    EXPECT_FALSE(above->bubble->gameObject().activeSelf());
    EXPECT_FALSE(above->nullBar->gameObject().activeSelf());
    EXPECT_EQ(above->rankText->text(), TrophyHelper::GetRankDisplayName(1));

    engine::Transform* close = awardPage->transform().Find("BtnClose");
    ASSERT_NE(close, nullptr);
    testsupport::TapAt(testsupport::ScreenCenterOf(close->gameObject()), 20);
    // Read through the pointer kept from opening: closing hides the page object, which must still
    // exist at this point.
    EXPECT_FALSE(awardPage->gameObject().activeInHierarchy());
    EXPECT_TRUE(engine::World::Get().FindObjectOfType<UIHeader>());
    EXPECT_TRUE(engine::World::Get().FindObjectOfType<UIFooter>());
    EXPECT_TRUE(page->gameObject().activeInHierarchy()) << "back on the lobby";
}

}  // namespace
