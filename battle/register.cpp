#include "battle/register.h"

namespace battle {

void RegisterTemplates() {}

}  // namespace battle
