// The tournament without its pages: the field it draws, how a stage is decided (the user's forced wins,
// byes, the losers' trophies), what the page is told for each stage, the duel it hands over or the safe
// path without one, the refused field sizes and the developer key's path past the final.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

#include "competition/common/profile_pools.h"
#include "competition/match/fixed_bracket_rule.h"
#include "competition/match/match_system.h"
#include "competition/match/shuffled_bracket_rule.h"
#include "core/events/event_manager.h"
#include "engine/core/random.h"
#include "tests/competition/competition_fixture.h"
#include "tests/support/log_recorder.h"

namespace {

// Runs the match system on an object of its own with no page manager. Results are read from its
// state, from recorded events and from the log, and steps that would open a page end in a logged
// error. A field must have been drawn before User() is called, as it dereferences its search
// result unchecked.
class MatchSystemTest : public competitiontest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        match = &engine::GameObject::Create("Match").AddComponent<MatchSystem>();
        match->Init();
    }
    // Sets just the field size and the forced win. The rest keeps the defaults of MatchConfig, so
    // tests that need such a value, like the bye's delay, read it back from the match.
    static MatchConfig Config(int players, bool forceWin = true) {
        MatchConfig c;
        c.PlayerCount = players;
        c.ForcePlayerWin = forceWin;
        return c;
    }
    // The reference points into the match's own player list. Fetch it again after a new Initialize
    // instead of keeping it.
    const MatchPlayer& User() const {
        return *std::find_if(match->Players().begin(), match->Players().end(),
                             [](const MatchPlayer& p) { return p.IsPlayer; });
    }
    int Active() const {
        return static_cast<int>(std::count_if(match->Players().begin(), match->Players().end(),
                                              [](const MatchPlayer& p) { return p.IsActive; }));
    }
    // Keeps the order of the tree, which tests rely on when they pick a node by position. The
    // pointers lead into the tree itself, so they hold only until it is built again.
    std::vector<const MatchNode*> Stage(int round) const {
        std::vector<const MatchNode*> nodes;
        for (const MatchNode& n : match->MatchTree())
            if (n.Round == round) nodes.push_back(&n);
        return nodes;
    }
    /// Seeds the random source until the user is drawn at `index` of a field of `players`.
    void StartWithUserAt(int index, int players, std::shared_ptr<IMatchRule> rule) {
        for (uint64_t seed = 1; seed < 5000; ++seed) {
            engine::Random::InitState(seed);
            match->Initialize(Config(players), rule);
            if (User().Index == index) return;
        }
        FAIL() << "no seed draws the user at " << index;
    }
    MatchSystem* match = nullptr;
};

TEST_F(MatchSystemTest, TheDefaultFieldHoldsEveryIndexOnceWithOneUserAndBotsDressedFromThePools) {
    // Set before the field is drawn, because the bots' counts are spread around the user's: 500
    // gives the range 450 to 550 checked below.
    SetTrophies(500);
    std::set<int> userPlaces;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        match->Initialize();
        const auto& players = match->Players();
        ASSERT_EQ(players.size(), 32u);
        int users = 0;
        for (size_t i = 0; i < players.size(); ++i) {
            const MatchPlayer& p = players[i];
            // An entrant's index is its position in the list. Other tests count on this when they
            // compare a saved list with the current one entry by entry.
            EXPECT_EQ(p.Index, static_cast<int>(i));
            EXPECT_TRUE(p.IsActive);
            if (p.IsPlayer) {
                ++users;
                userPlaces.insert(p.Index);
                EXPECT_EQ(p.Delay, 0);
                EXPECT_EQ(p.Trophy, 500);
                EXPECT_EQ(p.Name, GameData::userData->userProfile->userName.value());
                continue;
            }
            EXPECT_GE(p.Delay, 0);
            EXPECT_LE(p.Delay, 9);
            EXPECT_FALSE(p.Name.empty());
            EXPECT_NE(std::find(ProfilePools::avatars.begin(), ProfilePools::avatars.end(), p.AvatarPath),
                      ProfilePools::avatars.end())
                << p.AvatarPath;
            EXPECT_GE(p.Trophy, 450);  // the user's count, give or take 50
            EXPECT_LE(p.Trophy, 550);
        }
        EXPECT_EQ(users, 1);
    }
    // A fixed place would leave one entry in the set. An even draw over 32 places gives about 23
    // different ones in 40 tries, so more than 15 leaves a wide margin.
    EXPECT_GT(userPlaces.size(), 15u) << "the user's place is drawn, not fixed";
    // 32 entrants need 16 + 8 + 4 + 2 + 1 = 31 duels over five stages.
    EXPECT_EQ(match->MatchTree().size(), 31u);
    EXPECT_EQ(match->GetTotalRounds(), 5);
    EXPECT_EQ(match->CurrentRound(), 1);
}

