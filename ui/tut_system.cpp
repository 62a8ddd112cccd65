#include "ui/tut_system.h"
