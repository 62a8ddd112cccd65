// Clips everything below it to its own rect (an axis-aligned box on screen): scroll views, list
// windows. Clipping also limits the UI ray test, so hidden parts of a list cannot be clicked.
//   viewport.AddComponent<engine::RectMask>();
#pragma once

#include "engine/core/component.h"

namespace engine {

class RectMask : public Component {
public:
    RectMask() { wantsFrameCalls_ = false; }

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
