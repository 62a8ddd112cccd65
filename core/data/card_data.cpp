#include "core/data/card_data.h"

#include "core/data/record_schema.h"

const RecordSchema<CardData>& CardData::Schema() {
    static const auto s = RecordSchema<CardData>()
                              .Field("cardName", &CardData::cardName)
                              .Field("description", &CardData::description)
                              .Field("rarity", &CardData::rarity)
                              .Field("cardType", &CardData::cardType)
                              .Field("unitName", &CardData::unitName)
                              .Field("num", &CardData::num)
                              .Field("sign", &CardData::sign)
                              .Field("effectRadius", &CardData::effectRadius)
                              .Field("indicatorSprite", &CardData::indicatorSprite)
                              .Field("buffList", &CardData::buffList);
    return s;
}
