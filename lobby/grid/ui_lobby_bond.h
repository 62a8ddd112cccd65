// The race bonds of the formation: one slot per race on the grid, most units first; a race shows its bond
// unlocked from 3 units on and locked below. Tapping a slot shows the bond's description beside it. The
// slots start hidden.
#pragma once

#include <tsl/ordered_map.h>

#include <string>

#include "core/data/game_enums.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UILobbyBondSlot : public engine::Component {
public:
    /// The style of the count below and from the bond size on, and the text after it.
    static constexpr const char* kStyleLocked = "<color=#B8C0D8>";
    static constexpr const char* kStyleActive = "<color=#5BE15B>";
    static constexpr const char* kValueSuffix = "</color>/3";

    UILobbyBondSlot() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> textValue;
    engine::Ref<engine::Image> imgLock;
    engine::Ref<engine::GameObject> objUnlock;
    std::string desc;
    Race race{};

    void OnRefresh(Race race, int value, const std::string& desc);
    /// Shows the bond's description at the icon.
    void OnClick();
};

class UILobbyBond : public engine::Component {
public:
    /// Slots of the panel (races beyond them are not shown).
    static constexpr int kSlots = 6;

    UILobbyBond() { wantsFrameCalls_ = false; }

    /// Shown while no race stands on the grid.
    engine::Ref<engine::GameObject> emptyHint;

    /// One slot per race of `bondData` (race -> units), most units first; slots beyond are hidden.
    void OnRefresh(const tsl::ordered_map<Race, int>& bondData);
};

class UILobbyBondDesc : public engine::Component {
public:
    /// Where the description stands from the bond icon it belongs to.
    static constexpr float kOffsetX = 150;
    static constexpr float kOffsetY = 158;
    /// The description's size; it is kept this far inside the screen's edges.
    static constexpr float kWidth = 520;
    static constexpr float kHeight = 210;
    static constexpr float kScreenMargin = 10;

    UILobbyBondDesc() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Transform> mainRect;
    engine::Ref<engine::Text> textDesc;
    engine::Ref<engine::GameObject> objLock;

    /// Shows `desc` at (x, y) + the offset (kept on the screen), with the lock mark when `isLock`.
    void OnRefresh(float x, float y, const std::string& desc, bool isLock);
    void OnClose();
};

/// Builds the bond panel into `root` (its slots side by side) and the description into its own root.
UILobbyBond& BuildUILobbyBond(engine::GameObject& root);
UILobbyBondDesc& BuildUILobbyBondDesc(engine::GameObject& root);
