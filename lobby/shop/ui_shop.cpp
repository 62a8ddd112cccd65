/*
 * Builds the shop page in code and fills it from the shop table. BuildUIShop lays out the tabs,
 * the scrolling column and four sections with empty slot groups, and stores references to them in
 * the page. When the page wakes, it listens for the tab event and BindRows adds one slot per row,
 * giving it an icon, a price and a tap action. The two chest slots exist from the build on and
 * just receive their data. Taps on advertisement rows go to ShopSystem; those on the other table
 * rows are logged.
 */
#include "lobby/shop/ui_shop.h"

#include <string>

#include "core/data/chest_data.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "lobby/shop/shop_system.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

namespace {

using engine::Color;
using engine::Vec2;

const Color kAdsOff = Color::FromBytes(90, 96, 110);
const Color kPriceBack = Color::FromBytes(30, 40, 66);
const Color kBarTrack = Color::FromBytes(20, 24, 40);

// The width of the tab strip: four tabs of 245 and three gaps of 20 make 980 + 60 = 1040. Another
// tab or a wider one needs a new sum.
constexpr float kContentWidth = 1040;
constexpr float kHeadingHeight = 90;
constexpr float kRowHeight = 170;
// Three cells of 310 with the two gaps of 25 set in Grid take 930 + 50 = 980 units. The two chest
// slots of 480 with their gap of 20 come to the same 980, so a change to one of these widths
// breaks the common edge of the sections.
constexpr Vec2 kPackCell{310, 400};
constexpr Vec2 kTopUpCell{310, 340};
constexpr Vec2 kChestSlot{480, 640};

// Makes a child whose size is a wish to the parent's layout group. A component of 0 sets no
// preference on that axis: {0, 170} asks for a height and leaves the width to the group.
engine::GameObject& LayoutChild(engine::Transform& parent, std::string name, Vec2 preferred) {
    engine::GameObject& go = engine::GameObject::CreateUI(std::move(name), &parent);
    auto& element = go.AddComponent<engine::LayoutElement>();
    if (preferred.x > 0) element.SetPreferredWidth(preferred.x);
    if (preferred.y > 0) element.SetPreferredHeight(preferred.y);
    return go;
}

// The pivot is the centre, so `pos` is where the middle of the box lies relative to the anchor.
// With the anchor at the top edge, a y of -45 puts the middle 45 units below that edge.
engine::Text& PlacedLabel(engine::GameObject& parent, std::string name, std::string text, int size, Vec2 anchor,
                          Vec2 pos, Vec2 boxSize, engine::TextAnchor align, Color color) {
    engine::Text& label = ui::Label(parent, std::move(name), std::move(text), size, align, color);
    ui::Place(label.gameObject(), anchor, {0.5f, 0.5f}, pos, boxSize);
    return label;
}

// Stacks children at the full width of the column but at their own preferred height. Height
// expansion is off so that spare room is not shared out among the rows. The group is returned so
// that a caller can still set its padding.
engine::VerticalLayoutGroup& Column(engine::GameObject& go, float spacing) {
    auto& column = go.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(spacing);
    column.SetChildAlignment(engine::TextAnchor::UpperCenter);
    column.SetChildControlWidth(true);
    column.SetChildControlHeight(true);
    column.SetChildForceExpandWidth(true);
    column.SetChildForceExpandHeight(false);
    return column;
}

// The column count is fixed at three, so further children add rows and make the grid taller, not
// wider.
engine::GridLayoutGroup& Grid(engine::GameObject& go, Vec2 cell) {
    auto& grid = go.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize(cell);
    grid.SetSpacing({25, 25});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    grid.SetChildAlignment(engine::TextAnchor::UpperCenter);
    return grid;
}

/// A section of the column: its own background, a heading and whatever the caller adds below.
engine::GameObject& Section(engine::Transform& content, const char* name, const char* headingKey) {
    engine::GameObject& section = engine::GameObject::CreateUI(name, &content);
    ui::Panel(section, "", ui::theme::kSection);
    Column(section, 20).padding = {20, 20, 10, 30};
    engine::GameObject& heading = LayoutChild(section.transform(), "Heading", {0, kHeadingHeight});
    ui::LocalizedLabel(heading, "Text", headingKey, ui::theme::kFontHeading, engine::TextAnchor::MiddleLeft,
                       ui::theme::kPageAccent);
    return section;
}

/// The buy button: the currency icon and the price side by side, or the free marker in their place.
engine::Button& BuyButton(engine::GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    // The names given to the children here are a contract with ShopViewBase::Init, which finds
    // them by the same constants among the direct children of the button. An extra parent object
    // between them would hide them from it.
    engine::GameObject& go = engine::GameObject::CreateUI("BtnBuy", &parent.transform());
    ui::Place(go, anchor, {0.5f, 0.5f}, pos, size);
    ui::Panel(go, "", ui::theme::kButtonPrimary);
    engine::Button& button = ui::MakeButton(go);
    go.AddComponent<ButtonFeedbackHandler>().hapticType = HapticType::LightImpact;
    // Icon and price keep 11 units between them at any button width. At 320 the icon's middle is
    // at -112 and it spans -144 to -80, while the price box is 210 wide around 36 and starts at
    // -69.
    ui::Icon(go, ShopViewBase::kCurrencyName, "icon_gem", {-size.x / 2 + 48, 0}, {64, 64});
    engine::Text& price =
        PlacedLabel(go, ShopViewBase::kPriceName, "", ui::theme::kFontEntry, {0.5f, 0.5f}, {36, 0},
                    {size.x - 110, size.y - 16}, engine::TextAnchor::MiddleCenter, ui::theme::kPageTextSoft);
    price.SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Overflow);
    // The label may hold a product id instead of a number, so the font shrinks from the entry size
    // down to 20 for long texts.
    price.SetResizeTextForBestFit(true);
    price.SetResizeTextMinSize(20);
    price.SetResizeTextMaxSize(ui::theme::kFontEntry);
    engine::GameObject& free = ui::Child(go, ShopViewBase::kFreeName);
    ui::LocalizedLabel(free, "Text", ShopTexts::FREE, ui::theme::kFontEntry, engine::TextAnchor::MiddleCenter,
                       ui::theme::kPageAccent);
    // Starts hidden; Init shows it for a free row and hides the price in exchange.
    free.SetActive(false);
    return button;
}

