/*
 * Binds the grid cell and terrain piece builders to their template addresses, passing them as
 * functions without calling them, then has weather and map register their own templates.
 */
#include "battle/register.h"

#include "battle/grid/grid_cell_template.h"
#include "battle/grid/grid_system.h"
#include "battle/map/map_templates.h"
#include "battle/terrain/terrain_control.h"
#include "battle/weather/weather_effects.h"
#include "engine/core/scene.h"

namespace battle {

void RegisterTemplates() {
    engine::Templates::Register(GridSystem::kCellTemplate, BuildGridCell);
    engine::Templates::Register(TerrainView::kPieceTemplate, BuildTerrainPiece);
    RegisterWeatherEffects();
    RegisterMapTemplates();
}

}  // namespace battle
