// Touch input on the battlefield. Built so far: the named child object; no input actions or card drag yet.
#pragma once

#include "core/base/singleton.h"
#include "engine/core/transform.h"

class BattleInputControl : public Singleton<BattleInputControl> {
public:
    /// Name of the child object the battle input keeps under its own object.
    static constexpr const char* kChildName = "BattleInput";

    /// The child object under the controller's object.
    engine::Ref<engine::Transform> inputRoot;

    /// Makes sure the named child exists.
    void Init();
};
