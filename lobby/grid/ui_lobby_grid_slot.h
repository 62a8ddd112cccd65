// One cell of the lobby's formation grid: its place (x 0..3 left to right, y 0..2 top to bottom, index
// y * 4 + x), the card standing on it, its lock, its effects and the summary of the buffs that reach it.
// Every placement writes the cell's entry of the save's formation and saves; ClearCardData and ClearReplace
// leave the save to the placement that follows.
#pragma once

#include <memory>
#include <vector>

#include "core/data/buff_data.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "meta/time/coroutine_timer.h"

namespace engine {
class Text;
}
class UILobbyCardSlot;

class UILobbyGridSlot : public engine::Component {
public:
    /// How long the place effect stays, in real time.
    static constexpr float kPlaceVfxSeconds = 1;

    UILobbyGridSlot() { wantsFrameCalls_ = false; }

    int x = 0;
    int y = 0;
    int index = 0;
    /// The card standing on the cell, or none.
    engine::Ref<UILobbyCardSlot> cardObject;
    engine::Ref<engine::GameObject> vfxMove;
    engine::Ref<engine::GameObject> vfxPlace;
    engine::Ref<engine::GameObject> vfxSelect;
    bool isLocked = false;
    engine::Ref<engine::GameObject> lockIcon;
    /// The buffs reaching the cell, summed by stat ("ATK+15 HP+10").
    engine::Ref<engine::Text> buffText;
    /// The "tap to add" mark of an open empty cell.
    engine::Ref<engine::GameObject> emptyHint;

    /// A live card stands on the cell.
    bool hasCard() const;
    /// Takes its place from `index` and reads its lock from the save (once).
    void Init(int index);
    /// The card now stands here: the save's cell names it and is written (unless `save` is false, as in a
    /// rebuild that writes back what the save already holds); with `isRefresh` the buffs are recomputed.
    void InitCard(UILobbyCardSlot* card, bool isRefresh, bool save = true);
    /// Binds `card` to the cell, moves it here, names it in the save's cell and saves; with `isRefresh`
    /// the buffs are recomputed.
    void PlaceCard(UILobbyCardSlot* card, bool isRefresh);
    /// Empties the save's cell and unbinds the card standing here; no save.
    void ClearCardData();
    /// Empties the save's cell and destroys the card standing here; no save.
    void ClearReplace();
    /// Takes the card off the grid: the cell is emptied, the card destroyed, the save written, the buffs
    /// recomputed.
    void RemoveCardEditMode();
    /// A tap: the card's detail, or the unit selector on an empty cell; nothing on a locked cell.
    void OnClick();
    void OnOpenCardInfo();
    /// The unit selector for this cell.
    void OpenCardEditMode();
    void ClearCard();
    void Select();
    void Unselect();
    void VfxMove();
    void CloseVfxMove();
    /// Restarts the place effect, hidden again after kPlaceVfxSeconds of real time.
    void VfxPlace();
    /// Shows the summary of `buffs` (the buffs reaching the cell) and the empty-cell mark.
    void RefreshBuffs(const std::vector<std::shared_ptr<BuffData>>& buffs);

protected:
    /// A hidden cell's timers stop: its place effect goes with them.
    void OnDisable() override;

private:
    CoroutineTimer::Handle placeTimer_;
};

/// Builds a cell view into `root` (the cell template).
void BuildUILobbyGridSlot(engine::GameObject& root);
