#include "ui/tutorial/tut_system.h"
