#include "services/register.h"

namespace services {

void RegisterTemplates() {}

}  // namespace services
