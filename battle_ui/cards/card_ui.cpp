/*
 * Draws one card and passes the player's actions on it to the battle and the card bar. Init stores
 * the shared card data and the bar, then ShowInfo fills the widgets; the re-roll button is handled
 * apart from that, by SetRefresh and CloseRefresh. A drag works with GetMove for the follower,
 * SetDragging to hide this view and Use to play the card. BuildCardUI creates the template and
 * wires the widget references the methods rely on. Those references are tested before use, so a
 * view that lacks some parts still draws the rest.
 */
#include "battle_ui/cards/card_ui.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "battle/run/battle_system.h"
#include "battle_ui/cards/card_texts.h"
#include "battle_ui/cards/ui_battle_select.h"
#include "core/assets/asset_names.h"
#include "core/assets/game_assets_manager.h"
#include "core/data/enum_info.h"
#include "core/locale/localization.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sprites.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/common_utility.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"

namespace {
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

engine::Color RarityColor(Rarity r) {
    switch (r) {
        case Rarity::Rare:
            return ui::theme::kRarityRare;
        case Rarity::Epic:
            return ui::theme::kRarityEpic;
        case Rarity::Legendary:
            return ui::theme::kRarityLegendary;
        // Common shares its colour with values outside the enum, so a bad rarity still gets a
        // frame colour.
        case Rarity::Common:
        default:
            return ui::theme::kRarityCommon;
    }
}

engine::CanvasGroup* GroupOf(engine::GameObject* go) { return go ? go->GetComponent<engine::CanvasGroup>() : nullptr; }
}  // namespace

void CardUI::AssignIcon(const std::string& name, engine::Image* image) {
    if (!image) return;
    if (GameAssetsManager* assets = GameAssetsManager::Instance())
        assets->AssignIcon(name, image);
    else
        image->SetSprite(engine::Sprites::Load(std::string(SpriteNames::ICON_PREFIX) + name));
}

// The view shares the card data with its other holders, so a change made there shows after the
// next ShowInfo. The re-roll button is left alone: the caller decides whether to call SetRefresh.
void CardUI::Init(std::shared_ptr<BattleCardArgs> data, UIBattleSelect* bar) {
    cardData = std::move(data);
    select = bar;
    ShowInfo();
}

void CardUI::ShowInfo() {
    const CardData* card = cardData ? cardData->cardData.get() : nullptr;
    // Without card data the widgets keep what they last showed.
    if (!card) return;
    // A card has one of two faces: add-pawn cards show the unit's icon with a count, the others a
    // single icon. Both switches are set each time, because a re-roll can turn one kind into the
    // other in the same view.
    bool addPawn = card->cardType == BatteleCardType::Add_Pawn;
    if (engine::GameObject* block = add.get()) block->SetActive(addPawn);
    if (engine::Image* icon = costIcon.get()) icon->gameObject().SetActive(!addPawn);
    if (addPawn) {
        AssignIcon(Lower(card->unitName), addIcon.get());
        if (engine::Text* count = addText.get())
            count->SetText(Localization::Get(CardTexts::COUNT_PREFIX) + CommonUtility::FormatNumber(card->num));
    } else {
        // The card name is lower-cased behind the prefix: "Card_Copy_Common" becomes
        // "battle_card_copy_common".
        AssignIcon(std::string(CardTexts::CARD_ICON_PREFIX) + Lower(card->cardName), costIcon.get());
    }
    if (engine::Text* t = text.get()) t->SetText(card->description);
    if (engine::Image* f = frame.get()) f->SetColor(RarityColor(card->rarity));
    if (engine::Text* t = typeText.get())
        t->SetText(Localization::Get(std::string(CardTexts::TYPE_PREFIX) + std::string(EnumName(card->cardType))));
}

