// The bracket that draws afresh: the field is shuffled before the first stage, and every later stage pairs
// the shuffled winners of the stage before, whatever the tree's layout. MatchSystem::OnMatch uses it.
//   ShuffledBracketRule rule;
//   auto tree = rule.BuildBracket(players);   // 16 random pairs for 32 entrants
// Draws come from the engine's shared random source (engine::Random), so a seeded run repeats.
#pragma once

#include "competition/match/i_match_rule.h"

class ShuffledBracketRule : public IMatchRule {
public:
    /// A shuffled copy paired in order; with an odd count a uniformly drawn entrant plays alone, first.
    std::vector<MatchPair> GeneratePairs(int round, const std::vector<int>& players) override;
    int GetTotalRounds(int playerCount) const override { return BracketDepth(playerCount); }
    /// Shuffles the players' indexes, draws the pairs from them (which shuffles once more) and builds the
    /// tree as the fixed rule does.
    std::vector<MatchNode> BuildBracket(const std::vector<MatchPlayer>& players) override;
    /// The decided winners of stage currentRound, shuffled, paired into the next stage's nodes in order: node
    /// j gets winners 2j and 2j + 1, or winner 2j against kNoOpponent, or stays as it was when none is left.
    void AdvanceWinners(std::vector<MatchNode>& tree, int currentRound) override;

    /// Fisher-Yates in place: while n > 1, draws j in 0..n-1, lowers n and swaps the elements n and j.
    static void Shuffle(std::vector<int>& list);
};
