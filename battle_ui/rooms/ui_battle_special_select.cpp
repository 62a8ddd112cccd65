/*
 * Builds the choice panel of a special room and fills it with what the battle offers.
 * BuildUIBattleSpecialSelect lays out the objects for a kind and stores references to them in the
 * component it adds to the root; the setters later work only through those references and skip one
 * that is empty. LookOf holds what differs between the kinds, so the layout code itself is shared.
 * SetButton and SetAllowButton both switch btn1 on or off, so the later call wins.
 */
#include "battle_ui/rooms/ui_battle_special_select.h"

#include "battle_ui/rooms/room_texts.h"
#include "core/assets/game_assets_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/common_utility.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/ui_localization.h"

namespace {

/// The text of a button's first child.
engine::Text* FirstChildText(engine::GameObject* button) {
    if (!button || button->transform().childCount() == 0) return nullptr;
    // Inactive objects are searched too, because the look-alike is hidden when the panel is built
    // and must still receive its text.
    return button->transform().GetChild(0)->gameObject().GetComponentInChildren<engine::Text>(/*includeInactive=*/true);
}

// Passes null through, so a caller can chain it with FirstChildText or test the result once.
engine::GameObject* ObjectOf(engine::Button* button) { return button ? &button->gameObject() : nullptr; }

}  // namespace

void UIBattleSpecialSelect::SetAllowButton(bool isAllow) {
    // The look-alike and btn1 get opposite states. SetButton never touches the look-alike, so
    // calling it with a first action after SetAllowButton(false) would leave both showing in the
    // same place.
    if (engine::GameObject* look = btnNoAllow.get()) look->SetActive(!isAllow);
    if (engine::GameObject* first = ObjectOf(btn1.get())) first->SetActive(isAllow);
}

void UIBattleSpecialSelect::SetTitle(const std::string& text) {
    if (engine::Text* t = title.get()) t->SetText(text);
}

void UIBattleSpecialSelect::SetButton(const std::vector<std::function<void()>>& actions) {
    // An index past the end becomes an empty function, which SetupButton treats as a missing
    // action. With one action btn1 shows and btn2 hides; with an empty list both hide.
    SetupButton(btn1.get(), actions.size() > 0 ? actions[0] : std::function<void()>{});
    SetupButton(btn2.get(), actions.size() > 1 ? actions[1] : std::function<void()>{});
}

void UIBattleSpecialSelect::SetupButton(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    // Clearing comes before the test for an action, so a hidden button keeps no old action, and a
    // second setup replaces the first instead of running both on one click.
    button->onClick.RemoveAllListeners();
    if (!action) {
        button->gameObject().SetActive(false);
        return;
    }
    button->gameObject().SetActive(true);
    button->onClick.AddListener(std::move(action));
}

void UIBattleSpecialSelect::SetButtenText(const std::vector<std::string>& buttonTexts) {
    if (buttonTexts.size() > 0) {
        if (engine::Text* t = FirstChildText(ObjectOf(btn1.get()))) t->SetText(buttonTexts[0]);
        // The look-alike stands in for btn1, so it must carry the same words, whichever of the two
        // is showing.
        if (engine::Text* t = FirstChildText(btnNoAllow.get())) t->SetText(buttonTexts[0]);
    }
    if (buttonTexts.size() > 1)
        if (engine::Text* t = FirstChildText(ObjectOf(btn2.get()))) t->SetText(buttonTexts[1]);
}

