// The award track: one-time awards for reaching trophy ranks (a card draw, a unit card or a weather card),
// claimed on the award page's slots once the player's rank reaches the award's rank. The claimed entries
// live in the save's award section (userAward.awardDict: rank -> claimed indexes); a claimed weather card is
// what lets later battles roll that weather.
//   AwardSystem::Instance()->Open();                    // the award page, scrolled to the player's rank
//   if (AwardSystem::Claim(rank, award.index)) ...      // a slot's claim: recorded and saved, then its effect
// A claim is saved before its effect starts (the draw, the unlock, the unlock page), so an effect cut short
// never makes the award claimable again; a claim above the player's rank, or of an entry already claimed,
// changes nothing.
#pragma once

#include "core/base/singleton.h"
#include "engine/task/task.h"

class UIArgs;

class AwardSystem : public Singleton<AwardSystem> {
public:
    /// Name of the award page.
    static constexpr const char* kPageName = "Award";

    AwardSystem() { wantsFrameCalls_ = false; }

    /// Does nothing.
    void Init() {}
    /// Hides the bars, opens the award page (building its rows when it is created) and scrolls it to the
    /// player's rank; in the background.
    void Open();
    /// Raises the page's init event.
    void InitUI();
    /// Raises the page's refresh (with `isJump`, scrolled to the player's rank) and keeps the bars hidden.
    void Refresh(bool isJump);
    /// An award of a rank the player has reached is unclaimed.
    bool isRed() const;
    /// Raises the page's close event.
    void OnClose();
    /// Shows the bars.
    void Close();

    /// Claims entry `index` of rank `rank`: below that rank the rank-required tip and false; an entry
    /// claimed already, false; otherwise the index is added to the save's award section, the save is written
    /// and true.
    static bool Claim(int rank, int index);
    /// The entry `index` of rank `rank` is claimed.
    static bool IsClaimed(int rank, int index);

protected:
    /// Hears the card detail's request to show where an award-track card comes from.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCardFind(UIArgs*) { Open(); }
    engine::Task<> OpenRoutine();
};
