// The lobby page's refresh and its payload, raised by LobbySystem::Refresh.
//   EventManager::StartListening<LobbyRefreshArgs>(LobbyEvents::EVENT_LOBBY_REFRESH_UI, this, &UILobby::OnRefresh);
#pragma once

#include <memory>
#include <string>

#include "core/data/level_data.h"
#include "core/events/ui_args.h"

struct LobbyEvents {
    static constexpr const char* EVENT_LOBBY_REFRESH_UI = "EVENT_LOBBY_REFRESH_UI";
};

class LobbyRefreshArgs : public UIArgs {
public:
    int trophy = 0;
    int battle = 0;
    int win = 0;
    float winRate = 0;
    int winStreak = 0;
    int rank = 0;
    bool isShow = true;
    /// Wins counted toward the big card.
    int count = 0;
    float baseAttack = 0;
    float baseHp = 0;
    /// The next showcase unit, empty when the player owns them all.
    std::string unitName;
    bool isUnlock = false;
    int fill = 0;
    /// The level Play starts (null for a level number below 1).
    std::shared_ptr<LevelData> levelData;
};

/// A chapter selection; nothing raises it.
class ChapterSelectArgs : public UIArgs {
public:
    bool isUnlockAnimation = false;
    int chapterID = 0;
};