void UIBattleSpecialSelect::SetItem(const std::shared_ptr<const BattleItemArgs>& itemdata) {
    engine::Image* picture = item.get();
    // Only the picture and the description change here; the buttons stay as SetButton and
    // SetAllowButton left them.
    if (!itemdata) {
        // Every relic is held already: nothing is on offer.
        if (picture) picture->gameObject().SetActive(false);
        if (engine::Text* info = itemInfo.get())
            info->SetText(CommonUtility::LocalizedText(RoomTexts::NO_RELIC, "Nothing left to offer."));
        return;
    }
    if (picture) {
        // An earlier call without an item may have hidden the picture, so it is switched on again.
        picture->gameObject().SetActive(true);
        if (GameAssetsManager* assets = GameAssetsManager::Instance())
            assets->AssignSpriteUI(itemdata->itemIcon, picture);
        else
            engine::Log::Warning("GameAssetsManager does not exist; the picture of '{}' stays", itemdata->itemName);
    }
    // The description is set even when the picture could not be.
    if (engine::Text* info = itemInfo.get()) info->SetText(itemdata->itemDescription);
}

// ---------------------------------------------------------------- the template

namespace {

// Each special room's own accent (the merchant's is the battle's amber).
constexpr engine::Color kSpringAccent = engine::Color::FromBytes(80, 170, 230);
constexpr engine::Color kSacrificeAccent = engine::Color::FromBytes(200, 60, 70);
constexpr engine::Color kThiefAccent = engine::Color::FromBytes(150, 110, 200);
constexpr engine::Color kScreenShade{0.05f, 0.06f, 0.1f, 0.94f};
constexpr engine::Color kSecondButton = engine::Color::FromBytes(70, 78, 96);
constexpr engine::Color kGreyedButton = engine::Color::FromBytes(80, 80, 84);
constexpr engine::Color kGreyedText = engine::Color::FromBytes(170, 170, 170);

// What one kind of panel shows from the start. A null field means that the builder leaves that
// part blank for a setter to fill; titleKey is used without a test, so it must not be null.
struct KindLook {
    const char* titleKey;
    const char* picture;   // the panel's own picture (the spring's; the others show their item's)
    const char* infoKey;   // the panel's own description, when it shows no item
    const char* firstKey;  // fixed button texts of a panel the battle gives none
    const char* secondKey;
    engine::Color accent;
};

KindLook LookOf(UIBattleSpecialSelect::Kind kind) {
    using K = UIBattleSpecialSelect::Kind;
    switch (kind) {
        case K::Spring:
            return {
                RoomTexts::TITLE_SPRING, "icon_room_spring", RoomTexts::SPRING_INFO, nullptr, nullptr, kSpringAccent};
        case K::Sacrifice:
            return {RoomTexts::TITLE_SACRIFICE, nullptr, nullptr, nullptr, nullptr, kSacrificeAccent};
        case K::Thief:
            return {RoomTexts::TITLE_THIEF, nullptr,     nullptr, RoomTexts::THIEF_TAKE,
                    RoomTexts::THIEF_LEAVE, kThiefAccent};
        case K::Merchant:
            return {RoomTexts::TITLE_MERCHANT, nullptr, nullptr, nullptr, nullptr, ui::theme::kBattleAccent};
    }
    // Reached only by a value outside the enumerators. The title key is an empty string, not null,
    // because the builder passes it on unchecked.
    return {"", nullptr, nullptr, nullptr, nullptr, engine::Color::white()};
}

/// A button of the panel: a coloured plate and its text as the first child.
engine::GameObject& PanelButton(engine::GameObject& parent, std::string name, engine::Vec2 pos, engine::Color plate,
                                engine::Color textColor, const char* key) {
    // Anchored to the middle of the bottom edge. At 420 wide, buttons placed at x -230 and 230
    // span -440 to -20 and 20 to 440, which leaves a gap of 40.
    auto& go = engine::GameObject::CreateUI(std::move(name), &parent.transform());
    ui::Place(go, {0.5f, 0}, {0.5f, 0}, pos, {420, 130});
    ui::Panel(go, "", plate);
    engine::Text* text = nullptr;
    if (key) {
        text = ui::LocalizedLabel(go, "Text", key, ui::theme::kFontButton, engine::TextAnchor::MiddleCenter, textColor)
                   .content.get();
    } else {
        text = &ui::Label(go, "Text", "", ui::theme::kFontButton, engine::TextAnchor::MiddleCenter, textColor);
        // Text that the battle supplies has no known length, so it may shrink from the button size
        // down to the footnote size to fit the plate.
        text->SetResizeTextForBestFit(true);
        text->SetResizeTextMinSize(ui::theme::kFontFootnote);
        text->SetResizeTextMaxSize(ui::theme::kFontButton);
    }
    text->SetFontStyle(engine::Text::FontStyle::Bold);
    return go;
}

}  // namespace

