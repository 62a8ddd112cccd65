// The detail of one talent over the talent page: its number, what it gives, and its state: the cost with a
// Buy button for the next talent, a bought mark, or a note that the talents before it come first. A tap
// outside the window or on Close hides it.
#pragma once

#include "engine/core/game_object.h"
#include "lobby/talents/talent_events.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class TalentViewInfo : public engine::Component {
public:
    TalentViewInfo() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Transform> transMain;
    engine::Ref<engine::Text> textInfo, textCost, textTitle;
    engine::Ref<engine::GameObject> objConfrim, objDone, objOff;
    engine::Ref<engine::Image> imgCost, imgIcon;
    /// The talent shown.
    int level = -1;

    /// Shows the talent of `args` (nothing without a payload).
    void Init(TalentSlotArgs* args);
    /// Buys the shown talent when it is the next one, then hides the view.
    void OnConfirm();
    /// Hides the view.
    void Close();
};

/// Builds the view into `root` (a full-page child of the talent page, hidden).
void BuildTalentViewInfo(engine::GameObject& root);
