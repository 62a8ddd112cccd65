// The bracket rules: the depth of a bracket for every field size, the tree's layout, the pairs of the first
// stage and how each rule moves the winners on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <vector>

#include "competition/match/empty_bracket_rule.h"
#include "competition/match/fixed_bracket_rule.h"
#include "competition/match/shuffled_bracket_rule.h"
#include "engine/core/random.h"

namespace {

// Feeds numbered players or plain index lists into the bracket rules and compares the trees and
// pairs that come back. A tree is a flat array with the final at index 0 and the first stage,
// round 1, at its end. A first stage gets winners written into its nodes, AdvanceWinners carries
// them into the next round of the same array, and the test reads that round. The shuffled rule
// draws from one shared generator, so tests that need repeatable draws seed it first.
std::vector<MatchPlayer> Field(int n) {
    std::vector<MatchPlayer> players(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) players[static_cast<size_t>(i)].Index = i;
    return players;
}

// Collects the nodes of one round in tree order. The pointers lead into the caller's vector, so
// the tree must outlive them and must not be resized while they are in use.
std::vector<const MatchNode*> Stage(const std::vector<MatchNode>& tree, int round) {
    std::vector<const MatchNode*> nodes;
    for (const MatchNode& node : tree)
        if (node.Round == round) nodes.push_back(&node);
    return nodes;
}

TEST(BracketRule, TheDepthIsTheSmallestPowerOfTwoThatHoldsTheField) {
    FixedBracketRule fixed;
    ShuffledBracketRule shuffled;
    // Each entry is a field size and its depth. 24 entrants need 5 rounds, because 2^4 = 16 is too
    // few and 2^5 = 32 holds them. Fields of 0 and 1 need no round at all.
    const std::pair<int, int> table[] = {{1, 0},  {2, 1},  {3, 2},    {4, 2},     {5, 3},     {24, 5},
                                         {32, 5}, {33, 6}, {1023, 10}, {1024, 10}, {1025, 11}, {0, 0}};
    for (auto [n, depth] : table) {
        EXPECT_EQ(fixed.GetTotalRounds(n), depth) << n;
        EXPECT_EQ(shuffled.GetTotalRounds(n), depth) << n;
    }
    // Over the tournament's whole range it agrees with the ratio of logarithms...
    for (int n = 2; n <= 1024; ++n)
        ASSERT_EQ(IMatchRule::BracketDepth(n), static_cast<int>(std::ceil(std::log(n) / std::log(2.0)))) << n;
    // ...which the bit length keeps exact beyond it, at exact powers of two too.
    EXPECT_EQ(IMatchRule::BracketDepth(1 << 29), 29);
    // One entrant above a power of two costs a whole further round. The next line takes 1 << 30,
    // the largest power of two that a 32-bit int can hold.
    EXPECT_EQ(IMatchRule::BracketDepth((1 << 29) + 1), 30);
    EXPECT_EQ(IMatchRule::BracketDepth(1 << 30), 30);

    EmptyBracketRule empty;
    // This rule does not count rounds by powers of two: 64 entrants would need 6 rounds in a
    // bracket, yet both 63 and 64 give 11 here.
    EXPECT_EQ(empty.GetTotalRounds(63), 11);
    EXPECT_EQ(empty.GetTotalRounds(64), 11);
    EXPECT_EQ(empty.GetTotalRounds(2), 1);
    // Neither a full field of 32 nor an odd list of three yields any node or pair.
    EXPECT_TRUE(empty.BuildBracket(Field(32)).empty());
    EXPECT_TRUE(empty.GeneratePairs(1, {0, 1, 2}).empty());
}

TEST(BracketRule, ThirtyTwoEntrantsMakeThirtyOneNodesTheFinalFirstAndTheFirstStageLast) {
    FixedBracketRule rule;
    std::vector<MatchNode> tree = rule.BuildBracket(Field(32));
    ASSERT_EQ(tree.size(), 31u);
    // Indexed directly by round, so entry 0 is only a filler. The rest add up to the 31 nodes: 16
    // + 8 + 4 + 2 + 1.
    const int perStage[] = {0, 16, 8, 4, 2, 1};
    for (int round = 1; round <= 5; ++round) EXPECT_EQ(Stage(tree, round).size(), size_t(perStage[round])) << round;
    for (size_t i = 0; i < tree.size(); ++i) {
        EXPECT_EQ(tree[i].NodeIndex, static_cast<int>(i));
        EXPECT_EQ(tree[i].Depth, tree[i].Round);
        // With five rounds, round r starts at index 2^(5 - r) - 1. The final is at 0, round 4 at 1
        // and 2, round 3 at 3 to 6, round 2 at 7 to 14 and round 1 at 15 to 30.
        const int expectedRound = i == 0 ? 5 : i < 3 ? 4 : i < 7 ? 3 : i < 15 ? 2 : 1;
        EXPECT_EQ(tree[i].Round, expectedRound) << i;
        // Later stages stay empty until the stage before is decided.
        if (tree[i].Round > 1) {
            EXPECT_FALSE(tree[i].Player1Index.has_value()) << i;
            EXPECT_FALSE(tree[i].Player2Index.has_value()) << i;
        }
    }
    // In draw order: (0, 1), (2, 3), ... (30, 31) on positions 15 to 30.
    for (int i = 0; i < 16; ++i) {
        // An empty optional never equals an int, so these comparisons also prove that both sides
        // are filled.
        EXPECT_EQ(tree[static_cast<size_t>(15 + i)].Player1Index, 2 * i);
        EXPECT_EQ(tree[static_cast<size_t>(15 + i)].Player2Index, 2 * i + 1);
    }
}

TEST(BracketRule, TheFixedRulePairsInOrderWithTheOddOneOutFirst) {
    FixedBracketRule rule;
    // Of five entrants the last one, 4, is taken out and listed first without an opponent. The
    // other four keep their order.
    EXPECT_EQ(rule.GeneratePairs(0, {0, 1, 2, 3, 4}),
              (std::vector<MatchPair>{{4, kNoOpponent}, {0, 1}, {2, 3}}));
    EXPECT_EQ(rule.GeneratePairs(0, {7}), (std::vector<MatchPair>{{7, kNoOpponent}}));
    // An empty list gives no pair at all, not a pair with two missing sides.
    EXPECT_TRUE(rule.GeneratePairs(0, {}).empty());

    // 24 entrants: 5 stages, 12 pairs on the first 12 of 16 first-stage nodes, 4 nodes empty on both sides.
    std::vector<MatchNode> tree = rule.BuildBracket(Field(24));
    EXPECT_EQ(rule.GetTotalRounds(24), 5);
    std::vector<const MatchNode*> first = Stage(tree, 1);
    ASSERT_EQ(first.size(), 16u);
    for (size_t i = 0; i < 16; ++i) {
        // Nodes 12 to 15 hold no value on either side. That differs from kNoOpponent, which is a
        // value and marks an entrant who has nobody to play.
        EXPECT_EQ(first[i]->Player1Index.has_value(), i < 12) << i;
        EXPECT_EQ(first[i]->Player2Index.has_value(), i < 12) << i;
    }
}

TEST(BracketRule, TheFixedRuleSendsTheWinnersOfTwoNeighboursIntoOneNode) {
    FixedBracketRule rule;
    std::vector<MatchNode> tree = rule.BuildBracket(Field(8));
    // Stage returns pointers to const, so the nodes are gathered by hand here to write winners
    // into them.
    std::vector<MatchNode*> first;
    for (MatchNode& node : tree)
        if (node.Round == 1) first.push_back(&node);
    ASSERT_EQ(first.size(), 4u);
    // Node 0 holds players 0 and 1, node 1 holds 2 and 3, node 2 holds 4 and 5, so each winner set
    // here is one of its node's own players.
    first[0]->WinnerIndex = 1;
    first[1]->WinnerIndex = 2;
    first[2]->WinnerIndex = 5;  // node 3 is undecided: its side stays empty
    // Nodes 0 and 1 feed the first node of round 2, nodes 2 and 3 the second. The lower neighbour
    // fills the first side and the higher one the second.
    rule.AdvanceWinners(tree, 1);
    std::vector<const MatchNode*> second = Stage(tree, 2);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]->Player1Index, 1);
    EXPECT_EQ(second[0]->Player2Index, 2);
    EXPECT_EQ(second[1]->Player1Index, 5);
    EXPECT_FALSE(second[1]->Player2Index.has_value());

    // The final has no next stage: moving its winner on changes nothing.
    tree[0].Player1Index = 1;
    tree[0].Player2Index = 5;
    tree[0].WinnerIndex = 5;
    // Copied after the final has been decided, so any difference found below comes from the call
    // alone.
    const std::vector<MatchNode> before = tree;
    rule.AdvanceWinners(tree, 3);
    for (size_t i = 0; i < tree.size(); ++i) {
        EXPECT_EQ(tree[i].Player1Index, before[i].Player1Index) << i;
        EXPECT_EQ(tree[i].Player2Index, before[i].Player2Index) << i;
        EXPECT_EQ(tree[i].WinnerIndex, before[i].WinnerIndex) << i;
    }
}

