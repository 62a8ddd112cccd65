/*
 * Draws the pairs of each stage at random. The first stage shuffles player indexes into a new
 * tree; later stages collect the winners of one stage, shuffle them and write them into the nodes
 * of the next.
 */
#include "competition/match/shuffled_bracket_rule.h"

#include <utility>

#include "engine/core/random.h"

void ShuffledBracketRule::Shuffle(std::vector<int>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
        // The draw comes before n is lowered, so j may be the last element itself and an element
        // can stay where it is.
        int j = engine::Random::Range(0, n);
        --n;
        std::swap(list[static_cast<size_t>(n)], list[static_cast<size_t>(j)]);
    }
}

std::vector<MatchPair> ShuffledBracketRule::GeneratePairs(int /*round*/, const std::vector<int>& players) {
    std::vector<int> rest = players;
    Shuffle(rest);
    std::vector<MatchPair> pairs;
    // Taking one entrant out leaves an even number to pair: 5 players give one lone pair and two
    // full ones.
    if (rest.size() % 2 == 1) {
        const int at = engine::Random::Range(0, static_cast<int>(rest.size()));
        pairs.emplace_back(rest[static_cast<size_t>(at)], kNoOpponent);
        rest.erase(rest.begin() + at);
    }
    return PairInOrder(rest, std::move(pairs));
}

std::vector<MatchNode> ShuffledBracketRule::BuildBracket(const std::vector<MatchPlayer>& players) {
    std::vector<int> indexes;
    indexes.reserve(players.size());
    for (const MatchPlayer& p : players) indexes.push_back(p.Index);
    Shuffle(indexes);
    return BuildTree(GetTotalRounds(static_cast<int>(players.size())), GeneratePairs(0, indexes));
}

void ShuffledBracketRule::AdvanceWinners(std::vector<MatchNode>& tree, int currentRound) {
    std::vector<int> winners;
    // Nodes without a result are skipped, so the winners close up without gaps.
    for (MatchNode* node : NodesOf(tree, currentRound))
        if (node->WinnerIndex) winners.push_back(*node->WinnerIndex);
    Shuffle(winners);
    std::vector<MatchNode*> next = NodesOf(tree, currentRound + 1);
    // With 3 winners, node 0 gets winners 0 and 1, and node 1 gets winner 2 against kNoOpponent.
    for (size_t j = 0; j < next.size(); ++j) {
        const size_t first = 2 * j, second = 2 * j + 1;
        if (first >= winners.size()) break;
        next[j]->Player1Index = winners[first];
        next[j]->Player2Index = second < winners.size() ? winners[second] : kNoOpponent;
    }
}
