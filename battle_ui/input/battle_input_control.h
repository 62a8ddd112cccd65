// Touch input on the battlefield: dragging cards from the hand onto the field.
#pragma once

#include "core/base/singleton.h"
#include "engine/core/transform.h"

class BattleInputControl : public Singleton<BattleInputControl> {
public:
    /// Name of the child object the battle input keeps under its own object.
    static constexpr const char* kChildName = "BattleInput";

    /// The child object under the controller's object.
    engine::Ref<engine::Transform> inputRoot;

    /// Creates the input actions and makes sure the named child exists.
    void Init();
};
