#include "lobby/end/end_system.h"

void EndSystem::Init() {
    // TODO(results): create the empty listItemObjectArgs once reward item records exist.
}
