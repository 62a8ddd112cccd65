// The tower page, a home page: the player's unit rows as tower cards in the tower order (an unowned one
// under a lock), the detail of the card tapped, and the selection cells with their mask for the selection
// mode. It redraws from the tower events of the card events (CardEvents::EVENT_TOWERCARD_*).
#pragma once

#include "engine/core/game_object.h"
#include "lobby/cards/card_events.h"
#include "ui/shell/ui_base.h"

class TowerViewInfo;

class UITower : public UIBase {
public:
    UITower() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Transform> containerTowerSelect, containerTower;
    engine::Ref<TowerViewInfo> cardViewInfo;
    engine::Ref<engine::GameObject> mask;

    /// Rebuilds the cards from the list.
    void OpenUnit(CardListArgs* args);
    /// The selection mode: the mask and the selection cells show or hide; a shown cell's button takes taps and
    /// it pulses (TowerSelectViewSlot::OnShow), a hidden one stops (OnHide).
    void OnTowerUpgrade(CardListArgs* args);
    /// Shows the selected card's detail.
    void OnSelectCard(CardSelectArgs* args);
    void OnRefreshInfo(CardSelectArgs* /*args*/) {}
    /// Closes the page and shows the footer.
    void CloseUI() override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// Builds the page's template into `root`.
void BuildUITower(engine::GameObject& root);
