/*
 * Brings the numbers of a loaded save into their allowed ranges, editing the save in place. Apply
 * walks the sections one after another and skips those that are null, while a single Fixes object
 * does the clamping, logs old and new values and keeps the running count that Apply returns. Unit
 * names missing from the unit table are only reported, so they stay in the save.
 */
#include "core/save/save_ranges.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/game_data.h"
#include "core/save/formation_grid.h"
#include "core/save/user_save_data.h"
#include "engine/core/log.h"

// Selections are cut to kMaxSelected, so the build stops if the grid's size changes and this limit
// does not follow.
static_assert(SaveRanges::kMaxSelected == kFormationRows * kFormationColumns);

namespace {

/// Counts and logs the changes of one save read.
class Fixes {
public:
    /// `value` at least `lowest`.
    void AtLeast(std::string_view what, int& value, int lowest) {
        if (value >= lowest) return;
        engine::Log::Warning("save: {} was {}, now {}", what, value, lowest);
        value = lowest;
        ++count_;
    }
    void Within(std::string_view what, int& value, int lowest, int highest) {
        if (value >= lowest && value <= highest) return;
        int clamped = std::clamp(value, lowest, highest);
        engine::Log::Warning("save: {} was {}, now {}", what, value, clamped);
        value = clamped;
        ++count_;
    }
    void Within(std::string_view what, float& value, float lowest, float highest) {
        if (value >= lowest && value <= highest) return;  // false for NaN too
        // NaN has to be caught first: its comparisons are all false, so std::clamp would hand it
        // back unchanged. For a range of 0 to 1, NaN and -0.2 become 0 and 1.4 becomes 1.
        float clamped = std::isnan(value) ? lowest : std::clamp(value, lowest, highest);
        engine::Log::Warning("save: {} was {}, now {}", what, value, clamped);
        value = clamped;
        ++count_;
    }
    // Keeps the front of the list in its order: of 14 names the first 12 stay. The cut counts as
    // one change however many names it drops.
    void Selection(std::string_view what, std::vector<std::string>* list) {
        if (!list || list->size() <= static_cast<size_t>(SaveRanges::kMaxSelected)) return;
        engine::Log::Warning("save: {} held {} units, more than the {} cells of the formation; the first {} are kept",
                             what, list->size(), SaveRanges::kMaxSelected, SaveRanges::kMaxSelected);
        list->resize(SaveRanges::kMaxSelected);
        ++count_;
    }
    template <class Map>
    void NoNegativeCounts(std::string_view what, Map* counts) {
        if (!counts) return;
        for (auto it = counts->begin(); it != counts->end(); ++it)
            if (it->second < 0) {
                engine::Log::Warning("save: {} '{}' was {}, now 0", what, it->first, it->second);
                // Only the value is replaced, so the key stays and the loop's iterator remains
                // valid.
                it.value() = 0;
                ++count_;
            }
    }
    int count() const { return count_; }

private:
    int count_ = 0;
};

// Changes nothing and adds nothing to the count; a null list is accepted.
void UnknownUnits(std::string_view what, const std::vector<std::string>* list) {
    if (!list) return;
    for (const std::string& name : *list)
        if (GameData::AllUnit().find(name) == GameData::AllUnit().end())
            engine::Log::Warning("save: {} names '{}', which the unit table does not know: kept, left out of play",
                                 what, name);
}

}  // namespace

int SaveRanges::Apply(UserSaveData& save) {
    Fixes fix;
    if (UserProgress* p = save.userProgress.get()) {
        fix.AtLeast("the level", p->level, 1);
        // The pairs hold pointers to the fields, so AtLeast writes the corrected value straight
        // into the save.
        for (auto [what, value] : {std::pair{"the chapter", &p->chapter}, std::pair{"the wave", &p->wave},
                                   std::pair{"the battle count", &p->battle}, std::pair{"the win count", &p->win},
                                   std::pair{"the big card's win count", &p->count}})
            fix.AtLeast(what, *value, 0);
        fix.Within("the win rate", p->winRate, 0.0f, 1.0f);
        fix.NoNegativeCounts("the dungeon level of", p->dungeonLevelDict.get());
        fix.NoNegativeCounts("the unclaimed reward", p->unclaimedReward.get());
        // The first game is the tutorial battle; a player past level 1 has played it, whatever the flag says,
        // and would otherwise be sent into it at every start.
        if (p->isFirstGame && p->level > 1) {
            engine::Log::Warning("save: a first game at level {}; the tutorial battle is not played again",
                                 p->level);
            p->isFirstGame = false;
        }
    }
    // The section may exist without its dictionary; NoNegativeCounts returns at once on null.
    if (UserItemData* items = save.userItem.get()) fix.NoNegativeCounts("the count of item", items->userItemDict.get());
    if (UserStats* s = save.userStats.get())
        for (auto [what, value] :
             {std::pair{"the play time", &s->totalPlayTime}, std::pair{"the battle total", &s->battleCount},
              std::pair{"the merge total", &s->mergeCount}, std::pair{"the waves passed", &s->wavePassed},
              std::pair{"the coins earned", &s->coinEarned}, std::pair{"the enemy kills", &s->enemyKill},
              std::pair{"the boss kills", &s->bossKill}, std::pair{"the weekly enemy kills", &s->enemyKillWeekly},
              std::pair{"the weekly boss kills", &s->bossKillWeekly}})
            fix.AtLeast(what, *value, 0);
    if (UserAnalyticsData* a = save.userAnalytics.get()) {
        for (auto [what, value] :
             {std::pair{"the login count", &a->loginCount}, std::pair{"the daily login count", &a->loginCountDaily},
              std::pair{"the purchase count", &a->iapCount}, std::pair{"the rewarded ad count", &a->rewardAdCount},
              std::pair{"the daily rewarded ad count", &a->rewardAdCountDaily}})
            fix.AtLeast(what, *value, 0);
        // The upper limit also turns an infinite value into a finite one, and NaN becomes 0.
        fix.Within("the purchase value", a->iapValue, 0.0f, 1e9f);
    }
    if (UserUnitData* units = save.userUnit.get()) {
        fix.Selection("the unit selection", units->selectList.get());
        // Runs after the cut, so names already dropped from the list are not reported.
        UnknownUnits("the unit selection", units->selectList.get());
        if (units->unitDict)
            for (auto& [name, unit] : *units->unitDict) {
                // A name may be present with no unit behind it; such an entry is left as it is.
                if (!unit) continue;
                fix.AtLeast("the level of unit '" + name + "'", unit->level, 1);
                // Stages start at 1, like levels, whereas experience may be 0.
                fix.Within("the stage of unit '" + name + "'", unit->stage, 1, kMaxStage);
                fix.AtLeast("the experience of unit '" + name + "'", unit->exp, 0);
            }
    }
    if (UserArray* array = save.userArray.get()) fix.Selection("the formation's selection", array->selectList.get());
    if (UserUpgrade* up = save.userUpgrade.get()) {
        fix.AtLeast("the attack upgrade", up->atkLevel, 0);
        fix.AtLeast("the health upgrade", up->hpLevel, 0);
    }
    if (UserTalentData* t = save.userTalent.get()) fix.AtLeast("the talent level", t->talentLevel, 0);
    if (fix.count() > 0) engine::Log::Warning("save: {} values were out of range and were brought into it", fix.count());
    return fix.count();
}