// Prefixes a name to get its sprite name: shop rows pass their shop name, chest slots the chest
// name, so "abc" loads "icon_abc". A new row needs a sprite that follows this pattern.
std::string IconOf(std::string_view name) { return "icon_" + std::string(name); }

/// The sprite of the buy button's currency icon: gems pay for items, an advertisement for the ad rows.
const char* CurrencySprite(CostType costType) {
    switch (costType) {
        case CostType::AD:
            return "icon_ad";
        case CostType::Free:
            return "icon_gift";
        // In-app rows land here as well, but Init hides the currency icon for them, so their
        // sprite does not show.
        default:
            return "icon_gem";
    }
}

// Needs btnBuy to be wired already and does nothing without it. It changes the picture alone;
// whether the icon is visible is decided by Init.
void SetCurrencySprite(ShopViewBase& view, const ShopData& row) {
    if (!view.btnBuy) return;
    if (engine::Transform* icon = view.btnBuy->transform().Find(ShopViewBase::kCurrencyName))
        if (auto* image = icon->gameObject().GetComponent<engine::Image>())
            image->SetSprite(engine::Sprites::Load(CurrencySprite(row.costType)));
}

// Chooses the tap action by cost type. The actions hold copies, the whole row for an advertisement
// and the name otherwise, because the button keeps them long after the loop in BindRows has ended.
std::function<void()> BuyAction(const ShopData& row) {
    if (row.costType == CostType::AD)
        return [row] {
            // The service is looked up at each tap and not when the page is built, so the button
            // follows whichever instance exists at that time.
            if (ShopSystem* shop = ShopSystem::Instance())
                shop->OnAdRow(row);
            else
                engine::Log::Warning("no shop service: '{}' sells nothing", row.shopName);
        };
    return [name = row.shopName] { engine::Log::Info("shop: '{}' was tapped; the shop sells nothing yet", name); };
}

