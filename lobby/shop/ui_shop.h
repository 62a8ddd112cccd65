// The shop page, a page of the home carousel. From top to bottom: the four tab buttons, then one scrolling
// column holding the four views in tab order: chests (the first two chest rows of the shop table), offers
// (the offer and pass rows), packs (the permanent pack rows, then the item rows as packs) and top-ups (a
// fixed list of gem amounts). A tab button raises the tab event and the page does not change; the buy button
// of a row paid with an advertisement asks for the video (ShopSystem::OnAdRow), every other one writes a
// line to the log: nothing else is sold.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/data/shop_data.h"
#include "engine/core/game_object.h"
#include "lobby/shop/shop_events.h"
#include "lobby/shop/shop_views.h"
#include "ui/shell/ui_base.h"

/// The localization keys of the shop's texts.
struct ShopTexts {
    static constexpr const char* TAB_CHEST = "shop/tab_chest";
    static constexpr const char* TAB_OFFER = "shop/tab_offer";
    static constexpr const char* TAB_PACK = "shop/tab_pack";
    static constexpr const char* TAB_TOP_UP = "shop/tab_top_up";
    static constexpr const char* PERMANENT = "shop/permanent";
    static constexpr const char* FREE = "shop/free";
    static constexpr const char* CHEST_ADS_OFF = "shop/chest_ads_off";

    static constexpr const char* kAll[] = {TAB_CHEST, TAB_OFFER, TAB_PACK, TAB_TOP_UP, PERMANENT, FREE, CHEST_ADS_OFF};
};

/// One entry of the top-up list: an amount of gems and its price in whole dollars.
struct ShopTopUpOffer {
    int num;
    int price;
    const char* icon;
};

class UIShop : public UIBase {
public:
    /// The child of the offer and top-up views that holds their slots.
    static constexpr const char* kSlotsName = "Slots";
    /// What the top-up view lists.
    static const std::vector<ShopTopUpOffer>& TopUpList();

    UIShop() { wantsFrameCalls_ = false; }

    engine::Ref<ShopViewChest> viewChest;
    engine::Ref<ShopViewOffer> viewOffer;
    engine::Ref<ShopViewPack> viewPack;
    engine::Ref<ShopViewTopUp> viewTopUp;
    engine::Ref<engine::GameObject> objTabChest;
    engine::Ref<engine::GameObject> objTabOffer;
    engine::Ref<engine::GameObject> objTabPack;
    engine::Ref<engine::GameObject> objTabTopUp;

    /// The tab event's handler: does nothing.
    void OnTab(ShopTabArgs* /*args*/) {}
    /// Does nothing.
    void OnRefresh() {}
    /// Does nothing.
    void RefreshDaily() {}

    /// Fills the views with the rows of the shop table (once, when the page is created).
    void BindRows();

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// Builds the shop page's template into `root`.
void BuildUIShop(engine::GameObject& root);
