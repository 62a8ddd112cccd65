// The highlight of a pawn inside an aimed card's area. Only the switch for now: the pawn keeps the flag
// and its sprites glow faintly while it is set.
#pragma once

#include "engine/core/component.h"

class OutlineEffect : public engine::Component {
public:
    OutlineEffect() { wantsFrameCalls_ = false; }
    bool isHighlight = false;
    void SetHighlight(bool highlight);

protected:
    void OnDisable() override { SetHighlight(false); }
};