TEST(BracketRule, TheShuffledRuleDrawsEveryEntrantOnceAndPairsTheNextStageAfresh) {
    engine::Random::InitState(11);
    ShuffledBracketRule rule;
    std::vector<MatchNode> tree = rule.BuildBracket(Field(32));
    ASSERT_EQ(tree.size(), 31u);
    // A multiset keeps an entrant who was drawn twice, and its sorted order allows a direct
    // comparison with 0 to 31.
    std::multiset<int> drawn;
    for (const MatchNode* node : Stage(tree, 1)) {
        ASSERT_TRUE(node->Player1Index && node->Player2Index);
        // Having a value is not enough, since kNoOpponent is one too. With 32 entrants on 16 nodes
        // nobody may be left alone.
        EXPECT_NE(*node->Player2Index, kNoOpponent);
        drawn.insert(*node->Player1Index);
        drawn.insert(*node->Player2Index);
    }
    std::vector<int> all(32);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(std::vector<int>(drawn.begin(), drawn.end()), all);

    // Three winners: the first next node holds two of them, the second the third against nobody.
    std::vector<MatchNode> small = rule.BuildBracket(Field(6));
    std::vector<MatchNode*> first;
    for (MatchNode& node : small)
        if (node.Round == 1) first.push_back(&node);
    // Six entrants need depth 3 and so 4 first-stage nodes. Their three pairs leave one node
    // empty.
    ASSERT_EQ(first.size(), 4u);
    std::set<int> winners;
    for (MatchNode* node : first)
        if (node->Player1Index) {
            // The first player of each filled node wins. The empty node gets no winner, which
            // leaves three to move on.
            node->WinnerIndex = node->Player1Index;
            winners.insert(*node->Player1Index);
        }
    ASSERT_EQ(winners.size(), 3u);
    rule.AdvanceWinners(small, 1);
    std::vector<const MatchNode*> second = Stage(small, 2);
    ASSERT_EQ(second.size(), 2u);
    ASSERT_TRUE(second[0]->Player1Index && second[0]->Player2Index && second[1]->Player1Index);
    // The lone winner's other side holds kNoOpponent rather than staying empty, as the fixed rule
    // leaves the side next to an undecided node.
    EXPECT_EQ(second[1]->Player2Index, kNoOpponent);
    // The next stage is drawn at random, so only who was placed is compared, not where.
    std::set<int> placed = {*second[0]->Player1Index, *second[0]->Player2Index, *second[1]->Player1Index};
    EXPECT_EQ(placed, winners);

    // An odd field puts one uniformly drawn entrant alone, first.
    std::vector<MatchPair> pairs = rule.GeneratePairs(0, {0, 1, 2, 3, 4});
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].second, kNoOpponent);
    for (size_t i = 1; i < pairs.size(); ++i) EXPECT_NE(pairs[i].second, kNoOpponent);
}

TEST(BracketRule, TheShuffleIsAPermutationThatASeedRepeats) {
    std::vector<int> a(50), b(50);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    engine::Random::InitState(3);
    ShuffledBracketRule::Shuffle(a);
    // The first shuffle has moved the shared generator on. Without seeding it again the second
    // list would be shuffled with other draws.
    engine::Random::InitState(3);
    ShuffledBracketRule::Shuffle(b);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(50);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
    // Rules out a shuffle that does nothing, which would pass both the repeat and the permutation
    // checks.
    EXPECT_NE(a, all);
    std::vector<int> none, one{4};
    // A list of none or one has nothing to swap, so the shuffle must cope with both lengths and
    // leave the single value alone.
    ShuffledBracketRule::Shuffle(none);
    ShuffledBracketRule::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});
}

}  // namespace
