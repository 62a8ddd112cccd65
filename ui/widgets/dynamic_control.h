// Where flying rewards land: UI objects register themselves as the target of a kind (a header counter, a
// footer tab, the battle coin counter), and the screen effects ask for the position that belongs to a
// reward name. The start-up creates it among the preset controllers.
//   DynamicControl::Instance()->AddUIDynamicTarget(DynamicTargetType::Coin, &coinIcon.transform());
//   engine::Vec2 to = DynamicControl::Instance()->GetDynamicTargetPosition(ItemNames::COIN);
#pragma once

#include <string_view>
#include <unordered_map>

#include "core/base/singleton.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

enum class DynamicTargetType {
    Coin = 0,
    Gem = 1,
    Item = 2,
    BattleCoin = 3,
    BattleTower = 4,
    Trophy = 5,
    Card = 6,
    Tower = 7,
    UIExecutionPoint = 8
};

/// The reward names that fly to a target of their own besides the item ids.
struct DynamicTargetNames {
    /// The name the screen effects give coins dropped in battle.
    static constexpr const char* BATTLE_COIN = "battle_coin";
    static constexpr const char* BATTLE_TOWER = "battle_tower";
    /// The card page's name: a new card flies to that page's footer tab.
    static constexpr const char* CARD_PAGE = "Card";
    /// The tower page's name.
    static constexpr const char* TOWER_PAGE = "Tower";
    static constexpr const char* EXECUTION_POINT = "execution_point";
};

class DynamicControl : public Singleton<DynamicControl> {
public:
    DynamicControl() { wantsFrameCalls_ = false; }

    /// Target type -> the object flights of that type aim at.
    std::unordered_map<DynamicTargetType, engine::Ref<engine::Transform>> uiTargetDict;

    /// Starts with no targets.
    void Init();
    /// Makes `target` the target of `targetType`, replacing an earlier one.
    void AddUIDynamicTarget(DynamicTargetType targetType, engine::Transform* target);
    /// The world position (x, y) of the target the reward `targetName` flies to; (0, 0) when no live
    /// object is registered for its type.
    engine::Vec2 GetDynamicTargetPosition(std::string_view targetName) const;
    /// The target type of a reward name (any name without a target of its own flies to Item).
    static DynamicTargetType TargetTypeOf(std::string_view targetName);
};