/// An offer or a permanent pack: icon, name and the buy button in one row.
ShopViewBase& RowSlot(engine::Transform& parent, const ShopData& row) {
    // The height is fixed and the width comes from the column. Measured from the left edge, the
    // icon covers 35 to 165 and the title 220 to 620; the button covers the span from 350 to 30
    // units before the right edge. The title and the button therefore stay apart on rows at least
    // 620 + 350 = 970 wide.
    engine::GameObject& go = LayoutChild(parent, row.shopName, {0, kRowHeight});
    ui::Panel(go, "", ui::theme::kSlot);
    auto& view = go.AddComponent<ShopViewBase>();
    ui::Place(ui::Icon(go, "Icon", IconOf(row.shopName), {0, 0}, {130, 130}).gameObject(), {0, 0.5f}, {0.5f, 0.5f},
              {100, 0}, {130, 130});
    PlacedLabel(go, "TextTitle", row.displayName, ui::theme::kFontButton, {0, 0.5f}, {420, 0}, {400, kRowHeight - 20},
                engine::TextAnchor::MiddleLeft, ui::theme::kPageTextSoft);
    // Must be wired before SetCurrencySprite and Init run, since both work through this reference.
    view.btnBuy = &BuyButton(go, {1, 0.5f}, {-190, 0}, {320, 110});
    return view;
}

/// A pack of the pack grid: icon, name, count and the buy button.
ShopViewPackSlot& PackSlot(engine::Transform& parent, const ShopData& row) {
    // No preferred size is given, because the grid sets the size of its cells. The parts are
    // stacked for the cell height of 400: counted from the bottom, the button covers 15 to 115,
    // the count 120 to 170, the icon 170 to 310 and the title 315 to 395. A lower cell makes them
    // overlap.
    engine::GameObject& go = engine::GameObject::CreateUI(row.shopName, &parent);
    ui::Panel(go, "", ui::theme::kSlot);
    auto& view = go.AddComponent<ShopViewPackSlot>();
    PlacedLabel(go, "TextTitle", row.displayName, ui::theme::kFontLabel, {0.5f, 1}, {0, -45}, {280, 80},
                engine::TextAnchor::MiddleCenter, ui::theme::kPageTextSoft);
    ui::Icon(go, "Icon", IconOf(row.shopName), {0, 40}, {140, 140});
    view.textNum = &PlacedLabel(go, "TextNum", "", ui::theme::kFontBody, {0.5f, 0}, {0, 145}, {300, 50},
                                engine::TextAnchor::MiddleCenter, ui::theme::kPageAccent);
    view.btnBuy = &BuyButton(go, {0.5f, 0}, {0, 65}, {290, 100});
    return view;
}

/// One chest of the chest view: name, picture, contents and its open button.
ShopViewChestSlot& ChestSlot(engine::Transform& parent, const char* name) {
    // The labels start empty and the picture is a general chest; FillChestSlot replaces them once
    // the slot has its row.
    engine::GameObject& go = LayoutChild(parent, name, kChestSlot);
    ui::Panel(go, "", ui::theme::kSlot);
    auto& slot = go.AddComponent<ShopViewChestSlot>();
    slot.textTitle = &PlacedLabel(go, "TextTitle", "", ui::theme::kFontSubhead, {0.5f, 1}, {0, -55}, {460, 80},
                                  engine::TextAnchor::MiddleCenter, ui::theme::kPageTextSoft);
    ui::Icon(go, "Icon", "icon_chest", {0, 95}, {240, 240});
    slot.textDescribe = &PlacedLabel(go, "TextDescribe", "", ui::theme::kFontNote, {0.5f, 0}, {0, 205}, {460, 90},
                                     engine::TextAnchor::MiddleCenter, ui::theme::kPageTextDim);
    slot.textTimer = &PlacedLabel(go, "TextTimer", "", ui::theme::kFontNote, {0.5f, 0}, {0, 150}, {460, 40},
                                  engine::TextAnchor::MiddleCenter, ui::theme::kPageTextDim);
    slot.textTimer->gameObject().SetActive(false);

    engine::GameObject& open = engine::GameObject::CreateUI("BtnOpen", &go.transform());
    ui::Place(open, {0.5f, 0}, {0.5f, 0.5f}, {0, 80}, {300, 100});
    ui::Panel(open, "", ui::theme::kButtonPrimary);
    open.AddComponent<ButtonFeedbackHandler>().hapticType = HapticType::LightImpact;
    // The tap holds a reference object and tests it before the call, instead of keeping a bare
    // pointer to the slot.
    engine::Ref<ShopViewChestSlot> ref = &slot;
    ui::MakeButton(open).onClick.AddListener([ref] {
        if (ref) ref->OnOpen1();
    });
    ui::Icon(open, "ImgCurrency", "icon_gem", {-102, 0}, {64, 64});
    slot.textCost = &PlacedLabel(open, "TextCost", "", ui::theme::kFontEntry, {0.5f, 0.5f}, {36, 0}, {190, 84},
                                 engine::TextAnchor::MiddleCenter, ui::theme::kPageTextSoft);
    // The advertisement's switch-off state: there are no advertisements in the shop yet.
    engine::GameObject& adsOff = engine::GameObject::CreateUI("BtnAdsOff", &go.transform());
    // Has the same anchor, position and size as BtnOpen, so it takes exactly that button's place
    // when shown. Move or resize both together.
    ui::Place(adsOff, {0.5f, 0}, {0.5f, 0.5f}, {0, 80}, {300, 100});
    ui::Panel(adsOff, "", kAdsOff);
    ui::LocalizedLabel(adsOff, "Text", ShopTexts::CHEST_ADS_OFF, ui::theme::kFontLabel,
                       engine::TextAnchor::MiddleCenter, ui::theme::kPageTextDim);
    adsOff.SetActive(false);
    slot.objBtnAdsOff = &adsOff;
    return slot;
}

