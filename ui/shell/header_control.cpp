/*
 * Wraps header requests in payloads and raises them as events, so callers never touch the bar. The
 * one piece of state is the installed coin counter, which Init reads once per call; it has to be
 * installed before Init for the real count to show.
 */
#include "ui/shell/header_control.h"

#include "core/data/item_data.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/time/reset_on_engine_reset.h"
#include "ui/shell/header_events.h"

namespace {
// The static is built on first use, so a caller does not depend on the order in which source files
// are initialised.
std::function<int()>& CoinCount() {
    static engine::ResetOnEngineReset<std::function<int()>> coinCount;
    return *coinCount;
}
}  // namespace

void HeaderControl::SetCoinCount(std::function<int()> coinCount) { CoinCount() = std::move(coinCount); }

void HeaderControl::Init() {
    // The init event goes out before the currency event, so listeners set themselves up before the
    // coin value arrives.
    EventManager::TriggerEvent(HeaderEvents::EVENT_HEADER_INIT_UI, HeaderInitArgs{});
    int coins = 0;
    // Calling an empty std::function throws, so the counter is tested first and coins stays 0
    // without one.
    if (const auto& count = CoinCount())
        coins = count();
    else
        engine::Log::Warning("no coin count installed: the header shows no coins");
    // With 250 coins the payload holds startValue 0, endValue 250 and no animation.
    OnUpdateHeaderCurrency(ItemNames::COIN, 0, coins, false);
}

void HeaderControl::OnShow() { EventManager::TriggerEvent(HeaderEvents::EVENT_HEADER_SHOW_UI, HeaderHubArgs{}); }

void HeaderControl::OnHide() { EventManager::TriggerEvent(HeaderEvents::EVENT_HEADER_HIDE_UI, HeaderHubArgs{}); }

void HeaderControl::OnUpdateHeaderCurrency(std::string_view itemName, int currencyValue, int targetValue,
                                           bool isPlayAnimation) {
    HeaderCurrencyArgs args;
    args.isPlayAnimation = isPlayAnimation;
    args.currencyName = std::string(itemName);
    args.startValue = currencyValue;
    args.endValue = targetValue;
    EventManager::TriggerEvent(HeaderEvents::EVENT_HEADER_UPDATE_CURRENCY_UI, &args);
}

void HeaderControl::OnShowHideHub(std::optional<std::vector<std::string>> listHideHub) {
    HeaderHubArgs args;
    // An absent list stays absent after the move, which listeners can tell from a list that is
    // present but empty.
    args.listHideHub = std::move(listHideHub);
    EventManager::TriggerEvent(HeaderEvents::EVENT_HEADER_SHOW_HIDE_HUB_UI, &args);
}
