#include "ui/input/input_control.h"

void InputControl::Init() {
    // TODO(input): create and enable the input actions, track touches, hook the screenshot action.
}
