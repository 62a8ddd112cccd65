// The game's own GameFlow: what the game states do in the start-up, the pages, the battle, the lobby, the
// tutorial and the time service. Installed by the game scene's registration.
#pragma once

#include "core/flow/game_flow.h"

namespace game {

class StartupGameFlow : public GameFlow {
public:
    void OnGameStart() override;
    bool IsTutorialStarted() override;
    void OnStartTutorialBattle() override;
    void OnHomeEnter() override;
    void OnHomeExit() override;
    void OnBattleEnter() override;
    void OnRestartBegin() override;
    void OnBackground() override;
    void OnForeground() override;
};

}  // namespace game
