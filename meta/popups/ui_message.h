// The message layer: makes a dialog for every dialog request, from the template the request names, as its
// own child (so later dialogs draw over earlier ones). A request whose template is missing shows nothing
// and is logged. A loading dialog whose template is still loading when every loading dialog is asked to
// close is not shown at all, so a quick answer never leaves the player under a loading dialog.
//   meta::AttachUIMessage(*UIMain::Instance()->Layer(UIMain::kLayerMessage));   // the scene does this once
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/task/task.h"
#include "meta/popups/message_events.h"

class UIMessage : public engine::Component {
public:
    /// An object no operation uses.
    engine::Ref<engine::GameObject> panel;

    void OnMessage(MessageArgs* args);
    void OnCloseLoading(MessageArgs* args);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> ShowRoutine(std::shared_ptr<MessageArgs> args);
    /// Bumped by every close-loading request.
    int closeLoadingCount_ = 0;
};

namespace meta {
/// Puts the message layer on `layer`.
UIMessage& AttachUIMessage(engine::Transform& layer);
}  // namespace meta
