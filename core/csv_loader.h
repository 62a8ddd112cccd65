/*
 * Declares an engine component that adds nothing to its base.
 */
#pragma once

#include "engine/core/component.h"

class CSVLoader : public engine::Component {};
