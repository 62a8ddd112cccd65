// The template of a placement-grid cell: a faint square of one world unit (the grid scales it to the cell)
// with its GridObject.
#pragma once

namespace engine {
class GameObject;
}

void BuildGridCell(engine::GameObject& root);
