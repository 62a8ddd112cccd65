#include "battle/map/map_control.h"

void MapControl::Init() {
    // TODO(room map): the four child roots and InitGridSystem.
}
