#include "battle/register.h"

#include "battle/grid/grid_cell_template.h"
#include "battle/grid/grid_system.h"
#include "engine/core/scene.h"

namespace battle {

void RegisterTemplates() {
    engine::Templates::Register(GridSystem::kCellTemplate, BuildGridCell);
}

}  // namespace battle
