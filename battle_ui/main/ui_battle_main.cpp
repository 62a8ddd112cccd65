#include "battle_ui/main/ui_battle_main.h"

#include <string>

#include "battle/context/battle_context.h"
#include "battle/run/battle_ui_events.h"
#include "battle/weather/ui_weather.h"
#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/ui_build.h"
#include "ui/fx/ui_vfx.h"
#include "ui/widgets/ui_dynamic_target_attacher.h"

void UIBattleMain::Awake() {
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_READY_UI, this, &UIBattleMain::OnReady);
    EventManager::StartListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_GOHOME_UI, this, &UIBattleMain::OnEnd);
    engine::Ref<UIBattleMain> self = this;
    coinSubscription_ = BattleContext::OnBattleCoinChanged.Subscribe([self](int coins) {
        if (UIBattleMain* page = self.get()) page->RefreshCoin(coins);
    });
    RefreshCoin(BattleContext::battleCoin);
}

void UIBattleMain::OnDestroy() {
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_READY_UI, this, &UIBattleMain::OnReady);
    EventManager::StopListening<BattleUIArgs>(BattleUIEvents::EVENT_BATTLE_GOHOME_UI, this, &UIBattleMain::OnEnd);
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

void BuildUIBattleMain(engine::GameObject& root) {
    ui::Stretch(root);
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
    page.RefreshCoin(BattleContext::battleCoin);
}
