// A developer's aid: logs the screen position of every press of the primary pointer.
//   go.AddComponent<ClickDebugger>();
#pragma once

#include "engine/core/component.h"

class ClickDebugger : public engine::Component {
public:
    static constexpr const char* kLogPrefix = "click at ";

protected:
    void Update() override;

private:
    // The start of the last press logged: a press that began and ended within one frame is still seen.
    double lastStart_ = -1;
};