// The index serves for the object's name alone, TopUp0, TopUp1 and so on; amount, price and
// picture arrive later through Init.
ShopViewTopUpSlot& TopUpSlot(engine::Transform& parent, int index) {
    engine::GameObject& go = engine::GameObject::CreateUI("TopUp" + std::to_string(index), &parent);
    ui::Panel(go, "", ui::theme::kSlot);
    auto& slot = go.AddComponent<ShopViewTopUpSlot>();
    slot.image = &ui::Icon(go, "Image", "icon_gem", {0, 10}, {130, 130});
    slot.textNum = &PlacedLabel(go, "TextNum", "", ui::theme::kFontSubhead, {0.5f, 1}, {0, -45}, {300, 60},
                                engine::TextAnchor::MiddleCenter, ui::theme::kPageAccent);
    engine::GameObject& price = engine::GameObject::CreateUI("Price", &go.transform());
    ui::Place(price, {0.5f, 0}, {0.5f, 0.5f}, {0, 60}, {290, 90});
    ui::Panel(price, "", kPriceBack);
    // This box ends at x = -30, where the price box begins: -80 + 50 and 50 - 80. With the
    // currency aligned right and the number aligned left, the two read as one text, such as US$5.
    PlacedLabel(price, "TextCurrency", "US$", ui::theme::kFontSmall, {0.5f, 0.5f}, {-80, 0}, {100, 80},
                engine::TextAnchor::MiddleRight, ui::theme::kPageTextDim);
    slot.txtPrice = &PlacedLabel(price, "TxtPrice", "", ui::theme::kFontEntry, {0.5f, 0.5f}, {50, 0}, {160, 80},
                                 engine::TextAnchor::MiddleLeft, ui::theme::kPageTextSoft);
    return slot;
}

// Collects the rows of one type in the iteration order of the table's group. The records are
// shared with the table, not copied, so a change made through them would show there too. A type
// without a group gives an empty list.
std::vector<std::shared_ptr<ShopData>> RowsOf(ShopType type) {
    std::vector<std::shared_ptr<ShopData>> rows;
    const auto& groups = GameData::AllShop();
    auto group = groups.find(type);
    if (group == groups.end()) return rows;
    for (const auto& [name, row] : group->second) rows.push_back(row);
    return rows;
}

/// "100-200 Coin  2-5 Gem": the chest's reward ranges (their upper bounds are excluded).
std::string ChestContents(const std::string& chestName) {
    const auto& chests = GameData::AllChest();
    auto chest = chests.find(chestName);
    // An unknown chest name gives an empty text, which leaves the description blank.
    if (chest == chests.end()) return {};
    std::string text;
    for (const RewardRandomArgs& r : chest->second->listRewardRandom) {
        if (!text.empty()) text += "  ";
        const auto& items = GameData::AllItem();
        auto item = items.find(r.reward);
        // Turns the excluded upper bound into the last value that can be rolled: 100 and 201 give
        // "100-200", while 1 and 2 give just "1". A maximum at or below the minimum counts as the
        // minimum, so no reversed range appears.
        int top = r.max > r.min ? r.max - 1 : r.min;
        text += std::to_string(r.min);
        if (top != r.min) text += "-" + std::to_string(top);
        // A reward without an item record is shown under its raw name instead of being dropped.
        text += " " + (item != items.end() ? item->second->displayName : r.reward);
    }
    return text;
}

