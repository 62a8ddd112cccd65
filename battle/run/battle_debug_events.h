// The one key the battle raises for the developers' tools: a normal run has loaded in debug mode and is about
// to enter its ready state (the battle sandbox refills its lists then). A player's run never raises it.
#pragma once

struct BattleDebugEvents {
    /// Payload: BattleUIArgs (empty).
    static constexpr const char* EVENT_BATTLE_LOADED_DEBUG = "EVENT_BATTLE_LOADED_DEBUG";
};