TEST_F(MatchSystemTest, TheUserWinsEveryStageAndTheSixthAdvanceOfThirtyTwoThrowsWithoutAChange) {
    engine::Random::InitState(7);
    match->Initialize(Config(32), std::make_shared<ShuffledBracketRule>());
    // The entrants left after each of the five stages; the first advance decides stage 1 and
    // leaves 16.
    const int expectedActive[] = {16, 8, 4, 2, 1};
    for (int stage = 1; stage <= 5; ++stage) {
        match->ProceedToNextRound();
        EXPECT_EQ(match->CurrentRound(), stage + 1);
        EXPECT_EQ(Active(), expectedActive[stage - 1]) << stage;
        EXPECT_TRUE(User().IsActive) << stage;
        // Advancing has already moved the round on, so the stage just decided is looked up by its
        // own number and not by CurrentRound.
        for (const MatchNode* node : Stage(stage)) {
            ASSERT_TRUE(node->WinnerIndex.has_value());
            if (node->Holds(User().Index)) {
                EXPECT_EQ(*node->WinnerIndex, User().Index);
                // The user's duel has no delay while the other nodes draw 0 to 2, so the user's
                // slot never waits for its result.
                EXPECT_EQ(node->Delay, 0);
            } else {
                EXPECT_GE(node->Delay, 0);
                EXPECT_LE(node->Delay, 2);
            }
        }
    }
    // A copy, not a reference: it has to keep the state from before the refused advance for the
    // comparison at the end.
    const std::vector<MatchPlayer> players = match->Players();
    EXPECT_THROW(match->ProceedToNextRound(), std::logic_error);
    // Round 6 means that the five stages are over. The refused advance must leave it there, since
    // counting on would make the state name a stage that does not exist.
    EXPECT_EQ(match->CurrentRound(), 6);
    EXPECT_EQ(Active(), 1);
    for (size_t i = 0; i < players.size(); ++i) EXPECT_EQ(match->Players()[i].IsActive, players[i].IsActive);
}

TEST_F(MatchSystemTest, ALoserGivesUpThirtyTrophiesButNeverGoesBelowNoneAndTheSaveKeepsItsCount) {
    SetTrophies(20);
    engine::Random::InitState(3);
    match->Initialize(Config(32), std::make_shared<FixedBracketRule>());
    // Copied before the advance, as the loser's trophies are changed in the match's own list.
    const std::vector<MatchPlayer> before = match->Players();
    match->AdvanceRound();
    int losers = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        const MatchPlayer& now = match->Players()[i];
        if (now.IsActive) {
            EXPECT_EQ(now.Trophy, before[i].Trophy) << i;
        } else {
            ++losers;
            // With the user at 20 trophies many bots hold fewer than 30, so the lower limit is met
            // in an ordinary stage and not just in the hand-made cases below.
            EXPECT_EQ(now.Trophy, std::max(0, before[i].Trophy - 30)) << i;
        }
    }
    EXPECT_EQ(losers, 16);
    // The stage changes the entrants of the tournament, not the saved item count, which is still
    // the 20 set at the start.
    EXPECT_EQ(items->GetItemNum(ItemNames::TROPHY), 20);

    // A loser with 20 ends with 0; one with 100 with 70.
    MatchPlayer* a = match->GetPlayer(User().Index == 0 ? 1 : 0);
    MatchPlayer* b = match->GetPlayer(User().Index == 2 ? 3 : 2);
    a->Trophy = 20;
    b->Trophy = 100;
    // The winner's index comes first, the loser's second. The trophies were set by hand just
    // before, so it does not matter whether these two already lost in the stage above.
    match->UpdatePlayerStatus(User().Index, a->Index);
    match->UpdatePlayerStatus(User().Index, b->Index);
    EXPECT_EQ(a->Trophy, 0);
    EXPECT_EQ(b->Trophy, 70);

    // An index that names nobody: a warning from the lookup, an argument error naming it.
    testsupport::LogRecorder log;
    EXPECT_EQ(match->GetPlayer(99), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no entrant 99 (32 entrants)"));
    // A try block instead of EXPECT_THROW, because the message has to be read: it must say which
    // side was wrong and with what index.
    try {
        match->UpdatePlayerStatus(User().Index, 77);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("loser 77"), std::string::npos) << e.what();
    }
    // The same error for an unknown winner. The user stands as the loser here, so the call must
    // fail on the first index.
    EXPECT_THROW(match->UpdatePlayerStatus(55, User().Index), std::invalid_argument);
}

