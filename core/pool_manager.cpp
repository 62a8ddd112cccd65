#include "core/pool_manager.h"

void PoolManager::Init() {
    // TODO(pools): create the empty `poolGroup` map (pool name -> Pool) once pools exist.
}
