// What a battle run reads from the game around it and hands back to it, each installed at start-up by the
// feature that owns it: the level to fight (the level service), the talent bonuses (the talents) and the
// hand-over to the results (the end of battle).
//   BattleLinks::SetSelectedLevel([] { return levels->selectedLevelData; });   // in the level service's Init
//   std::shared_ptr<LevelData> level = BattleLinks::SelectedLevel();
// Without one a run does what it does without that service: with no level it cannot load (the run fails),
// with no talents it fights without their bonuses, with no end of battle the results do not open (logged by
// the run). The engine's reset removes every link; the start-up installs them again.
#pragma once

#include <functional>
#include <memory>

#include "battle/context/battle_pawn_data.h"
#include "core/data/level_data.h"

namespace BattleLinks {

/// The level the next run fights; null when none is selected.
using LevelSource = std::function<std::shared_ptr<LevelData>()>;
/// The talent bonuses of a run; null when there are none to give.
using TalentSource = std::function<std::shared_ptr<TalentBuff>()>;
/// Opens the results of the run that ended; false when nobody could open them.
using ResultsOpener = std::function<bool()>;

/// Installs (or, with an empty function, removes) a link.
void SetSelectedLevel(LevelSource source);
void SetTalentBuff(TalentSource source);
void SetResultsOpener(ResultsOpener opener);

/// The installed link's answer: the selected level (null without one), the talent bonuses (null without
/// them), whether the results opened.
std::shared_ptr<LevelData> SelectedLevel();
std::shared_ptr<TalentBuff> GetTalentBuff();
bool OpenResults();

}  // namespace BattleLinks