// Shows the button with the number of re-rolls left, or hides it when none remain. With 1 left the
// caption is the opening text, "1" and the closing text. With no card data the button keeps its
// state.
void CardUI::SetRefresh() {
    engine::GameObject* button = refreshBtn.get();
    if (!button || !cardData) return;
    if (cardData->cardRefreshCount <= 0) {
        button->SetActive(false);
        return;
    }
    if (engine::Text* t = refreshText.get())
        t->SetText(Localization::Get(CardTexts::REFRESH_OPEN) + std::to_string(cardData->cardRefreshCount) +
                   Localization::Get(CardTexts::REFRESH_CLOSE));
    // Must be read before SetActive(true). The fade plays only when the button appears; a later
    // call that merely updates the count would otherwise make it blink.
    bool wasActive = button->activeSelf();
    button->SetActive(true);
    if (wasActive) return;
    if (engine::CanvasGroup* group = GroupOf(button)) {
        group->SetAlpha(0);
        engine::Tween::Fade(*group, 1, kRefreshFadeSeconds);
    }
}

void CardUI::CloseRefresh() {
    if (engine::GameObject* button = refreshBtn.get()) button->SetActive(false);
}

// The battle acts first, then the view redraws from cardData: SetRefresh for the count left, which
// may hide the button, and ShowInfo for the card itself. With no battle the redraw shows the same
// data again.
void CardUI::OnRefresh() {
    if (BattleSystem* battle = BattleSystem::Instance())
        battle->OnRefreshCard(cardData);
    else
        engine::Log::Warning("no battle to re-roll the card with");
    SetRefresh();
    ShowInfo();
}

// Makes the enlarged copy that follows the pointer, placed in the bar's move layer. Returns null
// when the bar, its layer or the card template is missing, so callers must check. The copy shares
// this view's card data and is not destroyed here.
engine::GameObject* CardUI::GetMove() {
    UIBattleSelect* bar = select.get();
    engine::Transform* layer = bar ? bar->move.get() : nullptr;
    const engine::Template* templ = bar ? engine::Templates::Find(bar->cardViewTemplate) : nullptr;
    if (!layer || !templ) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*templ, layer);
    copy.SetActive(true);
    copy.transform().SetLocalScale({kFollowerScale, kFollowerScale, kFollowerScale});
    if (CardUI* view = copy.GetComponent<CardUI>()) {
        view->Init(cardData, bar);
        // The copy looks like this view, re-roll button included.
        engine::GameObject* mine = refreshBtn.get();
        engine::GameObject* its = view->refreshBtn.get();
        // Init does not touch the re-roll button, so its state and caption are copied by hand.
        // SetRefresh would start its fade on the copy, and could show a button that this view has
        // hidden.
        if (its) its->SetActive(mine && mine->activeSelf());
        if (its && mine && mine->activeSelf() && refreshText && view->refreshText)
            view->refreshText->SetText(refreshText->text());
    }
    return &copy;
}

// Switches off the whole object, not just its graphics; the view and its card data live on, so
// SetDragging(false) brings the same card back.
void CardUI::SetDragging(bool isDragging) { gameObject().SetActive(!isDragging); }

void CardUI::Refresh() {
    if (UIBattleSelect* bar = select.get()) bar->RefreshList(UIBattleSelect::kPlayedRelayoutSeconds);
}

void CardUI::SetInfo() {
    if (UIBattleSelect* bar = select.get()) bar->SetInfo(cardData);
}

void CardUI::HideInfo() {
    if (UIBattleSelect* bar = select.get()) bar->HideInfo();
}

// Plays the card at a point in the world, then has the bar lay out its row again and removes this
// view. The object is destroyed at the end, so callers must not use the view afterwards.
void CardUI::Use(engine::Vec3 worldPos, const std::vector<PawnUnit*>& unitsInRange) {
    // Null entries and repeats are dropped and the first-seen order is kept: A, null, B, A becomes
    // A, B. A unit listed twice thus reaches the battle once.
    std::vector<PawnUnit*> distinct;
    for (PawnUnit* pawn : unitsInRange)
        if (pawn && std::find(distinct.begin(), distinct.end(), pawn) == distinct.end()) distinct.push_back(pawn);
    if (BattleSystem* battle = BattleSystem::Instance())
        battle->UseCard(cardData, worldPos, std::move(distinct));
    else
        engine::Log::Warning("no battle to play the card in");
    Refresh();
    // The bar is looked up again rather than kept from before, since UseCard and Refresh run
    // outside code in between.
    if (UIBattleSelect* bar = select.get()) bar->Inspect();
    // Comes last because the steps above still read this view's members.
    engine::Object::Destroy(gameObject());
}

// ---------------------------------------------------------------- template

