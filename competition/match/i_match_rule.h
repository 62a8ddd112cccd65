// How a knock-out tournament is laid out: its number of stages, the first stage's pairs, the tree of nodes
// and how one stage's winners fill the next. MatchSystem holds one rule; FixedBracketRule keeps the draw
// order, ShuffledBracketRule draws every stage afresh, EmptyBracketRule builds nothing (nothing uses it).
//   auto rule = std::make_shared<FixedBracketRule>();
//   std::vector<MatchNode> tree = rule->BuildBracket(players);   // the final first, the first stage last
//   rule->AdvanceWinners(tree, 1);                                // stage 1's winners into stage 2
// The tree: for T stages, stage n (T down to 1) has 2^(T - n) nodes, so with 32 entrants node 0 is the
// final and the 16 first-stage nodes sit at positions 15 to 30. A pair is two entrant indexes; the second
// is kNoOpponent when the first plays alone, and such a pair comes first. Rules keep no state; their random
// draws come from the engine's shared random source.
#pragma once

#include <utility>
#include <vector>

#include "competition/match/match_records.h"

/// Two entrant indexes that meet; the second is kNoOpponent when the first has none.
using MatchPair = std::pair<int, int>;

class IMatchRule {
public:
    virtual ~IMatchRule() = default;

    /// The pairs of a draw among `players` (entrant indexes); `round` is not consulted.
    virtual std::vector<MatchPair> GeneratePairs(int round, const std::vector<int>& players) = 0;
    /// Number of stages for `playerCount` entrants.
    virtual int GetTotalRounds(int playerCount) const = 0;
    /// The tree for `players` (in list order), first-stage nodes filled from the first draw.
    virtual std::vector<MatchNode> BuildBracket(const std::vector<MatchPlayer>& players) = 0;
    /// Fills the sides of stage currentRound + 1 from the decided nodes of stage currentRound.
    virtual void AdvanceWinners(std::vector<MatchNode>& tree, int currentRound) = 0;

    /// The smallest k with 2^k >= playerCount (1 -> 0, 2 -> 1, 3 -> 2, 32 -> 5, 33 -> 6, 1024 -> 10), from
    /// the integer bit length, so it holds for every count; 0 for counts below 2.
    static int BracketDepth(int playerCount);

protected:
    /// `players` paired in order, (1st, 2nd), (3rd, 4th) and so on; an odd last one is left out.
    static std::vector<MatchPair> PairInOrder(const std::vector<int>& players, std::vector<MatchPair> into);
    /// The empty tree of `totalRounds` stages with pair i on the i-th first-stage node (while pairs last).
    static std::vector<MatchNode> BuildTree(int totalRounds, const std::vector<MatchPair>& pairs);
    /// The nodes of stage `round`, in tree order.
    static std::vector<MatchNode*> NodesOf(std::vector<MatchNode>& tree, int round);
};
