// The bracket that keeps the draw order: the first stage pairs the entrants as listed, and the winners of
// matches 2i and 2i + 1 meet in match i of the next stage. MatchSystem::Initialize falls back to it.
//   FixedBracketRule rule;
//   rule.GeneratePairs(0, {0, 1, 2, 3, 4});   // (4, -1), (0, 1), (2, 3)
// No random draws; every operation costs one walk of its input.
#pragma once

#include "competition/match/i_match_rule.h"

class FixedBracketRule : public IMatchRule {
public:
    /// The indexes in the given order; an odd last one plays alone, and that pair comes first.
    std::vector<MatchPair> GeneratePairs(int round, const std::vector<int>& players) override;
    int GetTotalRounds(int playerCount) const override { return BracketDepth(playerCount); }
    /// The tree with the first stage paired in list order; first-stage nodes beyond the last pair stay empty.
    std::vector<MatchNode> BuildBracket(const std::vector<MatchPlayer>& players) override;
    /// The winner of node 2i goes to the first side of node i of the next stage, that of node 2i + 1 to its
    /// second side; an undecided source leaves its side as it was. Nothing after the final.
    void AdvanceWinners(std::vector<MatchNode>& tree, int currentRound) override;
};
