#include "battle/register.h"

#include "battle/map/map_templates.h"

namespace battle {

void RegisterTemplates() { RegisterMapTemplates(); }

}  // namespace battle