// The fixed bracket, with one first-stage side naming an entrant who is not in the field.
class RuleNamingAStranger : public FixedBracketRule {
public:
    std::vector<MatchNode> BuildBracket(const std::vector<MatchPlayer>& players) override {
        std::vector<MatchNode> tree = FixedBracketRule::BuildBracket(players);
        tree.back().Player2Index = 99;
        return tree;
    }
};

TEST_F(MatchSystemTest, ANodeNamingNobodyStaysUndecidedWhileTheRestOfItsStageIsDecided) {
    engine::Random::InitState(4);
    match->Initialize(Config(8), std::make_shared<RuleNamingAStranger>());
    testsupport::LogRecorder log;
    ASSERT_NO_THROW(match->AdvanceRound());
    const std::vector<const MatchNode*> first = Stage(1);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_FALSE(first.back()->WinnerIndex.has_value());
    // Stops one short of the end, as the last node is the one naming the stranger. The other three
    // must be decided although they share a stage with it.
    for (size_t i = 0; i + 1 < first.size(); ++i) EXPECT_TRUE(first[i]->WinnerIndex.has_value()) << i;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no entrant 99"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "stays undecided"));
    // 8 entrants less three losers makes 5. Nobody is put out by the undecided node, so its known
    // side stays active, and the round still moves on.
    EXPECT_EQ(Active(), 5) << "three duels decided, the stranger's opponent still in";
    EXPECT_EQ(match->CurrentRound(), 2);
}

TEST_F(MatchSystemTest, FieldSizesFromTwoToTenTwentyFourPlayToTheEndAndOthersAreRefusedLeavingTheOldOne) {
    // The number of stages is that of the next power of two, and the tree has one node fewer than
    // that power: 3 entrants fill a bracket of 4 with 2 stages and 3 nodes, 24 one of 32 with 5
    // stages and 31 nodes.
    struct Row {
        int players, stages, nodes;
    };
    for (Row row : {Row{2, 1, 1}, Row{3, 2, 3}, Row{5, 3, 7}, Row{24, 5, 31}, Row{1024, 10, 1023}}) {
        for (bool shuffled : {false, true}) {
            engine::Random::InitState(static_cast<uint64_t>(row.players));
            // Stays null in the unshuffled pass, so this also covers Initialize called without a
            // rule, which has to fall back on one of its own.
            std::shared_ptr<IMatchRule> rule;
            if (shuffled) rule = std::make_shared<ShuffledBracketRule>();
            match->Initialize(Config(row.players), rule);
            EXPECT_EQ(match->GetTotalRounds(), row.stages) << row.players;
            EXPECT_EQ(match->MatchTree().size(), size_t(row.nodes)) << row.players;
            for (int s = 0; s < row.stages; ++s) match->AdvanceRound();
            EXPECT_EQ(Active(), 1) << row.players << (shuffled ? " shuffled" : " fixed");
            EXPECT_TRUE(User().IsActive) << row.players;
            // One advance past the last stage must throw for these sizes too, uneven ones
            // included, so the end of the tournament does not depend on a full bracket.
            EXPECT_THROW(match->AdvanceRound(), std::logic_error);
        }
    }

    engine::Random::InitState(1);
    match->Initialize(Config(4));
    const std::vector<MatchPlayer> kept = match->Players();
    // 1 and 1025 lie just outside the accepted range of 2 to 1024; 0 and -3 cover empty and
    // negative sizes. After each refusal the configuration, the players and the three nodes of the
    // field of 4 must be as before, so the check has to come before anything is replaced.
    for (int refused : {1, 0, -3, 1025}) {
        EXPECT_THROW(match->Initialize(Config(refused)), std::invalid_argument) << refused;
        EXPECT_EQ(match->Config().PlayerCount, 4);
        ASSERT_EQ(match->Players().size(), kept.size());
        EXPECT_EQ(match->Players()[0].Name, kept[0].Name);
        EXPECT_EQ(match->MatchTree().size(), 3u);
    }
    // The two limits themselves are accepted.
    EXPECT_NO_THROW(MatchSystem::ValidateConfig(Config(2)));
    EXPECT_NO_THROW(MatchSystem::ValidateConfig(Config(1024)));
}

