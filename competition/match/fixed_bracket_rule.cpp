/*
 * Lays out the bracket by position alone: list order gives the first pairs, and node order decides
 * where a winner goes next.
 */
#include "competition/match/fixed_bracket_rule.h"

std::vector<MatchPair> FixedBracketRule::GeneratePairs(int /*round*/, const std::vector<int>& players) {
    // A copy, because an odd last entrant is taken off before pairing.
    std::vector<int> rest = players;
    std::vector<MatchPair> pairs;
    if (rest.size() % 2 == 1) {
        pairs.emplace_back(rest.back(), kNoOpponent);
        rest.pop_back();
    }
    return PairInOrder(rest, std::move(pairs));
}

std::vector<MatchNode> FixedBracketRule::BuildBracket(const std::vector<MatchPlayer>& players) {
    std::vector<int> indexes;
    indexes.reserve(players.size());
    for (const MatchPlayer& p : players) indexes.push_back(p.Index);
    // Five entrants need 3 stages and so 4 first-stage nodes; the pairs (4, -1), (0, 1), (2, 3)
    // fill three and the fourth stays empty.
    return BuildTree(GetTotalRounds(static_cast<int>(players.size())), GeneratePairs(0, indexes));
}

void FixedBracketRule::AdvanceWinners(std::vector<MatchNode>& tree, int currentRound) {
    std::vector<MatchNode*> current = NodesOf(tree, currentRound);
    std::vector<MatchNode*> next = NodesOf(tree, currentRound + 1);
    for (size_t i = 0; i < current.size(); i += 2) {
        // After the final there is no next stage, so the loop ends at once.
        if (i / 2 >= next.size()) break;
        MatchNode& target = *next[i / 2];
        if (current[i]->WinnerIndex) target.Player1Index = current[i]->WinnerIndex;
        if (i + 1 < current.size() && current[i + 1]->WinnerIndex) target.Player2Index = current[i + 1]->WinnerIndex;
    }
}
