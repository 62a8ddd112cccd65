/*
 * Connects the battle's screen events to the card bar. Start subscribes three handlers and
 * OnDestroy removes them; each handler reaches the bar through a reference and does nothing when
 * it is empty. Adding cards takes time, so that handler starts a coroutine and returns at once.
 * BuildUIBattleMain creates the children and fills the references.
 */
#include "battle_ui/screen/ui_battle_main.h"

#include "battle_ui/cards/ui_battle_select.h"
#include "battle_ui/screen/ui_battle_input_tag.h"
#include "core/events/event_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/owner_scope.h"
#include "engine/core/rect_transform.h"
#include "ui/common/ui_build.h"

void UIBattleMain::Start() {
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_SELECTBUFF_UI, this,
                                               &UIBattleMain::OnSelectBuff);
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_CARD_REFRESH, this,
                                               &UIBattleMain::OnCardRefresh);
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_CARDADD_UI, this, &UIBattleMain::OnCardAdd);
}

void UIBattleMain::OnDestroy() {
    // Mirrors Start: the same event, object and method for each entry. A listener added there
    // needs its counterpart here, or the event would still point at a destroyed page.
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_SELECTBUFF_UI, this,
                                              &UIBattleMain::OnSelectBuff);
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_CARD_REFRESH, this,
                                              &UIBattleMain::OnCardRefresh);
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_CARDADD_UI, this, &UIBattleMain::OnCardAdd);
}

void UIBattleMain::OnSelectBuff(BattleUIArgs*) {
    UIBattleSelect* bar = uiBattleSelect.get();
    if (!bar) return;
    bar->Show();
    bar->RefreshList(kSelectLayoutSeconds);
}

void UIBattleMain::OnCardRefresh(BattleUIArgs* args) {
    // An event without arguments reaches the bar as a null hand.
    if (UIBattleSelect* bar = uiBattleSelect.get()) bar->Refresh(args ? args->cardList : nullptr);
}

void UIBattleMain::OnCardAdd(BattleUIArgs* args) {
    // Opened before the routine is called, so that the task starts with this page as its owner.
    engine::TaskOwnerScope scope(this);
    CardAddRoutine(args ? args->chestPos : engine::Vec3{}, args ? args->cardList : nullptr).Forget();
}

// Both parameters are taken by value: the routine outlives the handler's call, so it must not
// depend on the event's arguments.
engine::Task<> UIBattleMain::CardAddRoutine(engine::Vec3 chestPos, std::shared_ptr<const CardHand> cardList) {
    UIBattleSelect* bar = uiBattleSelect.get();
    if (!bar) co_return;
    bar->Show();
    co_await bar->AddCardToSelectAtWorldPosition(chestPos, std::move(cardList));
    co_await engine::DelayMs(kRefreshInfoDelayMs);
    // The bar can be destroyed during either wait, so the reference is read again instead of
    // reusing the earlier pointer.
    if (UIBattleSelect* still = uiBattleSelect.get()) still->RefreshCardRefreshInfo();
}

void BuildUIBattleMain(engine::GameObject& root) {
    ui::Stretch(root);
    auto& page = root.AddComponent<UIBattleMain>();

    // The boundary marker: its top edge divides the hand from the field.
    auto& tag = engine::GameObject::CreateUI("UIBattleInputTag", &root.transform());
    ui::Place(tag, {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, UIBattleSelect::kHandHeight}, /*stretchX=*/true);
    page.inputTag = &tag.AddComponent<UIBattleInputTag>();

    auto& bar = engine::GameObject::CreateUI("UIBattleSelect", &root.transform());
    // The bar's builder runs first, since GetComponent looks for the component on the finished
    // object.
    BuildUIBattleSelect(bar);
    page.uiBattleSelect = bar.GetComponent<UIBattleSelect>();
}
