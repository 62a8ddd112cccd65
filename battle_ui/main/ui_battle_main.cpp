#include "battle_ui/main/ui_battle_main.h"

#include <string>

#include "battle/context/battle_context.h"
#include "battle/run/battle_ui_events.h"
#include "battle/weather/ui_weather.h"
#include "battle_ui/cards/ui_battle_select.h"
#include "battle_ui/main/ui_battle_input_tag.h"
#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/ui_build.h"
#include "ui/fx/ui_vfx.h"
#include "ui/widgets/ui_dynamic_target_attacher.h"

void UIBattleMain::Awake() {
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_READY_UI, this, &UIBattleMain::OnReady);
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_GOHOME_UI, this, &UIBattleMain::OnEnd);
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_SELECTBUFF_UI, this,
                                               &UIBattleMain::OnSelectBuff);
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_CARD_REFRESH, this,
                                               &UIBattleMain::OnCardRefresh);
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_CARDADD_UI, this, &UIBattleMain::OnCardAdd);
    engine::Ref<UIBattleMain> self = this;
    coinSubscription_ = BattleContext::OnBattleCoinChanged.Subscribe([self](int coins) {
        if (UIBattleMain* page = self.get()) page->RefreshCoin(coins);
    });
    RefreshCoin(BattleContext::battleCoin);
}

void UIBattleMain::OnDestroy() {
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_READY_UI, this, &UIBattleMain::OnReady);
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_GOHOME_UI, this, &UIBattleMain::OnEnd);
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_SELECTBUFF_UI, this,
                                              &UIBattleMain::OnSelectBuff);
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_CARD_REFRESH, this,
                                              &UIBattleMain::OnCardRefresh);
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_CARDADD_UI, this, &UIBattleMain::OnCardAdd);
    if (coinSubscription_ >= 0) BattleContext::OnBattleCoinChanged.Unsubscribe(coinSubscription_);
}

void UIBattleMain::OnReady(BattleUIArgs*) {
    BattleRoomType room = BattleContext::RoomType();
    if (room != BattleRoomType::Monster && room != BattleRoomType::Boss) return;
    if (UIWeather* banner = uiWeather.get()) banner->Init(BattleContext::weatherType);
}

void UIBattleMain::OnEnd(BattleUIArgs*) {
    if (Game* game = Game::Instance())
        game->OnChangeState(GameStates::Home);
    else
        engine::Log::Warning("no game: the battle screen cannot go home");
}

void UIBattleMain::RefreshCoin(int coins) {
    if (engine::Text* text = textCoin.get()) text->SetText(std::to_string(coins));
}

void UIBattleMain::OnSelectBuff(BattleUIArgs*) {
    UIBattleSelect* bar = uiBattleSelect.get();
    if (!bar) return;
    bar->Show();
    bar->RefreshList(kSelectLayoutSeconds);
}

void UIBattleMain::OnCardRefresh(BattleUIArgs* args) {
    if (UIBattleSelect* bar = uiBattleSelect.get()) bar->Refresh(args ? args->cardList : nullptr);
}

void UIBattleMain::OnCardAdd(BattleUIArgs* args) {
    engine::TaskOwnerScope scope(this);
    CardAddRoutine(args ? args->chestPos : engine::Vec3{}, args ? args->cardList : nullptr).Forget();
}

engine::Task<> UIBattleMain::CardAddRoutine(engine::Vec3 chestPos, std::shared_ptr<const CardHand> cardList) {
    UIBattleSelect* bar = uiBattleSelect.get();
    if (!bar) co_return;
    bar->Show();
    co_await bar->AddCardToSelectAtWorldPosition(chestPos, std::move(cardList));
    co_await engine::DelayMs(kRefreshInfoDelayMs);
    if (UIBattleSelect* still = uiBattleSelect.get()) still->RefreshCardRefreshInfo();
}

void BuildUIBattleMain(engine::GameObject& root) {
    ui::Stretch(root);
    // The boundary marker: its top edge divides the hand from the field. The card bar over it.
    auto& tag = engine::GameObject::CreateUI("UIBattleInputTag", &root.transform());
    ui::Place(tag, {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, UIBattleSelect::kHandHeight}, /*stretchX=*/true);
    auto& marker = tag.AddComponent<UIBattleInputTag>();
    auto& bar = engine::GameObject::CreateUI("UIBattleSelect", &root.transform());
    BuildUIBattleSelect(bar);
    engine::GameObject& coins = ui::Child(root, "BattleCoin");
    ui::Place(coins, {1, 1}, {1, 1}, {-36, -48}, {300, 110});
    ui::Panel(coins, "", engine::Color::FromBytes(12, 16, 28, 200));
    engine::Image& icon = ui::Icon(coins, "IconCoin", "", {-92, 0}, {84, 84});
    icon.SetSprite(UIVFX::CoinSprite());
    icon.gameObject().AddComponent<UIDynamicTargetAttacher>().targetType = DynamicTargetType::BattleCoin;
    engine::Text& text =
        ui::Label(coins, "TextCoin", "0", 56, engine::TextAnchor::MiddleRight, engine::Color::FromBytes(255, 226, 120));
    ui::Place(text.gameObject(), {1, 0.5f}, {1, 0.5f}, {-24, 0}, {170, 90});
    engine::GameObject& weather = ui::Child(root, "UIWeather");
    BuildUIWeather(weather);
    auto& page = root.AddComponent<UIBattleMain>();
    page.textCoin = &text;
    page.uiWeather = weather.GetComponent<UIWeather>();
    page.inputTag = &marker;
    page.uiBattleSelect = bar.GetComponent<UIBattleSelect>();
    page.RefreshCoin(BattleContext::battleCoin);
}
