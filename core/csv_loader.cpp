#include "core/csv_loader.h"
