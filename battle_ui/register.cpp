#include "battle_ui/register.h"

namespace battle_ui {

void RegisterTemplates() {}

}  // namespace battle_ui
