/*
 * Defines the UIArgs destructor out of line, which anchors the class's virtual table here.
 */
#include "core/events/ui_args.h"

UIArgs::~UIArgs() = default;
