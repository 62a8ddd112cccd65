// The tutorial trigger: the battle, the results and the unlock page raise it with a step id at fixed moments;
// the tutorial decides whether that step still has to be shown.
//   TutTriggerArgs args(TutType::Tut2);
//   EventManager::TriggerEvent(TutEvents::EVENT_ON_TUT_TRIGGER, &args);
#pragma once

#include "core/events/ui_args.h"
#include "engine/core/transform.h"

enum class TutType { None = 0, Tut1 = 1, Tut2 = 2, Tut3 = 3, Tut4 = 4, Tut5 = 5, Tut6 = 6, Tut7 = 7, Tut8 = 8, SelectCard = 9, SelectLevel = 10 };

struct TutEvents {
    static constexpr const char* EVENT_ON_TUT_TRIGGER = "EVENT_ON_TUT_TRIGGER";
};

class TutTriggerArgs : public UIArgs {
public:
    TutTriggerArgs() = default;
    explicit TutTriggerArgs(TutType type) : tutType(type) {}
    TutType tutType = TutType::None;
    /// No raiser fills it.
    engine::Ref<engine::Transform> target;
};
