// The choice panel of one special room (spring, sacrifice altar, thief, merchant): a title, the item's
// picture and description, and up to two buttons whose actions come from the battle. A paid first choice
// that cannot be afforded shows a greyed look-alike (`btnNoAllow`) in its place.
//   panel.SetButton({buy, leave});            // a missing action hides its button
//   panel.SetButtenText({"Buy for 29", "Leave"});
//   panel.SetItem(item);
//   panel.SetAllowButton(coins >= price);
// The visible first choice is the result of the calls in their order: SetButton shows or hides btn1, then
// SetAllowButton chooses between btn1 and the look-alike.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/battle_item_data.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class UIBattleSpecialSelect : public engine::Component {
public:
    /// The kinds of panel the template builds.
    enum class Kind { Spring, Sacrifice, Thief, Merchant };

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Button> btn1;
    engine::Ref<engine::Button> btn2;
    engine::Ref<engine::GameObject> btnNoAllow;
    engine::Ref<engine::Image> item;
    engine::Ref<engine::Text> itemInfo;

    UIBattleSpecialSelect() { wantsFrameCalls_ = false; }

    /// Affordable: the first button; otherwise its greyed look-alike.
    void SetAllowButton(bool isAllow);
    void SetTitle(const std::string& text);
    /// The first action on btn1, the second on btn2; a missing one hides its button.
    void SetButton(const std::vector<std::function<void()>>& actions);
    /// Drops every click listener of `button`; hides it without an action, else shows it running `action`.
    static void SetupButton(engine::Button* button, std::function<void()> action);
    /// The first text on btn1 and on the look-alike, the second on btn2 (texts that are missing are kept).
    void SetButtenText(const std::vector<std::string>& buttonTexts);
    /// The item's picture and description; with no item the picture hides and the panel says so.
    void SetItem(const std::shared_ptr<const BattleItemArgs>& itemdata);
};

/// One panel of `kind`: its background, title, picture and description, the two buttons and the look-alike.
void BuildUIBattleSpecialSelect(engine::GameObject& root, UIBattleSpecialSelect::Kind kind);
