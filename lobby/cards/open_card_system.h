// Card draws: a pack of random cards, each a heap of coins, a few gems or some experience for one of the
// player's units, credited and saved at once and then shown card by card on the chest page. The draw's
// callback runs once, when that chest page closes.
//   OpenCardSystem::Instance()->OpenBigCard([] { /* the chest page of the draw has closed */ });
//   OpenCardSystem::Instance()->OpenSmallCard(2, {});     // 4 cards under the medium pack's name
// A card is coins (30-49) with a chance of 1/2, else gems (3-7) with a chance of 3/10, else 5-9 experience
// for an owned unit below its last stage; with no such unit that card is skipped and the pack is smaller.
// Everything a draw gives is in the save before its chest page opens, so closing the page early loses
// nothing. One draw at a time: a new draw replaces the cards; a callback still waiting runs with the new
// one's, so none is lost. The numbers come from the engine's random source, or from `randomSource` when a
// test scripts one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/assets/asset_names.h"
#include "core/base/singleton.h"
#include "core/save/user_unit.h"

class UIArgs;

class OpenCardSystem : public Singleton<OpenCardSystem> {
public:
    /// The display names of the small draw's packs by level (1, 2, 3); other screens name their pictures
    /// after them.
    static constexpr const char* PACK_SMALL = CardPackNames::SMALL;
    static constexpr const char* PACK_MEDIUM = CardPackNames::MEDIUM;
    static constexpr const char* PACK_LARGE = CardPackNames::LARGE;
    /// The big draw: its cards and the coins that come with them.
    static constexpr int kBigCardCount = 8;
    static constexpr int kBigCardCoins = 100;

    OpenCardSystem() { wantsFrameCalls_ = false; }

    /// Run once when the chest page of the current draw closes; may be empty.
    std::function<void()> callback;
    /// The cards of the current draw, in draw order: `unitName` is what is won, `exp` the amount.
    std::vector<UserUnit> listUnitData;
    /// Uniform numbers in [0, 1) for the draws; empty: the engine's random source.
    std::function<double()> randomSource;

    /// Does nothing.
    void Init() {}
    /// The small draw: 3, 4 or 5 cards for level 1, 2 or 3 under the small, medium or large pack's name (any
    /// other level: 3 cards, small pack); the bars hide until its chest page closes.
    void OpenSmallCard(int level, std::function<void()> callback);
    /// The big draw: 8 cards and 100 coins under the large pack's name; the bars hide until its chest page
    /// closes.
    void OpenBigCard(std::function<void()> callback);
    /// The tutorial's draw: nothing is credited; the tutorial flag tut5 is set and saved, and an empty chest
    /// page opens under the medium pack's name.
    void Tut5();
    /// Replaces `listUnitData` with `cardCount` new cards (fewer when experience cards find no unit).
    void RandomCard(int cardCount);
    /// Credits `listUnitData` (coins and gems to the items, experience to its unit, which becomes owned
    /// when it was not) and saves once. A name that is neither is logged and left out.
    void LoadData();
    /// True when the name is no unit of the unit table, or the owned unit is at its last stage.
    bool IsUnitMaxStage(const std::string& unitName) const;
    /// True when the name is no unit of the unit table, or the owned unit is at its maximum level.
    bool IsUnitMaxLevel(const std::string& unitName) const;
    /// Shows the header and the footer, then runs the callback once and clears it. The chest page's
    /// closing calls it.
    void Close();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnChestClosed(UIArgs* args);
    /// Hides the bars, keeps `next` (after a callback still waiting), draws, credits and saves, then
    /// shows the draw under `packName`, `coins` extra coins first (none when 0).
    void Draw(int cardCount, int coins, const char* packName, std::function<void()> next);
    double Uniform();
    /// A whole number from `min` to `maxExclusive` - 1.
    int Range(int min, int maxExclusive);
};
