// The schemas of the table records, in one file: each file that includes the schema machinery costs some
// seconds of compile time, so the records share one (their other member functions live in their own files).
#include "core/data/table_records.h"

#include "core/data/record_schema.h"

// Static, so a reader can get the schema without having a record. Each pair ties a name used in
// the data to a member pointer. The compiler checks that the member exists but not the text:
// renaming a member breaks the build here, while a mistyped name still builds and no longer agrees
// with the data. A member left out of the chain is unknown to the schema.
const RecordSchema<ItemData>& ItemData::Schema() {
    // Built on the first call and kept; the language runs this initialisation once even when
    // several threads call together. `auto` drops any reference, so `s` is an object of its own
    // and does not refer to the temporary that starts the chain, which is gone at the end of the
    // statement. The other schemas here follow the same pattern.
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
    // The reference stays valid until statics are destroyed at exit, so callers may keep it
    // without owning anything.
    return s;
}

// A chest's `rewardArgs` is one text even when it lists several rewards: in
// item_coin:100~200|item_gem:5~10 the bar parts two rewards and the tilde parts the two ends of a
// count range. The schema only binds the field; the text is not taken apart here.
const RecordSchema<ChestData>& ChestData::Schema() {
    static const auto s = RecordSchema<ChestData>()
                              .Field("chestName", &ChestData::chestName)
                              .Field("displayName", &ChestData::displayName)
                              .Field("listRewardRandom", &ChestData::listRewardRandom)
                              .Field("rewardArgs", &ChestData::rewardArgs);
    return s;
}

// `shopType`, `adType` and `costType` need the exact value name: Item sets ShopType::Item, while
// Item with a blank after it fails to parse and leaves the field as it was. `costNum`, `limit` and
// `chapter` are plain integers, so 1,000 or 1e3 fails, as does an empty cell, and a fresh row
// keeps its 0.
const RecordSchema<ShopData>& ShopData::Schema() {
    // `listReward` is an optional list, a type with no cell converter, so a table header should
    // not name it: that only logs an error for each row. Unset also differs from the list with one
    // empty piece that SetReward makes of an empty text.
    static const auto s = RecordSchema<ShopData>()
                              .Field("shopName", &ShopData::shopName)
                              .Field("displayName", &ShopData::displayName)
                              .Field("shopType", &ShopData::shopType)
                              .Field("adType", &ShopData::adType)
                              .Field("costType", &ShopData::costType)
                              .Field("costNum", &ShopData::costNum)
                              .Field("limit", &ShopData::limit)
                              .Field("chestName", &ShopData::chestName)
                              .Field("listReward", &ShopData::listReward)
                              .Field("productID", &ShopData::productID)
                              .Field("chapter", &ShopData::chapter);
    return s;
}

// `productID` is also a name in the shop schema. The two schemas are separate objects of separate
// types, so the equal names do not collide, and a change here leaves the other as it was.
const RecordSchema<IAPData>& IAPData::Schema() {
    static const auto s = RecordSchema<IAPData>()
                              .Field("productID", &IAPData::productID)
                              .Field("priceTag", &IAPData::priceTag)
                              .Field("priceUSD", &IAPData::priceUSD);
    return s;
}

// `clipName` is the single bound member; any other member of an audio record gets no value through
// this schema.
const RecordSchema<AudioData>& AudioData::Schema() {
    static const auto s = RecordSchema<AudioData>().Field("clipName", &AudioData::clipName);
    return s;
}

// The cell converter follows the member's type, so changing the type of a member such as `life`
// also changes which cells are accepted: 0.5 fails as an int and parses as a float.
const RecordSchema<VFXData>& VFXData::Schema() {
    static const auto s = RecordSchema<VFXData>()
                              .Field("vfxName", &VFXData::vfxName)
                              .Field("type", &VFXData::type)
                              .Field("life", &VFXData::life)
                              .Field("isLoop", &VFXData::isLoop);
    return s;
}

