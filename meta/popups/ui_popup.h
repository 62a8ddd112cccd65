// The popup layer: makes a popup for every popup request (its template is the popup prefix and the
// request's name; the popup object takes the name) and closes every popup it holds on request. A popup
// whose template is missing is not shown (logged).
//   meta::AttachUIPopup(*UIMain::Instance()->Layer(UIMain::kLayerPopup));   // the scene does this once
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/task/task.h"
#include "meta/popups/popup_events.h"

class UIPopup : public engine::Component {
public:
    void OnPopup(PopupArgs* args);
    /// OnClose on the popup of every child, in child order.
    void OnCloseAll(PopupArgs* args);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> ShowRoutine(std::shared_ptr<PopupArgs> args);
};

namespace meta {
/// Puts the popup layer on `layer`.
UIPopup& AttachUIPopup(engine::Transform& layer);
}  // namespace meta