// Reads the row that ShopViewChest::Init has stored in the slot, so it has to run after it. A slot
// that got no row keeps its empty labels and its general picture.
void FillChestSlot(ShopViewChestSlot* slot) {
    if (!slot || !slot->data) return;
    const ShopData& row = *slot->data;
    if (slot->textTitle) slot->textTitle->SetText(row.displayName);
    if (slot->textCost) slot->textCost->SetText(std::to_string(row.costNum));
    if (slot->textDescribe) slot->textDescribe->SetText(ChestContents(row.chestName));
    if (engine::Transform* icon = slot->transform().Find("Icon"))
        if (auto* image = icon->gameObject().GetComponent<engine::Image>())
            image->SetSprite(engine::Sprites::Load(IconOf(row.chestName)));
}

}  // namespace

const std::vector<ShopTopUpOffer>& UIShop::TopUpList() {
    // Each entry is amount, price, sprite name. The list is built on the first call and lives
    // until the program ends, so the returned reference stays valid.
    static const std::vector<ShopTopUpOffer> list = {
        {100, 1, "icon_gems_1"},   {550, 5, "icon_gems_2"},   {1200, 10, "icon_gems_3"},
        {2500, 20, "icon_gems_4"}, {6500, 50, "icon_gems_5"}, {14000, 100, "icon_gems_6"},
    };
    return list;
}

// Runs after BuildUIShop has stored the section references, which BindRows depends on.
void UIShop::Awake() {
    EventManager::StartListening<ShopTabArgs>(ShopEvents::EVENT_SHOP_TAB_UI, this, &UIShop::OnTab);
    BindRows();
}

void UIShop::OnDestroy() {
    // Takes the same event, object and handler as the registration in Awake, so that the event no
    // longer reaches a page that is gone.
    EventManager::StopListening<ShopTabArgs>(ShopEvents::EVENT_SHOP_TAB_UI, this, &UIShop::OnTab);
}

// Adds slots without removing earlier ones, so a second run would show the offers, packs and
// top-ups twice; Awake calls it once. A section whose reference is empty is skipped.
void UIShop::BindRows() {
    // The slots are built like a template: their components wake once each slot is wired.
    engine::BuildScope scope;
    if (viewChest) {
        ShopChestArgs args;
        // The first two rows of this type become the normal and the epic chest; further ones are
        // not shown.
        args.listChestArgs = RowsOf(ShopType::Chest);
        viewChest->Init(std::move(args));
        FillChestSlot(viewChest->normalChest.get());
        FillChestSlot(viewChest->epicChest.get());
    }
    if (viewOffer)
        if (engine::Transform* slots = viewOffer->transform().Find(kSlotsName))
            for (ShopType type : {ShopType::Offer, ShopType::Pass})
                for (const auto& row : RowsOf(type)) {
                    // The same three steps serve each table row outside the chest section: build
                    // the slot with its button, choose the currency picture, then let Init set the
                    // price and attach the tap.
                    ShopViewBase& view = RowSlot(*slots, *row);
                    SetCurrencySprite(view, *row);
                    view.Init(*row, BuyAction(*row));
                }
    if (viewPack) {
        if (viewPack->groupPermanent)
            for (const auto& row : RowsOf(ShopType::Pack)) {
                ShopViewBase& view = RowSlot(*viewPack->groupPermanent, *row);
                SetCurrencySprite(view, *row);
                view.Init(*row, BuyAction(*row));
            }
        // The grid takes the rows of type Item, while those of type Pack went to the permanent
        // group above. The slot type differs too: its Init also fills the count label.
        if (viewPack->groupPack)
            for (const auto& row : RowsOf(ShopType::Item)) {
                ShopViewPackSlot& view = PackSlot(*viewPack->groupPack, *row);
                SetCurrencySprite(view, *row);
                view.Init(*row, BuyAction(*row));
            }
    }
    if (viewTopUp) {
        viewTopUp->Init();
        // Top-ups come from the fixed list of TopUpList and not from the shop table, so a change
        // to the table does not affect them. Their slots have no tap action.
        if (engine::Transform* slots = viewTopUp->transform().Find(kSlotsName)) {
            int index = 0;
            for (const ShopTopUpOffer& offer : TopUpList())
                TopUpSlot(*slots, index++).Init(offer.num, offer.price, engine::Sprites::Load(offer.icon));
        }
    }
}