// The names repeat the members letter for letter, underscores included, as in `vfx_fire` beside
// `unitName`. A new unit value needs a line here as well as a member: without the line everything
// still builds, but the schema cannot fill the member.
const RecordSchema<UnitArgs>& UnitArgs::Schema() {
    static const auto s = RecordSchema<UnitArgs>()
                              .Field("index", &UnitArgs::index)
                              .Field("unitName", &UnitArgs::unitName)
                              .Field("unitDisplayName", &UnitArgs::unitDisplayName)
                              .Field("unitDesc", &UnitArgs::unitDesc)
                              .Field("rarity", &UnitArgs::rarity)
                              .Field("unitType", &UnitArgs::unitType)
                              .Field("race", &UnitArgs::race)
                              .Field("pawnType", &UnitArgs::pawnType)
                              .Field("buffList", &UnitArgs::buffList)
                              .Field("costUnlock", &UnitArgs::costUnlock)
                              .Field("maxLevel", &UnitArgs::maxLevel)
                              .Field("isRange", &UnitArgs::isRange)
                              .Field("isGroup", &UnitArgs::isGroup)
                              .Field("groupRange", &UnitArgs::groupRange)
                              .Field("isBeRepel", &UnitArgs::isBeRepel)
                              .Field("maxHealth", &UnitArgs::maxHealth)
                              .Field("attack", &UnitArgs::attack)
                              .Field("baseMoveSpeed", &UnitArgs::baseMoveSpeed)
                              .Field("attackSpeed", &UnitArgs::attackSpeed)
                              .Field("range", &UnitArgs::range)
                              .Field("baseNum", &UnitArgs::baseNum)
                              .Field("costUpgrade", &UnitArgs::costUpgrade)
                              .Field("unlockLevel", &UnitArgs::unlockLevel)
                              .Field("vfx_fire", &UnitArgs::vfx_fire)
                              .Field("vfx_beHit", &UnitArgs::vfx_beHit)
                              .Field("vfx_die", &UnitArgs::vfx_die)
                              .Field("vfx_blood", &UnitArgs::vfx_blood)
                              .Field("sfx_fire", &UnitArgs::sfx_fire)
                              .Field("sfx_beHit", &UnitArgs::sfx_beHit)
                              .Field("sfx_die", &UnitArgs::sfx_die);
    return s;
}

// Several names differ only in their ending, such as `buffTarget`, `buffTargetList` and
// `buffTargetGrid`. Swapping two pointers to members of the same type would still compile and send
// each value to the wrong member.
const RecordSchema<BuffData>& BuffData::Schema() {
    static const auto s = RecordSchema<BuffData>()
                              .Field("buffName", &BuffData::buffName)
                              .Field("buffDisplayName", &BuffData::buffDisplayName)
                              .Field("buffTarget", &BuffData::buffTarget)
                              .Field("buffInfo", &BuffData::buffInfo)
                              .Field("buffTargetList", &BuffData::buffTargetList)
                              .Field("buffTargetGrid", &BuffData::buffTargetGrid)
                              .Field("buffEffectType", &BuffData::buffEffectType)
                              .Field("buffArgsStatsList", &BuffData::buffArgsStatsList)
                              .Field("unitSkillType", &BuffData::unitSkillType)
                              .Field("unitSkillName", &BuffData::unitSkillName)
                              .Field("buffInfoIcon", &BuffData::buffInfoIcon);
    return s;
}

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

// `vfxbomb` is all lower case, unlike its neighbours; a new spelling of the text has to be made in
// the data too.
const RecordSchema<BulletData>& BulletData::Schema() {
    static const auto s = RecordSchema<BulletData>()
                              .Field("bulletName", &BulletData::bulletName)
                              .Field("bulletType", &BulletData::bulletType)
                              .Field("bulletImpactType", &BulletData::bulletImpactType)
                              .Field("radius", &BulletData::radius)
                              .Field("speed", &BulletData::speed)
                              .Field("vfxbomb", &BulletData::vfxbomb)
                              .Field("isPenetrate", &BulletData::isPenetrate)
                              .Field("penetrateCount", &BulletData::penetrateCount);
    return s;
}
