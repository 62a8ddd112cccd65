/*
 * Defines the UIArgs destructor outside its header, with the default behaviour.
 */
#include "core/ui_args.h"

UIArgs::~UIArgs() = default;
