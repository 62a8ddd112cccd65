/*
 * Gives Init an empty body, so calling it has no effect.
 */
#include "ui/vfx_control.h"

void VFXControl::Init() {}
