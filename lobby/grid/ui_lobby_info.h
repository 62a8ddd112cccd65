// The detail panel of a card on the formation grid: the unit's icon, stars and name, the buffs that reach
// its cell, its six attributes with the cell's bonuses applied (attack, health, attack speed, move speed,
// range, pawns), and Switch (the unit selector for the same cell) and Remove (the card leaves the grid).
#pragma once

#include <tsl/ordered_map.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/assets/asset_names.h"
#include "core/data/buff_data.h"
#include "core/events/ui_args.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LobbyCardInfoArgs : public UIArgs {
public:
    int stage = 1;
    std::string name;
    std::string displayName;
    /// Carried, left 0 by the grid and not shown.
    int level = 0;
    /// The cell's buff values by key (a stat's name in lower case, or a skill buff's name), in the order met.
    tsl::ordered_map<std::string, float> buffDict;
    /// (value, boosted) of attack, health, attack speed, move speed, range and pawns.
    std::vector<std::pair<float, bool>> attributeList;
    std::vector<std::shared_ptr<BuffData>> skillList;
};

/// The localization keys of the panel and the selector.
struct LobbyInfoTexts {
    static constexpr const char* BUFFS = "lobby/info_buffs";
    static constexpr const char* NO_BUFFS = "lobby/info_no_buffs";
    static constexpr const char* ATTRIBUTES = "lobby/info_attributes";
    static constexpr const char* SWITCH = "lobby/info_switch";
    static constexpr const char* REMOVE = "lobby/info_remove";
    static constexpr const char* ATTR_ATTACK = "lobby/attr_attack";
    static constexpr const char* ATTR_HEALTH = "lobby/attr_health";
    static constexpr const char* ATTR_ATTACK_SPEED = "lobby/attr_attack_speed";
    static constexpr const char* ATTR_MOVE_SPEED = "lobby/attr_move_speed";
    static constexpr const char* ATTR_RANGE = "lobby/attr_range";
    static constexpr const char* ATTR_PAWNS = "lobby/attr_pawns";
    static constexpr const char* SELECT_TITLE = "lobby/select_title";
    static constexpr const char* SELECT_LEVEL = "lobby/select_level";
    static constexpr const char* SELECT_ON_GRID = "lobby/select_on_grid";
    /// A stat's name reads STAT_PREFIX + the stat's name in lower case ("stat/attack").
    static constexpr const char* STAT_PREFIX = "stat/";
    static constexpr const char* kAttributes[] = {ATTR_ATTACK,     ATTR_HEALTH, ATTR_ATTACK_SPEED,
                                                  ATTR_MOVE_SPEED, ATTR_RANGE,  ATTR_PAWNS};
    static constexpr const char* kAll[] = {BUFFS,       NO_BUFFS,     ATTRIBUTES,        SWITCH,          REMOVE,
                                           ATTR_ATTACK, ATTR_HEALTH,  ATTR_ATTACK_SPEED, ATTR_MOVE_SPEED, ATTR_RANGE,
                                           ATTR_PAWNS,  SELECT_TITLE, SELECT_LEVEL,      SELECT_ON_GRID};
};

class UILobbyInfo : public engine::Component {
public:
    /// Separator between a unit's name and its stage in the icon name, and the star icons' prefix.
    static constexpr const char* kIconSeparator = SpriteNames::UNIT_STAGE_SEPARATOR;
    static constexpr const char* kStarPrefix = "star_";
    /// The buff values' formats above and below 0, and the attributes' with and without a bonus.
    static constexpr const char* kBuffPositive = "+{}%";
    static constexpr const char* kBuffNegative = "{}%";
    static constexpr const char* kAttributeBoosted = "<color=#5BE15B>{}</color>";
    static constexpr const char* kAttributePlain = "{}";
    /// Child names inside the rows.
    static constexpr const char* kRowIcon = "Icon";
    static constexpr const char* kRowText = "Text";
    static constexpr const char* kRowName = "Name";
    static constexpr const char* kRowMarker = "Marker";

    UILobbyInfo() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> img_star;
    engine::Ref<engine::Image> img_icon;
    engine::Ref<engine::Text> txt_name;
    engine::Ref<engine::Transform> buff_container;
    engine::Ref<engine::Transform> attribute_container;
    engine::Ref<engine::Transform> skill_container;
    /// Shown when the cell has no buff.
    engine::Ref<engine::GameObject> noBuffs;
    std::function<void()> callback;
    std::function<void()> removeCallback;

    /// Shows the panel for `args`, keeping the two callbacks.
    void OnInit(const LobbyCardInfoArgs& args, std::function<void()> callback, std::function<void()> removeCallback);
    /// Closes the panel, then the switch callback.
    void OnClickSwitch();
    /// Closes the panel, then the remove callback.
    void OnClickRemove();
    void OnClose();
};

/// Builds the panel into `root`.
void BuildUILobbyInfo(engine::GameObject& root);
