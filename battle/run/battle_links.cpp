/*
 * Stores the three installed functions in one lazily built struct that is tied to the engine's
 * reset, and calls them on request for the battle run.
 */
#include "battle/run/battle_links.h"

#include "engine/time/reset_on_engine_reset.h"

namespace {
struct Links {
    BattleLinks::LevelSource level;
    BattleLinks::TalentSource talents;
    BattleLinks::ResultsOpener results;
};

Links& Installed() {
    static engine::ResetOnEngineReset<Links> links;
    return *links;
}
}  // namespace

namespace BattleLinks {

void SetSelectedLevel(LevelSource source) { Installed().level = std::move(source); }
void SetTalentBuff(TalentSource source) { Installed().talents = std::move(source); }
void SetResultsOpener(ResultsOpener opener) { Installed().results = std::move(opener); }

std::shared_ptr<LevelData> SelectedLevel() {
    const LevelSource& source = Installed().level;
    // Calling an empty std::function throws, so the link is tested first and a run without one
    // gets null.
    return source ? source() : nullptr;
}

std::shared_ptr<TalentBuff> GetTalentBuff() {
    const TalentSource& source = Installed().talents;
    return source ? source() : nullptr;
}

bool OpenResults() {
    const ResultsOpener& opener = Installed().results;
    return opener && opener();
}

}  // namespace BattleLinks
