#include "competition/register.h"

namespace competition {

void RegisterTemplates() {}

}  // namespace competition
