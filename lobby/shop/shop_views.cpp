/*
 * Puts the data of shop rows into widgets that the page has already built and wired. The buy
 * button's parts are found by the names of its children, while the other labels come through
 * references that may be empty. A pack first runs the base filling and then adds its count, and
 * the chest view deals its rows out by position.
 */
#include "lobby/shop/shop_views.h"

#include <string>

#include "core/data/reward_separators.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

// Looks at direct children and compares whole names; the first match wins, and no match gives
// null.
engine::Transform* ChildNamed(const engine::Transform& parent, std::string_view name) {
    for (engine::Transform* child : parent.children())
        if (child->gameObject().name() == name) return child;
    return nullptr;
}

}  // namespace

void ShopViewBase::Init(const ShopData& data, std::function<void()> callback) {
    if (!btnBuy) {
        engine::Log::Warning("shop row '{}' has no buy button", data.shopName);
        return;
    }
    const engine::Transform& button = btnBuy->transform();
    // Each part is optional: a button without one of these children still gets its remaining parts
    // and its action.
    engine::Transform* price = ChildNamed(button, kPriceName);
    engine::Transform* currency = ChildNamed(button, kCurrencyName);
    if (currency) currency->gameObject().SetActive(data.costType != CostType::IAP);
    if (data.costType == CostType::Free) {
        if (engine::Transform* free = ChildNamed(button, kFreeName)) free->gameObject().SetActive(true);
        if (price) price->gameObject().SetActive(false);
    } else if (engine::Text* label = price ? price->gameObject().GetComponent<engine::Text>() : nullptr) {
        label->SetText(data.costType == CostType::IAP ? data.productID : std::to_string(data.costNum));
    }
    // Clearing first keeps a second Init from stacking actions, where one tap would run both. An
    // empty callback leaves the button without an action.
    btnBuy->onClick.RemoveAllListeners();
    if (callback) btnBuy->onClick.AddListener(std::move(callback));
}

void ShopViewPackSlot::Init(const ShopData& data, std::function<void()> callback) {
    ShopViewBase::Init(data, std::move(callback));
    if (!textNum) return;
    // The table gives no row a reward list, so a pack may have no count to show.
    std::string count;
    if (data.listReward && !data.listReward->empty()) {
        const std::string& first = data.listReward->front();
        // The count is everything after the first separator, kept as text and not parsed as a
        // number.
        size_t at = first.find(RewardSeparators::NAME_AMOUNT);
        if (at != std::string::npos) count = first.substr(at + RewardSeparators::NAME_AMOUNT.size());
    }
    textNum->SetText(count);
}

void ShopViewChest::Init(ShopChestArgs chestArgs) {
    args = std::move(chestArgs);
    Refresh();
}

void ShopViewChest::Refresh() {
    // Position decides the slot, so the order of the rows matters: with a single row the epic
    // chest is left untouched.
    const auto& rows = args.listChestArgs;
    if (rows.size() < 2) engine::Log::Warning("the shop's chest view has {} chest rows of 2", rows.size());
    if (normalChest && rows.size() > 0) normalChest->Init(rows[0]);
    if (epicChest && rows.size() > 1) epicChest->Init(rows[1]);
}

void ShopViewTopUpSlot::Init(int num, int price, engine::SpritePtr icon) {
    if (textNum) textNum->SetText(std::to_string(num));
    if (txtPrice) txtPrice->SetText(std::to_string(price));
    if (image) image->SetSprite(std::move(icon));
}
