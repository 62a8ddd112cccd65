// The unit selector of a formation cell: every owned unit that has a unit row, best first (rarity, then
// level, then stage, all descending; ties keep the save's order), each with a tick when it already stands
// on the grid. Tapping one puts it on the cell (it leaves any other cell).
#pragma once

#include <memory>
#include <vector>

#include "core/data/unit_args.h"
#include "core/save/user_unit.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class Image;
class Text;
class ScrollRect;
}  // namespace engine

struct UnitSelectEntry {
    std::shared_ptr<UserUnit> UnitData;
    std::shared_ptr<::UnitArgs> UnitArgs;
};

class UILobbyInfoSlot : public engine::Component {
public:
    /// The rarity frames' sprite prefix ("frame_epic").
    static constexpr const char* kFramePrefix = "frame_";

    UILobbyInfoSlot() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Transform> tickTransform;
    engine::Ref<engine::Image> img_star;
    engine::Ref<engine::Image> img_frame;
    int x = 0;
    int y = 0;
    std::shared_ptr<UserUnit> unitData;
    std::shared_ptr<UnitArgs> unitArgs;

    void Init(const std::shared_ptr<UserUnit>& unitData, const std::shared_ptr<UnitArgs>& unitArgs, int x, int y);
    /// Puts the unit on the target cell (and closes the selector).
    void OnClick();
};

class UILobbySelect : public engine::Component {
public:
    /// Address of the item template.
    static constexpr const char* kItemTemplate = "LobbySelectItem";

    UILobbySelect() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Transform> conster;
    engine::Ref<engine::ScrollRect> scrollRect;

    /// Opens the selector for cell (x, y) with a fresh list.
    void Init(int x, int y);
    void Open();
    void Close();

    /// The entries of the list in their order: owned units with a unit row, sorted.
    static std::vector<UnitSelectEntry> Entries();
};

/// Builds the selector into `root`, and an item into its own root.
void BuildUILobbySelect(engine::GameObject& root);
void BuildUILobbyInfoSlot(engine::GameObject& root);