TEST_F(MatchSystemTest, TheUnpairedEntrantOfAnOddFieldAdvancesAfterTheByeDelayAndKeepsItsTrophies) {
    // Five in draw order: (4, alone), (0, 1), (2, 3). Entrant 4 is a bot when the user sits elsewhere.
    StartWithUserAt(0, 5, std::make_shared<FixedBracketRule>());
    const int trophies = match->GetPlayer(4)->Trophy;
    match->AdvanceRound();
    const MatchNode* bye = Stage(1)[0];
    EXPECT_EQ(bye->Player1Index, 4);
    EXPECT_EQ(bye->Player2Index, kNoOpponent);
    EXPECT_EQ(bye->WinnerIndex, 4);
    EXPECT_EQ(bye->Delay, match->Config().ByeDelay);
    EXPECT_TRUE(match->GetPlayer(4)->IsActive);
    // A bye puts nobody out, so nobody pays the 30 trophies of a loser.
    EXPECT_EQ(match->GetPlayer(4)->Trophy, trophies);
    // Five entrants are fitted into a bracket of 8, whose first stage has four nodes. Three hold
    // entrants and the fourth is empty, so it has no winner to pass on.
    EXPECT_EQ(Stage(1)[3]->WinnerIndex, std::nullopt) << "a node with nobody stays undecided";
    // The page waits the bye's delay on that slot; the user's duel shows at once.
    EXPECT_EQ(match->GetBattleDelay(4), match->Config().ByeDelay);
    EXPECT_EQ(match->GetBattleDelay(0), 0);

    // With ForcePlayerWin off the coin decides, and a stage with both sides known still finds its winner.
    engine::Random::InitState(5);
    match->Initialize(Config(8, /*forceWin=*/false));
    for (int s = 0; s < 3; ++s) match->AdvanceRound();
    // Eight entrants are down to one after three stages. Who is left is not checked, as the user
    // may lose here.
    EXPECT_EQ(Active(), 1);
}

