// The lobby: the home screen's first page between battles. It shows the level Play starts (its enemies,
// or the unit it unlocks), Play itself, the buttons to the leaderboard, the big card and the award track,
// and the formation grid. Play fights the player's current level (the save's progress level) with the
// selected units.
//   LobbySystem::Instance()->Open();      // each time Home is entered: the page, its refresh, the footer
//   LobbySystem::Instance()->Refresh();   // after anything the page shows changed (an unlock)
#pragma once

#include "core/base/singleton.h"
#include "engine/task/task.h"

class UIArgs;

class LobbySystem : public Singleton<LobbySystem> {
public:
    /// Name of the lobby's home page and footer tab.
    static constexpr const char* kPageName = "Lobby";
    /// The localization key of its title (the footer tab's label).
    static constexpr const char* kTitleKey = "home/lobby";
    /// Registers the page's footer tab (FooterTabs), before the footer is built.
    static void RegisterFooterTab();
    /// Wins needed before the big card can be claimed (the end of battle counts them up to this).
    static constexpr int kBigCardWins = 5;
    /// The showcase unit's fill by how many of the three showcase units come before it.
    static constexpr int kShowcaseFill[3] = {10, 100, 400};

    LobbySystem() { wantsFrameCalls_ = false; }

    /// The chapter last selected; it does not change which level Play starts.
    int SelectedChapterID() const { return selectedChapterID; }
    bool IsEliteMode() const { return isEliteMode; }

    /// Creates the lobby page as a sub-page of the home mode and waits for it; from then on the page
    /// redraws when the card service has finished an unlock.
    engine::Task<> Init();
    /// Slides the home screen to the lobby, refreshes it and shows the footer on the lobby's tab.
    void Open();
    /// Selects the player's level and raises the page's refresh.
    void Refresh();
    /// Keeps the chapter, refreshes and announces the selection as a player action.
    void OnSelectChapter(int chapterID);
    /// Plays the selected level (the player's current one). With no unit in the formation that can fight (every
    /// unit removed, or only units the unit table does not know) it shows a tip and starts nothing: a battle
    /// without pawns could not be played.
    void OnPlay();
    /// The pawns the selected units would bring into battle (owned units of the unit table only).
    static int FormationPawnCount();
    /// Claims the big card: the win count goes back to 0, the page refreshes, then the big draw opens. The
    /// page offers it only once the count has reached kBigCardWins.
    void OnOpenBigCard();
    /// The big card can be claimed: the win count has reached kBigCardWins.
    static bool IsBigCardReady();
    void OnUnlock() {}
    void OpenCardEditMode(int /*x*/, int /*y*/) {}
    void OnScroll(int /*chapterID*/) {}

protected:
    void OnDestroy() override;

private:
    void OnCardUnlockDone(UIArgs* args);
    int selectedChapterID = 0;
    bool isEliteMode = false;
};
