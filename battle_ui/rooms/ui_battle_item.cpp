/*
 * Fills the relic pieces with an item's icon, name and description, and builds the bar's icon.
 * Each Init pushes the item's data into the views that are bound and skips those that are not.
 * Taps go from the engine button to the callback given at Init, which may be empty.
 */
#include "battle_ui/rooms/ui_battle_item.h"

#include "battle_ui/rooms/room_texts.h"
#include "core/assets/game_assets_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "ui/common/common_utility.h"
#include "ui/common/ui_build.h"

void ShowItemIcon(const std::string& name, engine::Image* image) {
    if (!image) return;
    if (GameAssetsManager* assets = GameAssetsManager::Instance())
        assets->AssignSpriteUI(name, image);
    else
        engine::Log::Warning("GameAssetsManager does not exist; the icon '{}' is not shown", name);
}

void UIBattleItem::Init(std::shared_ptr<const BattleItemArgs> itemArgs,
                        std::function<void(engine::Transform&)> callback) {
    item = std::move(itemArgs);
    onClick = std::move(callback);
    // A null item is stored too, but leaves the picture as it was.
    if (item) ShowItemIcon(item->itemIcon, image.get());
}

void UIBattleItem::OnClick() {
    if (onClick) onClick(transform());
}

void UIBattleItemInfo::Init(const BattleItemArgs& itemArgs) {
    if (engine::Text* t = textName.get()) t->SetText(itemArgs.itemDescription);
}

void UIBattleRoomOption::Init(std::shared_ptr<const BattleItemArgs> itemArgs, std::function<void()> action) {
    item = std::move(itemArgs);
    if (item) {
        ShowItemIcon(item->itemIcon, image.get());
        if (engine::Text* name = textName.get()) name->SetText(item->itemName);
        if (engine::Text* description = text.get())
            description->SetText(item->itemDescription.empty()
                                     ? CommonUtility::LocalizedText(RoomTexts::NO_DESCRIPTION, "A relic of old.")
                                     : item->itemDescription);
    }
    if (engine::Button* button = btn.get()) {
        // Init may run again on the same entry for another item; without this the button would run
        // the earlier action as well.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([action = std::move(action)] {
            if (action) action();
        });
    }
}

void BuildUIBattleItem(engine::GameObject& root) {
    constexpr engine::Color kPictureBack{0.1f, 0.12f, 0.18f, 0.9f};
    ui::Place(root, {0, 1}, {0.5f, 0.5f}, {0, 0}, {UIBattleItem::kSize, UIBattleItem::kSize});
    auto& slot = root.AddComponent<engine::LayoutElement>();
    slot.SetPreferredWidth(UIBattleItem::kSize);
    slot.SetPreferredHeight(UIBattleItem::kSize);
    auto& icon = root.AddComponent<UIBattleItem>();
    // The art sits under a child so that it can travel while the slot stays put.
    // UIBattleItemControl takes child 0 as the part that flies, so this has to stay the root's
    // first child.
    auto& picture = ui::Child(root, "Image");
    ui::Panel(picture, "", kPictureBack);
    auto& art = ui::Child(picture, "Art");
    ui::Stretch(art, 6);
    icon.image = &ui::Panel(art, "");
    engine::Button& button = ui::MakeButton(root);
    button.onClick.AddListener(&icon, &UIBattleItem::OnClick);
}
