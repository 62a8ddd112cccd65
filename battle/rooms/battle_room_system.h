// The special rooms of a run: a spring that revives dead pawns for coins, a card chest, a relic chest, a
// sacrifice altar that trades pawns for a relic, a thief who hands one over and a merchant who sells one.
// InRoom runs the room once the party has walked in: the exits open, then the room's offer shows on the
// special-room panel (EVENT_BATTLE_ROOM_SPECIAL_UI, one action per button) or its chest opens. Every
// action of a panel ends the offer: it closes the panel (EVENT_BATTLE_ROOM_CLOSE_UI) and moves the run on
// to the door choice; only the first action of an offer counts.
//   battle.OnSpecial();                       // the run's Special state calls InRoom
//   ... the panel calls args.listAction[0]() or args.listAction.back()()
// The prices and counts are pure functions of the coins or pawns and the draws, for the panel and tests. It
// lives on the run controller's object, beside the run's relic items (BattleItemSystem).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "battle/context/battle_types.h"
#include "core/data/battle_item_data.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/task/task.h"

class BattleItemSystem;
class BattleSpecialRoomArgs;

class BattleRoomSystem : public engine::Component {
public:
    /// Texts of the panel's buttons (localized keys and their English texts).
    /// The spring's and the altar's buttons say how many pawns they revive or take ("_one": just one).
    static constexpr const char* TEXT_SPRING_PRICE = "battle/spring_price";
    static constexpr const char* TEXT_SPRING_PRICE_ONE = "battle/spring_price_one";
    static constexpr const char* TEXT_SACRIFICE = "battle/sacrifice";
    static constexpr const char* TEXT_SACRIFICE_ONE = "battle/sacrifice_one";
    static constexpr const char* TEXT_MERCHANT_PRICE = "battle/merchant_price";
    static constexpr const char* TEXT_LEAVE = "battle/leave";
    static constexpr const char* REVIVE_EFFECT = "vfx_revive";
    /// The lowest spring cost and merchant price.
    static constexpr int kMinPrice = 10;

    BattleRoomSystem() { wantsFrameCalls_ = false; }
    /// Created empty; nothing reads or writes it.
    std::vector<std::shared_ptr<const BattleItemArgs>> currentSelectItems;
    /// The relic item of the current sacrifice, thief or merchant offer (none when every item is held).
    std::shared_ptr<const BattleItemArgs> currentSelectItem;

    /// Completes at once.
    engine::Task<> SpecialStartBattle() { co_return; }
    /// Runs the special room (in the background).
    void InRoom();
    /// Every relic item of the item table the run does not hold, in table order.
    std::vector<std::shared_ptr<const BattleItemArgs>> GetAvailableItems(BattleSpecialType roomType) const;
    void GenerateSpringSelection();
    void GenerateSacrificeSelection();
    void GenerateThiefSelection();
    void GenerateMerchantSelection();
    /// Revives `reviveCount` dead own pawns drawn at random; the rest stay dead.
    void ReviveDeadUnits(int reviveCount);
    /// Sends `count` living own pawns, drawn at random, to their death.
    void SacrificeUnits(int count);
    /// The sacrifice's item joins the run and flies from the special room's figure; on to the doors.
    void GenerateSacrificeReward();
    /// Raises EVENT_BATTLE_ROOM_CLOSE_UI.
    void CloseUI();

    /// 30 % of the coins rounded up (exactly, in whole numbers), at least 10.
    static int SpringCost(int coins);
    /// Pawns the spring revives for `dead` dead pawns and a draw `u` from [0.1, 0.3].
    static int SpringReviveCount(int dead, float u);
    /// Pawns the altar asks for `living` living pawns and a draw `u` from [1, 2.8].
    static int SacrificeCount(int living, float u);
    /// The merchant's price for `coins` with the tier draw `r` from [0, 1] and the spread draw `u`.
    static int MerchantPrice(int coins, float r, float u);
    /// The spread draw's bounds of the tier that `r` selects.
    static float MerchantSpread(float r);

private:
    engine::Task<> InRoomRoutine();
    /// Fills the panel, raises it; each action runs once per offer, then closes the panel and moves on.
    void ShowPanel(BattleSpecialType type, std::vector<std::function<void()>> actions,
                   std::vector<std::string> texts, bool isAllow);
    void GrantOffered();
    void FinishOffer();
    engine::Vec3 FigurePosition() const;
    std::shared_ptr<const BattleItemArgs> DrawOfferedItem() const;
    int living() const;
    /// The run's relic items, on the same object; null without them.
    BattleItemSystem* Items() const;
    int offer_ = 0;  // bumped by each offer: an older panel's actions do nothing
};
