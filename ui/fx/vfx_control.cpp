#include "ui/fx/vfx_control.h"

void VFXControl::Init() {}
