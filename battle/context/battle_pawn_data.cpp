/*
 * Compares, hashes and prints pawn records; Equals and Hash read the same five members and the
 * record type, so records that compare equal also hash alike.
 */
#include "battle/context/battle_pawn_data.h"

#include <fmt/format.h>

#include <functional>
#include <typeinfo>

bool BattlePawnData::Equals(const BattlePawnData& other) const {
    if (this == &other) return true;
    // The row and the buff list are shared pointers, so == compares addresses: two fresh records
    // with an empty list of their own are not equal.
    return typeid(*this) == typeid(other) && unitArgs == other.unitArgs && unitName == other.unitName &&
           stage == other.stage && lv == other.lv && buffList == other.buffList;
}

size_t BattlePawnData::Hash() const {
    size_t h = typeid(*this).hash_code();
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<const void*>{}(unitArgs.get()));
    mix(std::hash<std::string>{}(unitName));
    mix(std::hash<int>{}(stage));
    mix(std::hash<int>{}(lv));
    mix(std::hash<const void*>{}(buffList.get()));
    return h;
}

std::string BattlePawnData::ToString() const {
    return fmt::format("BattlePawnData {{ unitArgs = {}, unitName = {}, stage = {}, lv = {}, buffList = {} }}",
                       unitArgs ? unitArgs->unitName : "none", unitName, stage, lv,
                       buffList ? fmt::format("{} buffs", buffList->size()) : "none");
}

bool SamePawnData(const std::shared_ptr<const BattlePawnData>& a, const std::shared_ptr<const BattlePawnData>& b) {
    // One missing record gives false, two give true; past this line both can be dereferenced.
    if (!a || !b) return !a && !b;
    return a->Equals(*b);
}