TEST_F(MatchSystemTest, ThePageIsToldWhoIsOutNowWhoWasOutBeforeAndWhoGoesOn) {
    engine::Random::InitState(9);
    match->Initialize(Config(32), std::make_shared<ShuffledBracketRule>());
    MatchRefreshArgs first = match->BuildRefreshArgs();
    EXPECT_EQ(first.round, 1);
    // Before the first advance nobody has lost, so both out lists are empty, the whole field
    // advances and the slots are flagged for the search.
    EXPECT_TRUE(first.listCurrentOut.empty());
    EXPECT_TRUE(first.listLastOut.empty());
    std::vector<int> all(32);
    for (int i = 0; i < 32; ++i) all[static_cast<size_t>(i)] = i;
    EXPECT_EQ(first.listAdvance, all);
    ASSERT_EQ(first.listGrid.size(), 32u);
    for (const MatchGridSlotData& slot : first.listGrid) {
        EXPECT_TRUE(slot.isFind);
        EXPECT_FLOAT_EQ(slot.delay, 0);
        EXPECT_FALSE(slot.isOut);
    }
    EXPECT_TRUE(first.player.isPlayer);
    EXPECT_TRUE(first.callback != nullptr);

    match->AdvanceRound();
    // Collected in index order. The vectors are compared whole further down, so the page's lists
    // must hold the same entrants in the same order.
    std::vector<int> stage1Losers;
    for (const MatchPlayer& p : match->Players())
        if (!p.IsActive) stage1Losers.push_back(p.Index);
    match->AdvanceRound();
    std::vector<int> stage2Losers;
    for (const MatchPlayer& p : match->Players())
        if (!p.IsActive && std::find(stage1Losers.begin(), stage1Losers.end(), p.Index) == stage1Losers.end())
            stage2Losers.push_back(p.Index);

    MatchRefreshArgs third = match->BuildRefreshArgs();
    EXPECT_EQ(third.round, 3);
    // Round 3 shows what stage 2 decided: its 8 losers are the current ones, the 16 of stage 1 the
    // earlier ones, and 8 go on, which makes 32.
    EXPECT_EQ(third.listCurrentOut, stage2Losers);
    EXPECT_EQ(third.listLastOut, stage1Losers);
    EXPECT_EQ(third.listCurrentOut.size(), 8u);
    EXPECT_EQ(third.listLastOut.size(), 16u);
    ASSERT_EQ(third.listAdvance.size(), 8u);
    for (const MatchGridSlotData& slot : third.listGrid) {
        EXPECT_FALSE(slot.isFind);
        const bool now = std::find(stage2Losers.begin(), stage2Losers.end(), slot.index) != stage2Losers.end();
        const bool before = std::find(stage1Losers.begin(), stage1Losers.end(), slot.index) != stage1Losers.end();
        EXPECT_EQ(slot.isCurrentOut, now) << slot.index;
        EXPECT_EQ(slot.isLastOut, before) << slot.index;
        // isOut covers both groups of losers, while the two flags before it tell a slot that still
        // has to drop its card from one that starts out empty.
        EXPECT_EQ(slot.isOut, now || before) << slot.index;
        if (slot.isPlayer) EXPECT_FLOAT_EQ(slot.delay, 0);
        EXPECT_FLOAT_EQ(slot.delay, static_cast<float>(match->GetBattleDelay(slot.index)));
    }
    for (int winner : third.listAdvance) EXPECT_TRUE(match->GetPlayer(winner)->IsActive);
}

