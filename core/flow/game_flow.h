// What the game states do above core: the start-up, the pages, the battle, the lobby, the tutorial and the
// time service. Game calls these at fixed points of its states; the composition root (startup/) installs
// the game's own. With none installed Game only changes its state, and logs each call it had to skip.
//   Game::SetFlow(std::make_unique<MyFlow>());
#pragma once

class GameFlow {
public:
    virtual ~GameFlow() = default;

    /// Game has set the engine up in its Start: run the start-up.
    virtual void OnGameStart() = 0;
    /// True when the tutorial has started, so that the very first game goes into the tutorial battle.
    virtual bool IsTutorialStarted() = 0;
    /// The very first game: the battle pages, the bars hidden, the tutorial battle.
    virtual void OnStartTutorialBattle() = 0;
    /// Home entered (after the font reset): the home pages, the lobby, the bars.
    virtual void OnHomeEnter() = 0;
    /// Home left (after the font reset): the bars hidden.
    virtual void OnHomeExit() = 0;
    /// Battle entered: the battle pages and the battle's loading.
    virtual void OnBattleEnter() = 0;
    /// A restart begins: the loading message.
    virtual void OnRestartBegin() = 0;
    /// The application went to the background / came back.
    virtual void OnBackground() = 0;
    virtual void OnForeground() = 0;
};
