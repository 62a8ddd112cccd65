#include "lobby/register.h"

namespace lobby {

void RegisterTemplates() {}

}  // namespace lobby
