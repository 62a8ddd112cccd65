// A bracket rule that builds nothing: no pairs, no tree, no advance. Nothing creates it.
#pragma once

#include "competition/match/i_match_rule.h"

class EmptyBracketRule : public IMatchRule {
public:
    std::vector<MatchPair> GeneratePairs(int, const std::vector<int>&) override { return {}; }
    /// 2 x BracketDepth(playerCount) - 1 (63 or 64 entrants give 11; counts below 2 give -1).
    int GetTotalRounds(int playerCount) const override { return 2 * BracketDepth(playerCount) - 1; }
    std::vector<MatchNode> BuildBracket(const std::vector<MatchPlayer>&) override { return {}; }
    void AdvanceWinners(std::vector<MatchNode>&, int) override {}
};
