// The Game tab's cheats: end the battle as a win or a loss, coins, the battle speed, own every card, base
// shields, clear the field, the room clock. The battle cheats act only while a battle runs; elsewhere
// they do nothing (there is no battle to end, and the lobby keeps its time scale).
#pragma once

#include "engine/core/game_object.h"

namespace engine {
class Text;
}

class DebuggerGame : public engine::Component {
public:
    static constexpr const char* kLabelPrefix = "battles won: ";
    static constexpr int kCoinGrant = 999999;
    static constexpr float kNoNullTime = 10000000.0f;

    engine::Ref<engine::Text> text;
    bool isSpeedUp = false;

    /// Close the panel and end the battle as a win / a loss.
    void GameWin();
    void GameLose();
    void GetCoin();
    /// Flips isSpeedUp: time scale 3 when it turns on, 1 when it turns off (whatever B did in between).
    void ToggleGameSpeed();
    void UnlockAllWeapen();
    void MyBaseWudi();
    void EnemyBaseWudi();
    /// Removes every own and enemy pawn.
    void NextWave();
    void NoNullTime();
    void OnStartBattle();
    void OnDebugPopupRate();
    void OnClose();

protected:
    void OnEnable() override;
    void Start() override;
};
