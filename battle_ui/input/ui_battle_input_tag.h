// The marker of the battle screen whose top edge is the boundary between the hand of cards and the
// battlefield: a card dragged above it becomes the skill indicator. One lives on the battle page; the drag
// input finds the latest one that woke up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

class UIBattleInputTag : public engine::Component {
public:
    UIBattleInputTag() { wantsFrameCalls_ = false; }
    /// The marker in the scene, or null.
    static UIBattleInputTag* Current() { return current_.get(); }
    /// Forgets the marker (an engine reset).
    static void ClearCurrent() { current_.reset(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<UIBattleInputTag> current_;
};
