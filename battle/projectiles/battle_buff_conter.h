// A timed stat buff: placed on an object under a pawn (a skill or buff template carries it), it adds its
// stats to the pawn when it starts and takes them away when its time runs out, then removes its object. A
// lasting one stays as long as the pawn's object.
//   auto& buff = child.AddComponent<BattleBuffConter>();
//   buff.statsList = {PropertyStats::Speed};  buff.valueList = {50};  buff.lastingTime = 5;
#pragma once

#include <vector>

#include "battle/context/battle_pawn_data.h"
#include "core/data/game_enums.h"
#include "engine/core/component.h"

class PawnUnit;

class BattleBuffConter : public engine::Component {
public:
    PawnUnit* pawnUnit = nullptr;
    BattleBuffArgs battleBuff;
    std::vector<PropertyStats> statsList;
    /// One value per stat of statsList (percent points); a stat without a value is left out.
    std::vector<int> valueList;
    bool isLasting = false;
    float lastingTime = 0;

    void AddBuff();
    void RemoveBuff();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool added_ = false;
};
