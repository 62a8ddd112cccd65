// The game's top level: engine settings at start, the game-state machine, game speed, pause, the
// application's background/foreground changes, and the restart that reloads the whole scene.
//   Game::Instance()->OnChangeState(GameStates::Battle);
//   Game::Instance()->PauseGame();
//   Game::Instance()->Restart();
// One instance, placed on the game scene's kept root object; its Start hands over to the start-up. What the
// states do in the pages, the battle and the lobby is the installed GameFlow's (see game_flow.h).
#pragma once

#include <memory>
#include <optional>

#include "core/base/singleton.h"
#include "core/flow/game_flow.h"
#include "core/flow/game_states.h"
#include "engine/fsm/state_machine.h"
#include "engine/task/task.h"

class Game : public Singleton<Game> {
public:
    /// The root object a restart keeps until the scene is replaced: the one carrying Game and the bus.
    static constexpr const char* kKeptRootName = "GM";
    /// The game scene, which a restart loads again.
    static constexpr const char* kSceneName = "Main";

    /// Installs what the states do above core (replacing the one before); an engine reset removes it.
    static void SetFlow(std::unique_ptr<GameFlow> flow);
    /// The installed flow, or null.
    static GameFlow* Flow();

    // ---- set in the scene ----
    /// Turns on the debug panel, the battle sandbox and the loading page's debug hint.
    bool isDebugMode = false;
    /// Switches the engine's log output on or off when the game starts.
    bool isLog = true;
    /// Room for this many tweens and sequences alive at once, given to the tween engine when the game starts.
    /// A battle of about 170 pawns keeps up to 500 tweens alive (health bars, damage numbers, coins); more
    /// grow the pool with a warning.
    int tweenCapacity = 1000;
    int sequenceCapacity = 50;

    // ---- state ----
    /// The game-state machine; its handlers are set up when the game starts.
    engine::StateMachine<GameStates> fsm;
    /// Set by the player's pause, cleared by resume.
    bool isGamePaused = false;

    /// The current game state; empty before the game has started.
    std::optional<GameStates> CurrentState() const {
        return fsm.HasState() ? std::optional<GameStates>(fsm.CurrentState()) : std::nullopt;
    }

    // ---- game states ----
    /// Switches the state machine to `s` (exit handler of the old state, then enter of the new) and logs it.
    void OnChangeState(GameStates s);
    /// The start-up is done: enters Home, or on the very first game with the tutorial started, the tutorial battle.
    void OnStartGame();

    // ---- speed and pause ----
    /// Time scale from the state and the stored speed: 1 outside Battle; 1, 1.5 or 2 in Battle.
    void OnApplyGameSpeed();
    /// Advances the stored speed x1 -> x2 -> x3 -> x1 (a value outside them stays), then applies it.
    void OnChangeGameSpeed();
    /// Time scale 1.
    void OnDefaultGameSpeed();
    /// The player's pause: time scale 0.
    void PauseGame();
    /// The player's resume: applies the speed.
    void ResumeGame();
    /// Time scale 0 for an advertisement, unless the player has paused.
    void PauseGameAD();
    /// Applies the speed after an advertisement, unless the player has paused.
    void ResumeGameAD();

    // ---- restart ----
    /// Tears the running game down and reloads the game scene; runs over a few frames (not awaitable).
    void Restart();
    /// Drops the static game state (flags and the loaded save).
    void ResetStaticData();
    /// Destroys every root object of the scene except the kept root.
    void DestroyDynamicObject();

    // ---- background ----
    /// The application went to the background.
    void SwitchToBackend();
    /// The application came back.
    void SwitchToFrontend();

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void Home_Enter();
    void Home_Exit();
    void Battle_Enter();
    void Battle_Exit();
    void BattleLoad();
    engine::Task<> RestartRoutine();
};
