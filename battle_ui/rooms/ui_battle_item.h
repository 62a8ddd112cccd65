// The pieces of the relic bar: one icon per held relic (UIBattleItem), the description bubble
// (UIBattleItemInfo), and an option entry for an item choice (UIBattleRoomOption: icon, name, description and
// one button; nothing creates one at present).
//   icon.Init(item, [&](engine::Transform& t) { control.OnClickItem(t); });
//   bubble.Init(item);            // shows the item's description
//   option.Init(item, [] { ... }); // its button runs the action
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/data/battle_item_data.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class UIBattleItem : public engine::Component {
public:
    /// The icon's template address.
    static constexpr const char* kTemplateAddress = "UIBattleItem";
    /// Side of an icon in the bar.
    static constexpr float kSize = 96;

    std::shared_ptr<const BattleItemArgs> item;
    engine::Ref<engine::Image> image;
    std::function<void(engine::Transform&)> onClick;

    UIBattleItem() { wantsFrameCalls_ = false; }

    /// Stores both and shows the icon named by the item's `itemIcon`.
    void Init(std::shared_ptr<const BattleItemArgs> item, std::function<void(engine::Transform&)> onClick);
    /// The icon's button: `onClick` with the icon's own transform, when set.
    void OnClick();
};

class UIBattleItemInfo : public engine::Component {
public:
    engine::Ref<engine::Text> textName;
    /// The bubble's visible body (kept on the screen near its edges).
    engine::Ref<engine::RectTransform> body;

    UIBattleItemInfo() { wantsFrameCalls_ = false; }

    /// Shows the item's description.
    void Init(const BattleItemArgs& item);
};

class UIBattleRoomOption : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> textName;
    std::shared_ptr<const BattleItemArgs> item;

    UIBattleRoomOption() { wantsFrameCalls_ = false; }

    /// Shows the item (icon, name, description or a placeholder text) and binds the button to `action`
    /// alone (nothing when it is empty).
    void Init(std::shared_ptr<const BattleItemArgs> item, std::function<void()> action);
};

/// Shows the sprite named `name` on `image` through the view-asset service (a warning when it is missing).
void ShowItemIcon(const std::string& name, engine::Image* image);

/// The icon's template: a slot of the bar's layout with the picture as its child (the picture is what flies
/// in when the relic is gained) and a button.
void BuildUIBattleItem(engine::GameObject& root);
