// The end-of-battle results: opened when a run ends, closed by the player, which tears the battle down and
// returns to the lobby.
//   EndSystem::Instance()->Open();    // waits 2 s, then announces the results (EVENT_END_OPEN_UI)
//   EndSystem::Instance()->Close();   // the battle scene is torn down and the battle pages go home
// (The coins, trophies and progress of the results come with the results page itself.)
#pragma once

#include "core/base/singleton.h"
#include "engine/task/task.h"

class EndSystem : public Singleton<EndSystem> {
public:
    static constexpr int kOpenDelayMs = 2000;

    /// Not built yet: does nothing.
    void Init();
    /// Shows the results of the run that just ended (in the background).
    void Open();
    /// The player closes the results.
    void Close();

private:
    engine::Task<> OpenRoutine();
};
