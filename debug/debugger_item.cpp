/*
 * Fills a grid with one button per item and turns a tap into a reward. Init shows the list and
 * rebuilds the buttons from GameData at each opening, and a button hands its item's name to
 * OnItem. OnItem hides the list and the debug panel before it asks RewardSystem for the grant.
 */
#include "debug/debugger_item.h"

#include <vector>

#include "core/assets/game_assets_manager.h"
#include "core/data/game_data.h"
#include "core/data/reward_args.h"
#include "debug/debugger.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/image.h"
#include "meta/rewards/reward_system.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"

void DebuggerItemGroup::Init() {
    gameObject().SetActive(true);
    engine::GameObject* parent = container.get();
    if (!parent) return;
    std::vector<engine::GameObject*> old;
    // The children are gathered first, so that destroying one cannot change the list that is being
    // walked.
    for (engine::Transform* t : parent->transform().children()) old.push_back(&t->gameObject());
    for (engine::GameObject* go : old) engine::Object::DestroyImmediate(go);
    engine::Ref<DebuggerItemGroup> self = this;
    for (const auto& [key, item] : GameData::AllItem()) {
        if (!item) continue;
        engine::GameObject& button = engine::GameObject::CreateUI(item->itemName, &parent->transform());
        ui::Panel(button, "debug_tab_btn", engine::Color::FromBytes(60, 70, 100), /*raycastTarget=*/true);
        engine::GameObject& icon = ui::Child(button, "Icon");
        ui::Stretch(icon, 12);
        engine::Image& image = ui::Panel(icon, "");
        if (GameAssetsManager* assets = GameAssetsManager::Instance()) assets->AssignIcon(item->itemName, &image);
        // The listener keeps its own copy of the name, so a later tap does not depend on the table
        // row.
        std::string name = item->itemName;
        ui::MakeButton(button).onClick.AddListener([self, name] {
            if (self) self->OnItem(name);
        });
    }
}

void DebuggerItemGroup::OnClose() { gameObject().SetActive(false); }

void DebuggerItemGroup::OnItem(const std::string& itemName) {
    OnClose();
    if (Debugger* d = Debugger::Instance()) d->OnCloseDebug();
    if (RewardSystem* rewards = RewardSystem::Instance())
        rewards->OnReward({RewardArgs{itemName, kGrant}}, RewardViewType::Overlay);
}
