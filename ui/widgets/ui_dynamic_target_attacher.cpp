/*
 * Hands its own transform to the DynamicControl under the chosen kind. The control has to exist
 * before Start runs; otherwise only a warning is logged.
 */
#include "ui/widgets/ui_dynamic_target_attacher.h"

#include "engine/core/log.h"

void UIDynamicTargetAttacher::Start() {
    if (DynamicControl* control = DynamicControl::Instance())
        control->AddUIDynamicTarget(targetType, &transform());
    else
        engine::Log::Warning("'{}' is a fly target but there is no DynamicControl", name());
}
