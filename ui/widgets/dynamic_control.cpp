#include "ui/widgets/dynamic_control.h"

void DynamicControl::Init() {
    // TODO(fly targets): create the empty `uiTargetDict` once the target types exist.
}