namespace {
constexpr engine::Color kCardInner = engine::Color::FromBytes(28, 32, 44);
constexpr engine::Color kRefreshButton = engine::Color::FromBytes(46, 150, 96);
}  // namespace

void BuildCardUI(engine::GameObject& root) {
    ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {CardUI::kWidth, CardUI::kHeight});
    // The frame takes the rarity's colour and catches the press that starts a drag.
    engine::Image& frame = ui::Panel(root, "", ui::theme::kRarityCommon, /*raycastTarget=*/true);
    auto& inner = ui::Child(root, "Inner");
    ui::Stretch(inner, 7);
    // Replaces the even margin with one that leaves room for the caption. The size shrinks by 14
    // and 54 and the centre moves down 20, which leaves 7 at the sides, 27 - 20 = 7 at the bottom
    // and 27 + 20 = 47 at the top. The caption ends at 4 + 36 = 40.
    inner.rectTransform()->sizeDelta = {-14, -54};
    inner.rectTransform()->anchoredPosition = {0, -20};
    ui::Panel(inner, "", kCardInner);

    auto& caption = ui::Child(root, "Type");
    ui::Place(caption, {0.5f, 1}, {0.5f, 1}, {0, -4}, {CardUI::kWidth - 12, 36});
    engine::Text& typeText = ui::Label(caption, "Text", "", ui::theme::kFontTiny);
    typeText.SetFontStyle(engine::Text::FontStyle::Bold);

    // Both faces are built at the same place; ShowInfo switches one of them off.
    engine::Image& costIcon = ui::Icon(root, "CostIcon", "", {0, 36}, {120, 120});

    auto& add = ui::Child(root, "Add");
    // The count stands beside the unit's icon, clear of it.
    engine::Image& addIcon = ui::Icon(add, "AddIcon", "", {-30, 40}, {104, 104});
    auto& countBox = ui::Child(add, "Count");
    // The icon spans x from -82 to 22 and this box from 24 to 92, so a wider icon or box would
    // make them overlap.
    ui::Place(countBox, {0.5f, 0.5f}, {0.5f, 0.5f}, {58, 6}, {68, 50});
    engine::Text& addText =
        ui::Label(countBox, "Text", "", ui::theme::kFontBody, engine::TextAnchor::MiddleCenter, ui::theme::kGlow);
    addText.SetFontStyle(engine::Text::FontStyle::Bold);
    // Copies can reach two and three digits ("x12"): the count shrinks rather than losing a digit.
    addText.SetResizeTextForBestFit(true);
    addText.SetResizeTextMinSize(ui::theme::kFontMicro);
    addText.SetResizeTextMaxSize(ui::theme::kFontBody);

    auto& body = ui::Child(root, "Description");
    ui::Place(body, {0.5f, 0}, {0.5f, 0}, {0, 12}, {CardUI::kWidth - 24, 96});
    engine::Text& text = ui::Label(body, "Text", "", 21);

    // The re-roll button sits under the card (only offered cards show it).
    auto& refresh = engine::GameObject::CreateUI("RefreshBtn", &root.transform());
    // Anchored to the card's bottom edge by its own top edge, so it hangs 14 below the card and
    // outside its rectangle.
    ui::Place(refresh, {0.5f, 0}, {0.5f, 1}, {0, -14}, {184, 64});
    ui::Panel(refresh, "", kRefreshButton);
    refresh.AddComponent<engine::CanvasGroup>();
    engine::Button& refreshButton = ui::MakeButton(refresh);
    engine::Text& refreshText = ui::Label(refresh, "Text", "", ui::theme::kFontCaption);
    // Starts hidden, so the first SetRefresh with re-rolls left finds it inactive and plays the
    // fade.
    refresh.SetActive(false);

    // The component is added once the widgets exist, and the references below are what its methods
    // work on. A new widget has to be assigned here too, or the null tests will skip it without a
    // message.
    auto& view = root.AddComponent<CardUI>();
    view.frame = &frame;
    view.typeText = &typeText;
    view.costIcon = &costIcon;
    view.add = &add;
    view.addIcon = &addIcon;
    view.addText = &addText;
    view.text = &text;
    view.refreshBtn = &refresh;
    view.refreshText = &refreshText;
    refreshButton.onClick.AddListener(&view, &CardUI::OnRefresh);
}