void BuildUIBattleSpecialSelect(engine::GameObject& root, UIBattleSpecialSelect::Kind kind) {
    KindLook look = LookOf(kind);
    ui::Stretch(root);
    // The shade covers the whole root and is a raycast target, so it takes the clicks that miss
    // the buttons.
    ui::Panel(root, "", kScreenShade, /*raycastTarget=*/true);
    auto& edge = ui::Child(root, "Edge");
    // The width of 0 goes with stretchX: the strip follows the root's width and is 8 high.
    ui::Place(edge, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 8}, /*stretchX=*/true);
    ui::Panel(edge, "", look.accent);
    auto& panel = root.AddComponent<UIBattleSpecialSelect>();

    auto& titleBox = engine::GameObject::CreateUI("Title", &root.transform());
    ui::Place(titleBox, {0.5f, 1}, {0.5f, 1}, {0, -36}, {900, 90});
    panel.title = ui::LocalizedLabel(titleBox, "Text", look.titleKey, 62, engine::TextAnchor::MiddleCenter, look.accent)
                      .content.get();
    panel.title->SetFontStyle(engine::Text::FontStyle::Bold);

    // The picture on the left, its description beside it.
    engine::Image& picture = ui::Icon(root, "Item", look.picture ? look.picture : "", {-320, 60}, {230, 230});
    // Only a kind with its own picture loads a sprite here; the others wait for SetItem.
    if (look.picture) picture.SetSprite(engine::Sprites::Load(look.picture));
    panel.item = &picture;
    auto& infoBox = engine::GameObject::CreateUI("ItemInfo", &root.transform());
    ui::Place(infoBox, {0.5f, 0.5f}, {0.5f, 0.5f}, {130, 60}, {600, 250});
    engine::Text* info = nullptr;
    if (look.infoKey)
        info = ui::LocalizedLabel(infoBox, "Text", look.infoKey, ui::theme::kFontBody, engine::TextAnchor::MiddleLeft)
                   .content.get();
    else
        info = &ui::Label(infoBox, "Text", "", ui::theme::kFontBody, engine::TextAnchor::MiddleLeft);
    // Lines wrap at the box's width first; best fit then shrinks a long description from the body
    // size towards the caption size.
    info->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
    info->SetResizeTextForBestFit(true);
    info->SetResizeTextMinSize(ui::theme::kFontCaption);
    info->SetResizeTextMaxSize(ui::theme::kFontBody);
    panel.itemInfo = info;

    // The two choices along the bottom; the look-alike of the first sits in its place.
    auto& first =
        PanelButton(root, "Btn1", {-230, 50}, ui::theme::kBattleAccent, ui::theme::kBattleAccentInk, look.firstKey);
    panel.btn1 = &ui::MakeButton(first);
    auto& second = PanelButton(root, "Btn2", {230, 50}, kSecondButton, engine::Color::white(), look.secondKey);
    panel.btn2 = &ui::MakeButton(second);
    // Same position and same first key as Btn1, so the thief's look-alike has its text at once. It
    // never goes through MakeButton and gets no click action.
    auto& greyed = PanelButton(root, "BtnNoAllow", {-230, 50}, kGreyedButton, kGreyedText, look.firstKey);
    panel.btnNoAllow = &greyed;
    // Starts hidden, so a panel whose first choice costs nothing need not call SetAllowButton.
    greyed.SetActive(false);
}
