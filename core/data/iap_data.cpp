/*
 * Builds, once on first use, the field list that lets generic code fill and write a purchase row.
 */
#include "core/data/iap_data.h"

#include "core/data/record_schema.h"

const RecordSchema<IAPData>& IAPData::Schema() {
    static const auto s = RecordSchema<IAPData>()
                              .Field("productID", &IAPData::productID)
                              .Field("priceTag", &IAPData::priceTag)
                              .Field("priceUSD", &IAPData::priceUSD);
    return s;
}
