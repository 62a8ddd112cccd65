/*
 * Pairs the members of a unit row with text names and turns the row's joined buff text into shared
 * buff rows. The pairing is built once and handed out by reference, while the buff lookup runs
 * afresh on each call against the table GameData holds at that moment. A row itself keeps only the
 * text, so the buff table has to be filled before the lookup can find anything.
 */
#include "core/data/unit_args.h"

#include "core/data/buff_data.h"
#include "core/data/game_data.h"
#include "core/data/record_schema.h"
#include "core/data/text_parse.h"

const RecordSchema<UnitArgs>& UnitArgs::Schema() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until the program's statics are destroyed. A member takes no part in the schema until it has
    // its own Field line.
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

std::vector<std::shared_ptr<BuffData>> UnitArgs::GetBuffList() const {
    std::vector<std::shared_ptr<BuffData>> result;
    if (buffList.empty()) return result;
    const auto& buffs = GameData::AllBuff();
    // Duplicates are kept: if the pieces are a, b, a and the table holds only a, the result is two
    // pointers to the same row.
    for (std::string_view name : SplitText(buffList, "&")) {
        auto it = buffs.find(std::string(name));
        // The result shares ownership, so a row lives on while the caller holds it, even if the
        // table lets go of it.
        if (it != buffs.end()) result.push_back(it->second);
    }
    return result;
}
