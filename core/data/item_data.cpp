/*
 * Describes the item row's fields once for the generic record code.
 */
#include "core/data/item_data.h"

#include "core/data/record_schema.h"

const RecordSchema<ItemData>& ItemData::Schema() {
    // ReadRecord matches these names exactly and skips unknown keys, so renaming one silently
    // leaves its member at the default for data using the old name.
    static const auto s = RecordSchema<ItemData>()
                              .Field("itemName", &ItemData::itemName)
                              .Field("displayName", &ItemData::displayName)
                              .Field("rarity", &ItemData::rarity)
                              .Field("isHide", &ItemData::isHide)
                              .Field("textFlavor", &ItemData::textFlavor)
                              .Field("textSource", &ItemData::textSource)
                              .Field("itemType", &ItemData::itemType)
                              .Field("sfxDrop", &ItemData::sfxDrop)
                              .Field("sfxCollect", &ItemData::sfxCollect);
    return s;
}
