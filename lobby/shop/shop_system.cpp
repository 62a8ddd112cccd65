/*
 * Registers the shop's footer tab, creates its page and turns a tap on an advertisement row into a
 * reward. A tap enters through OnAdRow, which hands the advertising service two callbacks: one for
 * a watched video, one for none. The first grants a chest or the fixed items of AdRewardOf, saves,
 * then announces the purchase through TriggerEvent. Services are looked up at the moment of use,
 * and a missing one is logged or skipped.
 */
#include "lobby/shop/shop_system.h"

#include "core/data/item_data.h"
#include "core/events/event_manager.h"
#include "core/save/game_saver.h"
#include "core/save/player_action.h"
#include "engine/core/log.h"
#include "meta/rewards/reward_system.h"
#include "services/ads/ads_manager.h"
#include "ui/shell/footer_tabs.h"
#include "ui/shell/ui_main.h"

void ShopSystem::RegisterFooterTab() {
    FooterTab tab;
    tab.page = kPageName;
    tab.order = 10;
    tab.titleKey = kTitleKey;
    tab.icon = "icon_tab_shop";
    FooterTabs::Register(std::move(tab));
}

engine::Task<> ShopSystem::Init() { co_await UIMain::Require().CreateModeSubPage(kPageName, UIMain::kHomeMode); }

void ShopSystem::OnTab(ShopTab type) {
    ShopTabArgs args(type);
    EventManager::TriggerEvent(ShopEvents::EVENT_SHOP_TAB_UI, &args);
}

void ShopSystem::TriggerEvent() {
    PlayerActionArgs args;
    args.action = ActionType::BuyItem;
    EventManager::TriggerEvent(ActionEvents::EVENT_ON_ACTION, &args);
}

// The cost type is tested first, so a coin or gem placement on a row paid another way still yields
// an empty list.
std::vector<RewardArgs> ShopSystem::AdRewardOf(const ShopData& row) {
    if (row.costType != CostType::AD) return {};
    switch (row.adType) {
        case AdType::CoinDaily:
            return {{ItemNames::COIN, kAdCoins}};
        case AdType::GemDaily:
            return {{ItemNames::GEM, kAdGems}};
        default:
            return {};
    }
}

void ShopSystem::OnAdRow(const ShopData& row) {
    if (row.costType != CostType::AD) {
        engine::Log::Warning("shop: '{}' is not paid with an advertisement", row.shopName);
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        engine::Log::Warning("shop: no advertising service, '{}' sells nothing", row.shopName);
        return;
    }
    engine::Log::Info("shop: '{}' asks for an advertisement", row.shopName);
    // The callbacks hold copies of the row's name, reward and chest, so they do not depend on
    // `row` outliving this call.
    ads->OnVideoAdSkippable(
        row.adType,
        [name = row.shopName, reward = AdRewardOf(row), chest = row.chestName] {
            RewardSystem* rewards = RewardSystem::Instance();
            if (!rewards) {
                engine::Log::Warning("shop: no reward service, '{}' grants nothing", name);
                return;
            }
            engine::Log::Info("shop: '{}' was paid with an advertisement", name);
            // A chest name takes precedence: the item list goes unused then.
            if (!chest.empty())
                rewards->OnOpenChest(chest);
            else
                rewards->OnReward(reward, RewardViewType::Overlay);
            // Saving comes after the grant, so that the save can include it.
            if (GameSaver* saver = GameSaver::Instance()) saver->OnSave();
            if (ShopSystem* shop = ShopSystem::Instance()) shop->TriggerEvent();
        },
        [name = row.shopName] { engine::Log::Info("shop: no advertisement was watched for '{}'", name); });
}
