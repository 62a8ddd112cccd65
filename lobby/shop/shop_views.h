// The views of the shop page. A view fills its labels and its buy button when the page gives it a row of
// the shop table; no view pays for or grants anything.
//   slot.Init(*row, [] { ... });           // a buy button: price, currency and the tap action
//   topUp.Init(550, 5, engine::Sprites::Load("icon_gems_2"));
// The buy button's children carry fixed names: the price label, the currency icon and the free marker.
#pragma once

#include <functional>
#include <memory>

#include "core/data/shop_data.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "lobby/shop/shop_events.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

/// A row with a buy button.
class ShopViewBase : public engine::Component {
public:
    /// Names of the buy button's children.
    static constexpr const char* kPriceName = "TextPrice";
    static constexpr const char* kCurrencyName = "ImgCurrency";
    static constexpr const char* kFreeName = "Free";

    ShopViewBase() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Button> btnBuy;

    /// Fills the buy button from `data`: the currency icon unless the row is paid in-app; for a free row
    /// the free marker instead of the price (whose text stays as it was); otherwise the price (the
    /// product id of an in-app row, the amount of the others). `callback` becomes the button's only action.
    virtual void Init(const ShopData& data, std::function<void()> callback);
};

/// A pack: a buy button and the count of its first reward.
class ShopViewPackSlot : public ShopViewBase {
public:
    engine::Ref<engine::Text> textNum;

    /// The base Init, then the count after the reward separator of the row's first reward text (empty
    /// when the row has no reward text or the text has no count).
    void Init(const ShopData& data, std::function<void()> callback) override;
};

/// One chest of the chest view. Its buttons (open, watch an ad) do nothing: there is no purchase.
class ShopViewChestSlot : public engine::Component {
public:
    ShopViewChestSlot() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Text> textTitle;
    engine::Ref<engine::Text> textCost;
    engine::Ref<engine::Text> textDescribe;
    engine::Ref<engine::GameObject> objBtnAdsOff;
    engine::Ref<engine::Text> textTimer;
    std::shared_ptr<ShopData> data;

    /// Keeps `shopData`.
    void Init(std::shared_ptr<ShopData> shopData) { data = std::move(shopData); }
    /// Does nothing.
    void Refresh() {}
    /// Does nothing.
    void OnAds() {}
    /// Does nothing.
    void OnOpen1() {}
};

/// The chest tab: a normal and an epic chest, with a progress bar above them.
class ShopViewChest : public engine::Component {
public:
    ShopViewChest() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> imgBar;
    engine::Ref<engine::Text> texteSchedule;
    engine::Ref<engine::Text> textLevel;
    engine::Ref<ShopViewChestSlot> normalChest;
    engine::Ref<ShopViewChestSlot> epicChest;
    ShopChestArgs args;

    /// Keeps `chestArgs`, then Refresh.
    void Init(ShopChestArgs chestArgs);
    /// The normal chest gets the first row, the epic chest the second (a missing row leaves its slot as
    /// it was, with a warning).
    void Refresh();
};

/// The pack tab: the permanent perks and the packs.
class ShopViewPack : public engine::Component {
public:
    ShopViewPack() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Transform> groupPermanent;
    engine::Ref<engine::Transform> groupPack;

    /// Does nothing.
    void Init(const std::vector<std::shared_ptr<ShopData>>& /*listPermanent*/) {}
};

/// One top-up: an amount, its price and a picture.
class ShopViewTopUpSlot : public engine::Component {
public:
    ShopViewTopUpSlot() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Text> textNum;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Image> image;

    /// Shows `num` and `price` as decimal texts and `icon` on the image.
    void Init(int num, int price, engine::SpritePtr icon);
};

/// The offer tab.
class ShopViewOffer : public engine::Component {
public:
    ShopViewOffer() { wantsFrameCalls_ = false; }
};

/// The top-up tab.
class ShopViewTopUp : public engine::Component {
public:
    ShopViewTopUp() { wantsFrameCalls_ = false; }

    /// Does nothing.
    void Init() {}
};
