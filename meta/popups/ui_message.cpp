/*
 * Turns dialog events into dialogs on the message layer. Each dialog request is cloned and given
 * to its own ShowRoutine, which waits for the template, instantiates it under this transform and
 * calls Init on its MsgBase. Close-loading requests only raise a counter that a waiting routine
 * compares with the value it saw at its start.
 */
#include "meta/popups/ui_message.h"

#include "core/assets/asset_provider.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "meta/popups/message_manager.h"
#include "meta/popups/msg_dialogs.h"

void UIMessage::Start() {
    EventManager::StartListening<MessageArgs>(MessageEvents::EVENT_MESSAGE_UI, this, &UIMessage::OnMessage);
    EventManager::StartListening<MessageArgs>(MessageEvents::EVENT_MESSAGE_CLOSE_LOADING_UI, this,
                                              &UIMessage::OnCloseLoading);
}

void UIMessage::OnDestroy() {
    EventManager::StopListening<MessageArgs>(MessageEvents::EVENT_MESSAGE_UI, this, &UIMessage::OnMessage);
    EventManager::StopListening<MessageArgs>(MessageEvents::EVENT_MESSAGE_CLOSE_LOADING_UI, this,
                                             &UIMessage::OnCloseLoading);
}

void UIMessage::OnMessage(MessageArgs* args) {
    if (!args) return;
    // The scope makes this component the task's owner. The clone is needed because the routine
    // reads the arguments after its wait, when the raiser's object may be gone.
    engine::TaskOwnerScope scope(this);
    ShowRoutine(args->Clone()).Forget();
}

void UIMessage::OnCloseLoading(MessageArgs*) { ++closeLoadingCount_; }

engine::Task<> UIMessage::ShowRoutine(std::shared_ptr<MessageArgs> args) {
    // Taken before the wait: with 2 here, a close during loading makes it 3 and the loading dialog
    // is dropped, while a request made after that close starts from 3 and shows.
    int closesBefore = closeLoadingCount_;
    try {
        std::shared_ptr<const engine::Template> templ = co_await AssetProvider::GetPrefabAsync(args->target);
        if (!templ) {
            engine::Log::Error("no dialog template '{}': the dialog is not shown", args->target);
            co_return;
        }
        if (args->target == MessageManager::kLoadingDialog && closeLoadingCount_ != closesBefore) {
            engine::Log::Info("the loading dialog was closed before it could show");
            co_return;
        }
        engine::GameObject& dialog = engine::Instantiate(*templ, &transform());
        MsgBase* msg = dialog.GetComponent<MsgBase>();
        if (!msg) {
            engine::Log::Error("the dialog template '{}' has no dialog component", args->target);
            engine::Object::Destroy(dialog);
            co_return;
        }
        msg->Init(args.get());
    } catch (const engine::OperationCanceled&) {
        // Cancellation passes on, so it is not logged as a failed dialog.
        throw;
    } catch (const std::exception& ex) {
        engine::Log::Error("the dialog '{}' could not be shown: {}", args->target, ex.what());
    }
}

namespace meta {

UIMessage& AttachUIMessage(engine::Transform& layer) { return layer.gameObject().AddComponent<UIMessage>(); }

}  // namespace meta
