// The end scenery of a room's map: the far bank slides away and the winner's grass grows in, tuft by tuft.
// Nothing in the run calls it; MapControl::End plays it.
//   map.GetComponent<MapEnd>()->OnWin();
#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"

class MapEnd : public engine::Component {
public:
    MapEnd() { wantsFrameCalls_ = false; }
    engine::Ref<engine::Transform> bg_top, bg_bottom, cliff, playerGrassRed, enemyGrassBule;

    /// bg_bottom goes behind (sorting order -5) and moves to local y 7 in 1 s; the enemy grass shows its
    /// children one by one, child i after 0.5 + 0.05 i s.
    void OnWin();
    /// The same with bg_top (to local y -7) and the player's grass.
    void OnLose();

protected:
    void OnDestroy() override;

private:
    void Play(engine::Transform* bg, float y, engine::Transform* grass);
};
