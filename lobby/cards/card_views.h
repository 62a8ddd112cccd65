// The small views of the card pages: a cell of the card list, an equip slot, a tower slot, a stat line, a
// skill line and a drawn card. They only show what they are given and pass taps to the card service.
//   cell.Init(slotInfo);                  // background and name strip by rarity, staged icon, level, marks
//   slot.Init(0, *unitRow);               // equip slot 0 shows that unit; OnShow() pulses it in equip mode
// Sprites: a card's background is kCardBgPrefix + the rarity's number ("card_bg_2"), its name strip
// kNameBgPrefix + the number + kNameBgSuffix ("card_name_2_bg"); a unit's icon at a stage is its name, the
// stage separator and the stage ("footman_2", see GetUnitIconName).
#pragma once

#include <string>

#include "core/data/game_enums.h"
#include "core/data/unit_args.h"
#include "core/save/user_unit.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "lobby/cards/card_events.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class SlicedBar;

struct CardSpriteNames {
    static constexpr const char* kCardBgPrefix = "card_bg_";
    static constexpr const char* kNameBgPrefix = "card_name_";
    static constexpr const char* kNameBgSuffix = "_bg";
    /// The detail's card: this prefix and the rarity in lower case ("card_detail_epic").
    static constexpr const char* kDetailBgPrefix = "card_detail_";
    /// A star of a card's star row.
    static constexpr const char* kStar = "afk_star";

    /// The staged icon of `unitName` at `stage`.
    static std::string GetUnitIconName(const std::string& unitName, int stage);
    static std::string CardBg(Rarity rarity);
    static std::string NameBg(Rarity rarity);
};

/// One cell of the card list.
class CardViewSlot : public engine::Component {
public:
    /// Address of the cell's template.
    static constexpr const char* kTemplate = "CardViewSlot";
    /// The child of the bar shown for an owned card (the level plate).
    static constexpr const char* kBarOwnedChild = "Level";

    CardViewSlot() { wantsFrameCalls_ = false; }

    engine::Ref<engine::GameObject> pin;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> textLevel;
    engine::Ref<engine::GameObject> lockIcon;
    engine::Ref<engine::Text> textName;
    engine::Ref<SlicedBar> bar;
    engine::Ref<engine::Text> textExp;
    engine::Ref<engine::Text> addtext;
    engine::Ref<engine::Text> textUnlock;
    engine::Ref<engine::Image> imgBg;
    engine::Ref<engine::Image> nameBg;
    engine::Ref<engine::GameObject> Shape;
    engine::Ref<engine::GameObject> max;
    CardSlotInfo cardSlotArgs;

    /// Shows the cell of `args` (see the top of the file); the pin, the lock and the max mark as it says.
    void Init(const CardSlotInfo& args);
    /// The cell's tap: the card's detail.
    void OnSelect();
};

/// One equip slot: the unit in that entry of the save's selection.
class CardSelectViewSlot : public engine::Component {
public:
    CardSelectViewSlot() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> nameBg;
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Text> textLevel;
    int index = 0;
    std::string unitName;
    /// Equip mode is on for this slot.
    bool isShow = false;

    float pulseScale = 1.1f, pulseSeconds = 0.5f;

    /// Shows `unitArgs` as slot `index` with the level of its owned record, equip mode off.
    void Init(int index, const UnitArgs& unitArgs);
    /// Equip mode: the slot pulses until OnHide.
    void OnShow();
    void OnHide();
    /// In equip mode puts the selected card here; otherwise shows this slot's card.
    void OnSelect();

protected:
    void OnDestroy() override;
};

/// One slot of the tower page's selection.
class TowerSelectViewSlot : public engine::Component {
public:
    TowerSelectViewSlot() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> show;
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Button> button;
    int index = 0;
    std::string towerName;
    bool isShow = false;

    float pulseScale = 1.1f, pulseSeconds = 0.5f;

    /// Shows the tower row as slot `index` (the record is not read), button off.
    void Init(int index, const UnitArgs& unitArgs, const UserUnit& unitData);
    void OnShow();
    void OnHide();
    /// Does nothing.
    void OnSelect() {}

protected:
    void OnDestroy() override;
};

/// One stat line: its icon, its value and the next level's.
class CardViewInfoStatusSlot : public engine::Component {
public:
    CardViewInfoStatusSlot() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> textValue;
    engine::Ref<engine::Text> textValueNextLevel;

    void Init(const CardStatusInfo& info);
};

/// One skill line: `index` + 1 stars, its text, locked or not.
class CardViewSkillSlot : public engine::Component {
public:
    CardViewSkillSlot() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Transform> starContainer;
    engine::Ref<engine::Text> textDesc;
    engine::Ref<engine::GameObject> objLock;
    engine::Ref<engine::GameObject> objUnlock;

    void SetSkill(int index, const std::string& desc, bool isLock);
};

/// One drawn card: what it gives and how much.
class UnitViewSlot : public engine::Component {
public:
    static constexpr const char* kTemplate = "UnitViewSlot";

    UnitViewSlot() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> text;

    /// The icon of `unitData.unitName` and the amount `unitData.exp`.
    void Init(const UserUnit& unitData);
};

/// A component with nothing in it; nothing creates one.
class ArraySystem : public engine::Component {
public:
    ArraySystem() { wantsFrameCalls_ = false; }
};

/// Builds a list cell's template into `root` (236 x 318).
void BuildCardViewSlot(engine::GameObject& root);
/// Builds an equip slot into `root` (300 x 300).
void BuildCardSelectViewSlot(engine::GameObject& root);
/// Builds a drawn card's template into `root` (200 x 240).
void BuildUnitViewSlot(engine::GameObject& root);
