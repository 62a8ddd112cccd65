#include "ui/tutorial/tut_system.h"

// TODO(tutorial): Init (called when first started: subscribes the trigger event and sets isStart), the step
// dispatcher and its building blocks.
