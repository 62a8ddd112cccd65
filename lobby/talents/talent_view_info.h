// The talent page's detail window: what a talent gives, its cost, and a bought mark or a note that the talents
// before it come first. Nothing shows it: the rows themselves carry a talent's text, cost and buy button. A
// tap outside the window or on Close hides it.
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
    engine::Ref<engine::Text> textInfo, textCost;
    engine::Ref<engine::GameObject> objConfrim, objDone, objOff;
    engine::Ref<engine::Image> imgCost;

    /// Does nothing.
    void Init(TalentSlotArgs*) {}
    /// Hides the view.
    void Close();
};

/// Builds the view into `root` (a full-page child of the talent page, hidden).
void BuildTalentViewInfo(engine::GameObject& root);
