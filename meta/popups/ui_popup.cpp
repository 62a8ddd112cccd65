/*
 * Listens for popup requests and shows each through its own coroutine, which loads the template,
 * instantiates it under this layer and hands the arguments to PopupBase::OnOpen. OnCloseAll finds
 * the popups again as children of the layer; no separate list is kept.
 */
#include "meta/popups/ui_popup.h"

#include <vector>

#include "core/assets/asset_provider.h"
#include "core/events/event_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "meta/popups/popup_base.h"
#include "meta/popups/popup_manager.h"

void UIPopup::Start() {
    EventManager::StartListening<PopupArgs>(PopupEvents::EVENT_POPUP_UI, this, &UIPopup::OnPopup);
    EventManager::StartListening<PopupArgs>(PopupEvents::EVENT_CLOSE_ALL_POPUP_UI, this, &UIPopup::OnCloseAll);
}

void UIPopup::OnDestroy() {
    EventManager::StopListening<PopupArgs>(PopupEvents::EVENT_POPUP_UI, this, &UIPopup::OnPopup);
    EventManager::StopListening<PopupArgs>(PopupEvents::EVENT_CLOSE_ALL_POPUP_UI, this, &UIPopup::OnCloseAll);
}

void UIPopup::OnPopup(PopupArgs* args) {
    if (!args) return;
    engine::TaskOwnerScope scope(this);
    ShowRoutine(args->Clone()).Forget();
}

engine::Task<> UIPopup::ShowRoutine(std::shared_ptr<PopupArgs> args) {
    // Prefix "Popup" and target "Rate" give "PopupRate", the name the template must be registered
    // under.
    std::string address = std::string(PopupManager::kPopupPrefix) + args->target;
    std::shared_ptr<const engine::Template> templ = co_await AssetProvider::GetPrefabAsync(address);
    if (!templ) {
        engine::Log::Error("no popup template '{}': the popup is not shown", address);
        co_return;
    }
    engine::GameObject& popup = engine::Instantiate(*templ, &transform());
    popup.SetName(args->target);
    // OnOpen gets a bare pointer into the copy this routine holds, so a popup that needs the
    // arguments after OnOpen returns must clone them.
    if (PopupBase* base = popup.GetComponent<PopupBase>())
        base->OnOpen(args.get());
    else
        engine::Log::Error("the popup template '{}' has no popup component", address);
}

void UIPopup::OnCloseAll(PopupArgs*) {
    // Walks a copy of the child list, so an OnClose that adds or removes children cannot disturb
    // the loop.
    for (engine::Transform* child : std::vector<engine::Transform*>(transform().children()))
        if (PopupBase* popup = child->gameObject().GetComponent<PopupBase>()) popup->OnClose();
}

namespace meta {

UIPopup& AttachUIPopup(engine::Transform& layer) { return layer.gameObject().AddComponent<UIPopup>(); }

}  // namespace meta
