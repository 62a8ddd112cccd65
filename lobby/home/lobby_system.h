// The lobby. Built so far: Open shows the footer on the lobby's tab; the lobby page itself is not built yet.
#pragma once

#include "core/base/singleton.h"
#include "engine/task/task.h"

class LobbySystem : public Singleton<LobbySystem> {
public:
    /// Name of the lobby's home page and footer tab.
    static constexpr const char* kPageName = "Lobby";

    /// Not built yet: finishes at once.
    engine::Task<> Init();
    /// Shows the footer and selects the lobby's tab (each time Home is entered).
    void Open();
};
