#include "core/events/base_args.h"

// Out of line so the payload hierarchy's type information lives in one object file.
BaseArgs::~BaseArgs() = default;