void BuildUIShop(engine::GameObject& root) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::kPage);
    // Added first so that the steps below can store their objects in it. Its Awake reads these
    // fields, so the page must not wake before this function is done.
    auto& page = root.AddComponent<UIShop>();

    // The tab buttons, below the header bar.
    engine::GameObject& tabs = engine::GameObject::CreateUI("Tabs", &root.transform());
    // Hangs from the top edge and covers 215 to 335 units below it. The scroll area starts at 350,
    // which leaves 15 units between them; changing one of these numbers calls for a look at the
    // other.
    ui::Place(tabs, {0.5f, 1}, {0.5f, 1}, {0, -215}, {kContentWidth, 120});
    auto& row = tabs.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(20);
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // Without expansion each tab keeps its preferred width of 245 instead of sharing out what is
    // left of the strip.
    row.SetChildForceExpandWidth(false);
    row.SetChildControlWidth(true);
    row.SetChildControlHeight(true);
    struct TabInfo {
        const char* name;
        const char* key;
        ShopTab tab;
        // Names the page's field that receives the tab object, so one loop can fill four different
        // fields.
        engine::Ref<engine::GameObject> UIShop::*field;
    };
    const TabInfo tabInfos[] = {{"TabChest", ShopTexts::TAB_CHEST, ShopTab::Chest, &UIShop::objTabChest},
                                {"TabOffer", ShopTexts::TAB_OFFER, ShopTab::Offer, &UIShop::objTabOffer},
                                {"TabPack", ShopTexts::TAB_PACK, ShopTab::Pack, &UIShop::objTabPack},
                                {"TabTopUp", ShopTexts::TAB_TOP_UP, ShopTab::TopUp, &UIShop::objTabTopUp}};
    for (const TabInfo& info : tabInfos) {
        engine::GameObject& tab = LayoutChild(tabs.transform(), info.name, {245, 110});
        ui::Panel(tab, "", ui::theme::kButtonPage);
        // The tap holds a copy of the value. Capturing `info` by reference would leave it pointing
        // into an array that ends with this function.
        ShopTab which = info.tab;
        ui::MakeButton(tab).onClick.AddListener([which] {
            if (ShopSystem* shop = ShopSystem::Instance())
                shop->OnTab(which);
            else
                engine::Log::Warning("no shop service: the shop tab does nothing");
        });
        tab.AddComponent<ButtonFeedbackHandler>().hapticType = HapticType::Selection;
        ui::LocalizedLabel(tab, "Text", info.key, ui::theme::kFontBody, engine::TextAnchor::MiddleCenter,
                           ui::theme::kPageTextSoft);
        page.*info.field = &tab;
    }

    // One scrolling column between the tabs and the footer bar.
    engine::GameObject& scroll = engine::GameObject::CreateUI("Scroll", &root.transform());
    // Stretches with the page and keeps fixed margins: 20 at the sides, 230 at the bottom and 350
    // at the top. A taller screen therefore gives its extra height to the list.
    auto& scrollRect = *scroll.rectTransform();
    scrollRect.anchorMin = {0, 0};
    scrollRect.anchorMax = {1, 1};
    scrollRect.SetOffsetMin({20, 230});
    scrollRect.SetOffsetMax({-20, -350});
    // Invisible, but a raycast target, so that a drag starting in a gap between the sections still
    // reaches the scroll area.
    ui::Panel(scroll, "", Color::clear(), /*raycastTarget=*/true);
    scroll.AddComponent<engine::RectMask>();
    engine::GameObject& content = engine::GameObject::CreateUI("Content", &scroll.transform());
    // Anchor and pivot are at the top, so the column grows downwards from there as sections are
    // added. The height of 0 is a start value that the fitter below replaces.
    ui::Place(content, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 0}, /*stretchX=*/true);
    Column(content, 30);
    // Makes the content as tall as its sections. The rows are added after the build, so the height
    // cannot be a constant here, and with a height of 0 there would be nothing to scroll.
    content.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroller = scroll.AddComponent<engine::ScrollRect>();
    scroller.SetContent(content.rectTransform());
    scroller.SetViewport(scroll.rectTransform());
    scroller.SetHorizontal(false);

    // Chests: a progress bar (no chest progress exists yet, so it stays hidden) and two chests.
    engine::GameObject& chest = Section(content.transform(), "ViewChest", ShopTexts::TAB_CHEST);
    auto& viewChest = chest.AddComponent<ShopViewChest>();
    engine::GameObject& progress = LayoutChild(chest.transform(), "Progress", {0, 80});
    viewChest.textLevel = &PlacedLabel(progress, "TextLevel", "", ui::theme::kFontBody, {0, 0.5f}, {80, 0}, {140, 70},
                                       engine::TextAnchor::MiddleLeft, ui::theme::kPageTextSoft);
    engine::GameObject& bar = engine::GameObject::CreateUI("Bar", &progress.transform());
    ui::Place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 0}, {600, 36});
    ui::Panel(bar, "", kBarTrack);
    engine::GameObject& fill = ui::Child(bar, "Fill");
    viewChest.imgBar = &ui::Panel(fill, "", ui::theme::kPageAccent);
    viewChest.imgBar->SetType(engine::Image::Type::Filled);
    viewChest.imgBar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    viewChest.imgBar->SetFillAmount(0);
    viewChest.texteSchedule = &PlacedLabel(progress, "TextSchedule", "", ui::theme::kFontLabel, {1, 0.5f}, {-90, 0},
                                           {160, 70}, engine::TextAnchor::MiddleRight, ui::theme::kPageTextDim);
    progress.SetActive(false);
    // Reserves the full slot height of 640 for the pair; the width is left to the section's
    // column.
    engine::GameObject& pair = LayoutChild(chest.transform(), "Chests", {0, kChestSlot.y});
    auto& pairRow = pair.AddComponent<engine::HorizontalLayoutGroup>();
    pairRow.SetSpacing(20);
    pairRow.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    pairRow.SetChildForceExpandWidth(false);
    pairRow.SetChildControlWidth(true);
    pairRow.SetChildControlHeight(true);
    viewChest.normalChest = &ChestSlot(pair.transform(), "NormalChest");
    viewChest.epicChest = &ChestSlot(pair.transform(), "EpicChest");
    // BindRows fills the chest section through this reference and would pass over it if it stayed
    // empty.
    page.viewChest = &viewChest;

    // Offers: one row each, filled from the table.
    engine::GameObject& offer = Section(content.transform(), "ViewOffer", ShopTexts::TAB_OFFER);
    page.viewOffer = &offer.AddComponent<ShopViewOffer>();
    // BindRows finds this group by its name among the children of the view, as it does for the
    // top-ups. The pack groups are wired through fields instead, so their names can change freely.
    Column(engine::GameObject::CreateUI(UIShop::kSlotsName, &offer.transform()), 16);

    // Packs: the permanent ones in rows, the others in a grid.
    engine::GameObject& pack = Section(content.transform(), "ViewPack", ShopTexts::TAB_PACK);
    auto& viewPack = pack.AddComponent<ShopViewPack>();
    engine::GameObject& permanentHeading = LayoutChild(pack.transform(), "HeadingPermanent", {0, 60});
    ui::LocalizedLabel(permanentHeading, "Text", ShopTexts::PERMANENT, ui::theme::kFontBody,
                       engine::TextAnchor::MiddleLeft, ui::theme::kPageTextDim);
    engine::GameObject& permanent = engine::GameObject::CreateUI("GroupPermanent", &pack.transform());
    Column(permanent, 16);
    viewPack.groupPermanent = &permanent.transform();
    engine::GameObject& packs = engine::GameObject::CreateUI("GroupPack", &pack.transform());
    Grid(packs, kPackCell);
    viewPack.groupPack = &packs.transform();
    page.viewPack = &viewPack;

    // Top-ups: a grid of gem amounts.
    engine::GameObject& topUp = Section(content.transform(), "ViewTopUp", ShopTexts::TAB_TOP_UP);
    page.viewTopUp = &topUp.AddComponent<ShopViewTopUp>();
    // Filled by BindRows with the six offers: at three per row they take two rows, 2 x 340 + 25 =
    // 705 units high.
    Grid(engine::GameObject::CreateUI(UIShop::kSlotsName, &topUp.transform()), kTopUpCell);
}
