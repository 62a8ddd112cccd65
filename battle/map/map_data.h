// The room's scenery as far as the game rules reach it: the two chests and the anchor of a special room's
// character. Opening a chest ends, after its opening, in BattleSystem::OnOpenChest.
#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"

class MapData : public engine::Component {
public:
    /// How long a chest takes to open (game time).
    static constexpr float kOpenSeconds = 0.6f;

    engine::Ref<engine::Transform> npc, cardChest, itemChest;

    /// Shows one chest (the other hidden).
    void ShowChest(bool isCardChest, bool middle);
    void HideChest();
    /// Shows that chest and plays its opening; its end calls BattleSystem::OnOpenChest once.
    void OpenChest(bool isCardChest);
    bool IsOpening() const { return opening_ > 0; }

protected:
    void Update() override;

private:
    float opening_ = 0;
};
