#include "competition/match/i_match_rule.h"

#include <bit>

int IMatchRule::BracketDepth(int playerCount) {
    if (playerCount < 2) return 0;
    // The bit length of n - 1 is the smallest k with 2^k >= n; a ratio of logarithms in double precision
    // agrees up to 2^29 and then rounds up at exact powers of two.
    return static_cast<int>(std::bit_width(static_cast<unsigned>(playerCount - 1)));
}

std::vector<MatchPair> IMatchRule::PairInOrder(const std::vector<int>& players, std::vector<MatchPair> into) {
    for (size_t i = 0; i + 1 < players.size(); i += 2) into.emplace_back(players[i], players[i + 1]);
    return into;
}

std::vector<MatchNode> IMatchRule::BuildTree(int totalRounds, const std::vector<MatchPair>& pairs) {
    std::vector<MatchNode> tree;
    if (totalRounds <= 0) return tree;
    tree.reserve((size_t{1} << totalRounds) - 1);
    for (int round = totalRounds; round >= 1; --round) {
        const size_t nodes = size_t{1} << (totalRounds - round);
        for (size_t i = 0; i < nodes; ++i) {
            MatchNode node;
            node.Round = round;
            node.Depth = round;
            node.NodeIndex = static_cast<int>(tree.size());
            if (round == 1 && i < pairs.size()) {
                node.Player1Index = pairs[i].first;
                node.Player2Index = pairs[i].second;
            }
            tree.push_back(std::move(node));
        }
    }
    return tree;
}

std::vector<MatchNode*> IMatchRule::NodesOf(std::vector<MatchNode>& tree, int round) {
    std::vector<MatchNode*> nodes;
    for (MatchNode& node : tree)
        if (node.Round == round) nodes.push_back(&node);
    return nodes;
}
