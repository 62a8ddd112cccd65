/*
 * Shows the room's two chests one at a time and starts their clips. Show picks the chest, hides
 * the other and points chestOpen at the animator that both callers then play. When no animator is
 * found, OpenChest tells the run itself.
 */
#include "battle/map/map_data.h"

#include "battle/context/battle_run.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

void MapData::Show(bool isCardChest) {
    engine::Transform* shown = isCardChest ? cardChest.get() : itemChest.get();
    engine::Transform* hidden = isCardChest ? itemChest.get() : cardChest.get();
    if (hidden) hidden->gameObject().SetActive(false);
    if (!shown) return;
    // Made active before either caller plays a clip on its animator.
    shown->gameObject().SetActive(true);
    chestOpen = shown->gameObject().GetComponent<engine::Animator>();
}

void MapData::ShowChest(bool isCardChest, bool middle) {
    Show(isCardChest);
    if (engine::Animator* anim = chestOpen.get()) anim->Play(STATE_CHEST_APPEAR, -1, 0);
    // Set on each showing, since an earlier one may have left the chest in the middle.
    if (engine::Transform* shown = isCardChest ? cardChest.get() : itemChest.get())
        shown->SetLocalPosition(middle ? engine::Vec3{0, 0, 0} : oldPosition);
}

void MapData::HideChest() {
    if (auto* c = cardChest.get()) c->gameObject().SetActive(false);
    if (auto* c = itemChest.get()) c->gameObject().SetActive(false);
}

void MapData::OpenChest(bool isCardChest) {
    Show(isCardChest);
    if (engine::Animator* anim = chestOpen.get()) {
        anim->Play(STATE_CHEST_OPEN, -1, 0);
        // The clip's end event reports the opening; falling through would report it twice.
        return;
    }
    // A chest without its clip still hands out what it holds.
    engine::Log::Error("the {} chest has no animator: it opens at once", isCardChest ? "card" : "item");
    if (BattleRun* run = BattleRun::Current()) run->OnOpenChest();
}

void ChestOpenAction::OnComplete() {
    if (BattleRun* run = BattleRun::Current())
        run->OnOpenChest();
    else
        engine::Log::Warning("a chest opened with no battle running");
}
