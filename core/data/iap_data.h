// One row of the in-app purchase table.
#pragma once

#include <string>

#include "core/data/game_enums.h"
#include "core/data/record_schema_fwd.h"

struct IAPData {
    std::string productID;
    PriceTag priceTag = PriceTag::US_0_99;
    float priceUSD = 0;

    static const RecordSchema<IAPData>& Schema();
};
