// What the page manager knows of the developers' debug panel: a component on the panel's template that
// it initialises once after creating the panel in debug mode. The panel itself lives in debug/.
#pragma once

#include "engine/core/component.h"

class UIDebugPanel : public engine::Component {
public:
    /// Sets the panel up and leaves it closed.
    virtual void Init() = 0;
};
