/*
 * Pairs the configured stats and values into one BattleBuffArgs, puts a copy in the parent pawn's
 * battleBuffList and has the pawn reload its buffs. Update counts a timed buff down and RemoveBuff
 * takes the entry out again; added_ ties the two together, so an entry is taken out at most once.
 */
#include "battle/projectiles/battle_buff_conter.h"

#include <algorithm>

#include "battle/units/pawn_unit.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

void BattleBuffConter::Start() {
    engine::Transform* parent = transform().parent();
    pawnUnit = parent ? parent->gameObject().GetComponent<PawnUnit>() : nullptr;
    battleBuff = BattleBuffArgs();
    if (valueList.size() < statsList.size())
        engine::Log::Error("buff '{}' has {} stats but {} values: the stats without a value are left out",
                           gameObject().name(), statsList.size(), valueList.size());
    // Three stats with two values give the first two pairs; the shorter list sets the count.
    size_t n = std::min(statsList.size(), valueList.size());
    for (size_t i = 0; i < n; ++i) battleBuff.buffArgsStatsList.push_back(BuffArgsStats(statsList[i], valueList[i]));
    battleBuff.isLasting = isLasting;
    battleBuff.lastingTime = lastingTime;
    AddBuff();
}

void BattleBuffConter::AddBuff() {
    if (!pawnUnit) {
        engine::Log::Warning("buff '{}' is not under a pawn", gameObject().name());
        return;
    }
    pawnUnit->battleBuffList.push_back(battleBuff);
    added_ = true;
    pawnUnit->LoadBuffData();
    pawnUnit->LoadBuff();
}

void BattleBuffConter::RemoveBuff() {
    if (pawnUnit && added_) {
        // The first entry equal to this buff: the pawn may carry the same buff more than once.
        auto& list = pawnUnit->battleBuffList;
        // Update counts down the component's own lastingTime, while battleBuff keeps the starting
        // value. A 5 second buff therefore still compares as 5 here, although its countdown has
        // reached zero.
        auto it = std::find_if(list.begin(), list.end(), [this](const BattleBuffArgs& b) {
            return b.isLasting == battleBuff.isLasting && b.lastingTime == battleBuff.lastingTime &&
                   b.buffArgsStatsList == battleBuff.buffArgsStatsList;
        });
        if (it != list.end()) list.erase(it);
        added_ = false;
        pawnUnit->LoadBuffData();
        pawnUnit->LoadBuff();
    }
    engine::Object::Destroy(gameObject());
}

void BattleBuffConter::Update() {
    if (isLasting || !added_) return;
    lastingTime -= engine::Time::deltaTime();
    if (lastingTime <= 0) RemoveBuff();
}

void BattleBuffConter::OnDestroy() { added_ = false; }
