#include "competition/rank/rank_system.h"

void RankSystem::Init() {
    // TODO(ranks): build listRankNodeArgs, one node per rank with its unlocked and claimed state.
}