TEST_F(MatchSystemTest, TheDuelGoesToTheUsersOpponentAndWithoutOneThePageClosesInstead) {
    int duels = 0, closes = 0;
    MatchRefreshArgs duel;
    Record<MatchRefreshArgs>(MatchEvents::EVENT_MATCH_ON_DUEL, [&](MatchRefreshArgs* a) {
        ++duels;
        duel = *a;
    });
    Record<MatchRefreshArgs>(MatchEvents::EVENT_MATCH_CLOSE_UI, [&](MatchRefreshArgs*) { ++closes; });

    engine::Random::InitState(2);
    match->Initialize(Config(32));
    const MatchPlayer* opponent = match->GetCurrentOpponent();
    ASSERT_NE(opponent, nullptr);
    match->OnDuel();
    ASSERT_EQ(duels, 1);
    EXPECT_TRUE(duel.player.isPlayer);
    EXPECT_EQ(duel.player.index, User().Index);
    EXPECT_EQ(duel.opponent.index, opponent->Index);
    EXPECT_EQ(duel.opponent.nickname, opponent->Name);
    EXPECT_TRUE(duel.opponent.isWin);
    ASSERT_TRUE(duel.callback != nullptr);
    // Called by hand in place of the duel view. It is the callback that raises the close event, so
    // the page stays open until the duel has reported its end.
    duel.callback();
    EXPECT_EQ(closes, 1);

    // Finished: no opponent after the final, no card from nothing, and the page closes once the last
    // picture has been shown for the bye's delay.
    for (int s = 0; s < 5; ++s) match->AdvanceRound();
    EXPECT_EQ(match->GetCurrentOpponent(), nullptr);
    EXPECT_FALSE(match->GetBattleData().has_value());
    match->OnDuel();
    // The close is due after two seconds, 120 frames at sixty a second. At 110 frames it must not
    // have come yet, and twelve more carry the count past it.
    testsupport::RunFrames(60 * 2 - 10);
    EXPECT_EQ(closes, 1);
    testsupport::RunFrames(12);
    EXPECT_EQ(duels, 1);
    EXPECT_EQ(closes, 2);
    // A stage shown meanwhile keeps its page.
    match->OnDuel();
    testsupport::RunFrames(30);
    // Opening the page again half a second into the wait must cancel the pending close. The 180
    // frames that follow run well beyond the time it was due, so a close left over would raise the
    // count to 3.
    match->OnOpenUI();
    testsupport::RunFrames(60 * 3);
    EXPECT_EQ(closes, 2);

    // A bye for the user (the last of three entrants plays alone first): the same safe path.
    StartWithUserAt(2, 3, std::make_shared<FixedBracketRule>());
    testsupport::LogRecorder log;
    EXPECT_EQ(match->GetCurrentOpponent(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no entrant"), 0) << "a side with nobody is no missing entrant";
    match->OnDuel();
    testsupport::RunFrames(60 * 2 + 2);
    EXPECT_EQ(duels, 1);
    EXPECT_EQ(closes, 3);
    match->AdvanceRound();
    // The user moved on by the bye and now meets the winner of the other pair.
    EXPECT_NE(match->GetCurrentOpponent(), nullptr) << "the final is a real duel";
}

TEST_F(MatchSystemTest, TheDeveloperKeyStartsATournamentAdvancesItAndEndsItCleanlyPastTheFinal) {
    int refreshes = 0;
    Record<MatchRefreshArgs>(MatchEvents::EVENT_MATCH_REFRESH_UI, [&](MatchRefreshArgs*) { ++refreshes; });
    testsupport::LogRecorder log;
    engine::Random::InitState(4);
    EXPECT_FALSE(match->IsRunning());
    // A static call that takes no match: it has to find the running system by itself, and starts a
    // tournament if there is none.
    MatchSystem::TriggerNextRound();  // none running: a new one with the defaults
    EXPECT_TRUE(match->IsRunning());
    EXPECT_EQ(match->CurrentRound(), 1);
    EXPECT_EQ(match->Players().size(), 32u);
    // The start was round 1, so five more presses decide the five stages and leave round 6.
    for (int s = 0; s < 5; ++s) MatchSystem::TriggerNextRound();
    EXPECT_EQ(match->CurrentRound(), 6);
    // ProceedToNextRound throws at this point. The key's path has to end the tournament instead
    // and clear the players, so that the press after it finds none running and starts afresh.
    EXPECT_NO_THROW(MatchSystem::TriggerNextRound());  // past the final
    EXPECT_FALSE(match->IsRunning());
    EXPECT_TRUE(match->Players().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the tournament is over"));
    MatchSystem::TriggerNextRound();  // and the next press starts again
    EXPECT_TRUE(match->IsRunning());
    EXPECT_EQ(match->CurrentRound(), 1);
    // Without a page manager nothing opens and no refresh is raised, but nothing breaks either.
    EXPECT_EQ(refreshes, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no page manager"));
}

TEST_F(MatchSystemTest, TheTutorialDuelLeavesTheTournamentAlone) {
    engine::Random::InitState(6);
    match->Initialize(Config(8));
    const std::vector<MatchPlayer> players = match->Players();
    testsupport::LogRecorder log;
    // Called with a tournament of 8 under way; neither its players nor its round may change when
    // the tutorial page fails to open.
    match->TutOnMatech();  // without a page manager it stops before the event
    testsupport::RunFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the tutorial duel cannot open"));
    EXPECT_EQ(match->Players().size(), players.size());
    EXPECT_EQ(match->CurrentRound(), 1);
}

}  // namespace
