/*
 * Fills the small card views with data, passes their taps to CardSystem and builds the widget
 * trees of three of them. A builder adds the component, creates its children and stores references
 * to them in the component's fields; Init then writes sprites, texts and marks through those
 * fields, so the builder has to run first. Taps go from the button's listener to OnSelect, which
 * uses the name or index that Init stored. The equip and tower slots also keep a mode flag,
 * isShow, which OnShow and OnHide switch together with an endless pulse on the slot's transform.
 */
#include "lobby/cards/card_views.h"

#include <fmt/format.h>

#include "core/assets/asset_names.h"
#include "core/data/enum_info.h"
#include "core/data/game_data.h"
#include "core/locale/localization.h"
#include "core/save/user_save_data.h"
#include "core/save/user_unit_data.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/cards/card_system.h"
#include "lobby/cards/card_texts.h"
#include "lobby/common/lobby_ui.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/sliced_bar.h"
#include "ui/widgets/ui_localization.h"

std::string CardSpriteNames::GetUnitIconName(const std::string& unitName, int stage) {
    return unitName + SpriteNames::UNIT_STAGE_SEPARATOR + std::to_string(stage);
}

// The enum's number is part of the sprite name here and in NameBg, so renumbering Rarity would
// give cards other sprites.
std::string CardSpriteNames::CardBg(Rarity rarity) { return kCardBgPrefix + std::to_string(static_cast<int>(rarity)); }

std::string CardSpriteNames::NameBg(Rarity rarity) {
    return kNameBgPrefix + std::to_string(static_cast<int>(rarity)) + kNameBgSuffix;
}

namespace {

// The pattern comes from the localization at run time, so fmt cannot check it while compiling:
// each language's text must be a valid fmt pattern that takes one integer.
std::string LevelShort(int level) {
    return fmt::format(fmt::runtime(Localization::Get(CardPageTexts::LEVEL_SHORT)), level);
}

// Old tweens are stopped and the scale set back to 1 first, so calling it twice neither stacks two
// pulses nor starts from a half-grown size. With scale 1.1 and 0.5 seconds the slot grows for half
// a second, shrinks for the next half, and repeats until its tweens are killed.
void Pulse(engine::Transform& t, float scale, float seconds) {
    engine::Tween::KillAll(&t);
    t.SetLocalScale({1, 1, 1});
    engine::Tween::Scale(t, scale, seconds).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

void StopPulse(engine::Transform& t) {
    engine::Tween::KillAll(&t);
    t.SetLocalScale({1, 1, 1});
}

}  // namespace

// ---------------------------------------------------------------- list cell

void CardViewSlot::Init(const CardSlotInfo& args) {
    cardSlotArgs = args;
    ui::AssignSprite(CardSpriteNames::CardBg(args.rarity), imgBg.get());
    ui::AssignSprite(CardSpriteNames::NameBg(args.rarity), nameBg.get());
    ui::AssignIcon(CardSpriteNames::GetUnitIconName(args.unitName, args.stage), imgIcon.get());
    if (textName) textName->SetText(args.unitDisplayName);
    lobbyui::SetActive(lockIcon, args.isLock);
    if (textLevel) textLevel->SetText(LevelShort(args.level));
    lobbyui::SetActive(pin, args.isPinShow);
    // For a locked card just the level plate goes, not the bar itself. The plate is looked up by
    // name, and a bar without such a child is left as it is.
    if (bar)
        if (engine::Transform* owned = bar->transform().Find(kBarOwnedChild))
            owned->gameObject().SetActive(!args.isLock);
    lobbyui::SetActive(max, args.isMaxLevel);
}

// The lock is not tested here: a tap on a locked card goes to the service as well.
void CardViewSlot::OnSelect() {
    if (CardSystem* cards = CardSystem::Instance())
        cards->OnSelectCard(cardSlotArgs.unitName);
    else
        engine::Log::Warning("CardSystem does not exist; the card's detail does not open");
}

// ---------------------------------------------------------------- equip slot

void CardSelectViewSlot::Init(int slotIndex, const UnitArgs& unitArgs) {
    index = slotIndex;
    unitName = unitArgs.unitName;
    // Asks for the icon by the plain unit name, whereas the list cell asks for the one of the
    // card's stage.
    ui::AssignIcon(unitArgs.unitName, icon.get());
    ui::AssignSprite(CardSpriteNames::CardBg(unitArgs.rarity), bg.get());
    ui::AssignSprite(CardSpriteNames::NameBg(unitArgs.rarity), nameBg.get());
    if (textName) textName->SetText(unitArgs.unitDisplayName);
    // Level 1 is shown when there is no save or the unit has no record in it.
    int level = 1;
    if (const auto& save = GameData::userData; save && save->userUnit)
        if (auto record = save->userUnit->OnGetUnit(unitArgs.unitName)) level = record->level;
    if (textLevel) textLevel->SetText(LevelShort(level));
    // Ends equip mode, so a slot that is filled again while pulsing stops and returns to normal
    // size.
    OnHide();
}

void CardSelectViewSlot::OnShow() {
    isShow = true;
    Pulse(transform(), pulseScale, pulseSeconds);
}

void CardSelectViewSlot::OnHide() {
    isShow = false;
    StopPulse(transform());
}

// The pulse has no end of its own, so it is killed before the transform it scales goes away.
void CardSelectViewSlot::OnDestroy() { engine::Tween::KillAll(&transform()); }

void CardSelectViewSlot::OnSelect() {
    CardSystem* cards = CardSystem::Instance();
    if (!cards) {
        engine::Log::Warning("CardSystem does not exist; the equip slot does nothing");
        return;
    }
    if (isShow)
        cards->OnEquipUnit(index);
    else
        cards->OnSelectCard(unitName);
}

// ---------------------------------------------------------------- tower slot

void TowerSelectViewSlot::Init(int slotIndex, const UnitArgs& unitArgs, const UserUnit&) {
    index = slotIndex;
    towerName = unitArgs.unitName;
    ui::AssignIcon(unitArgs.unitName, icon.get());
    if (textName) textName->SetText(unitArgs.unitDisplayName);
    // Besides stopping the pulse this turns the button off, so unlike an equip slot, a tower slot
    // accepts taps just between OnShow and OnHide.
    OnHide();
}

void TowerSelectViewSlot::OnShow() {
    isShow = true;
    if (button) button->SetInteractable(true);
    Pulse(transform(), pulseScale, pulseSeconds);
}

void TowerSelectViewSlot::OnHide() {
    isShow = false;
    if (button) button->SetInteractable(false);
    StopPulse(transform());
}

void TowerSelectViewSlot::OnDestroy() { engine::Tween::KillAll(&transform()); }

// ---------------------------------------------------------------- lines and drawn cards

void CardViewInfoStatusSlot::Init(const CardStatusInfo& info) {
    ui::AssignIcon(info.statusName, icon.get());
    if (textValue) textValue->SetText(std::to_string(info.value));
    if (textValueNextLevel) textValueNextLevel->SetText(std::to_string(info.valueNextLevel));
}

void CardViewSkillSlot::SetSkill(int index, const std::string& desc, bool isLock) {
    // Index counts from 0 and star i shows when i <= index: with five stars, index 2 shows stars
    // 0, 1 and 2. An index past the last child shows them all and a negative one shows none.
    if (starContainer)
        for (int i = 0; i < starContainer->childCount(); ++i)
            starContainer->GetChild(i)->gameObject().SetActive(i <= index);
    if (textDesc) textDesc->SetText(desc);
    lobbyui::SetActive(objLock, isLock);
    lobbyui::SetActive(objUnlock, !isLock);
}

void UnitViewSlot::Init(const UserUnit& unitData) {
    ui::AssignIcon(unitData.unitName, icon.get());
    if (text) text->SetText(std::to_string(unitData.exp));
}

// ---------------------------------------------------------------- templates

namespace {

// The anchor is also passed as the box's pivot, so the plate hangs inside the corner it is
// anchored to: {0, 1} with position {10, -8} puts its top left corner 10 right of and 8 below the
// parent's. Returns the label, not the plate, since the text is filled in later.
engine::Text& PlateLabel(engine::GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos,
                         engine::Vec2 size, engine::Color plate, int fontSize, engine::Color ink) {
    engine::GameObject& box = ui::Box(parent, name, anchor, pos, size, anchor);
    ui::Panel(box, "", plate);
    return ui::Label(box, "Text", "", fontSize, engine::TextAnchor::MiddleCenter, ink);
}

// Lets a long name shrink to stay in its strip; `size` is the upper bound and kFontMicro the lower
// one.
void FitName(engine::Text& text, int size) {
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(ui::theme::kFontMicro);
    text.SetResizeTextMaxSize(size);
}

}  // namespace

void BuildCardViewSlot(engine::GameObject& root) {
    ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {236, 318});
    auto& cell = root.AddComponent<CardViewSlot>();
    // This sprite shows until Init assigns the one of the card's rarity. The background takes
    // raycasts because the button on the same object gets its taps through it.
    cell.imgBg = &ui::Panel(root, "card_bg_1", engine::Color::white(), /*raycastTarget=*/true);
    cell.imgBg->SetType(engine::Image::Type::Sliced);
    // The listener keeps a Ref and tests it, so a tap that arrives once the component is gone does
    // nothing.
    engine::Ref<CardViewSlot> ref = &cell;
    ui::MakeButton(root).onClick.AddListener([ref] {
        if (ref) ref->OnSelect();
    });
    root.AddComponent<ButtonFeedbackHandler>();
    // The icon starts below the level chip in the corner, so "Lv.20" never sits on the unit's picture.
    cell.imgIcon = &ui::Icon(root, "Icon", SpriteNames::PLACEHOLDER, {0, 26}, {170, 170});
    cell.Shape = &ui::Box(root, "Shape", {0, 26}, {170, 170});

    engine::GameObject& nameStrip = ui::Box(root, "NameBg", {0.5f, 0}, {0, 14}, {214, 62}, {0.5f, 0});
    cell.nameBg = &ui::Panel(nameStrip, "card_name_1_bg");
    cell.nameBg->SetType(engine::Image::Type::Sliced);
    cell.textName = &ui::Label(nameStrip, "Text", "", ui::theme::kFontCaption, engine::TextAnchor::MiddleCenter,
                               ui::theme::kPageText);
    FitName(*cell.textName, ui::theme::kFontCaption);

    engine::GameObject& bar = ui::Box(root, "Bar", {0, 1}, {10, -8}, {104, 40}, {0, 1});
    cell.bar = &bar.AddComponent<SlicedBar>();
    // The name must stay the shared constant, because Init finds the plate by it.
    engine::GameObject& level = ui::Child(bar, CardViewSlot::kBarOwnedChild);
    ui::Panel(level, "", ui::theme::Alpha(ui::theme::kBar, 220));
    cell.textLevel = &ui::Label(level, "Text", "", ui::theme::kFontFootnote, engine::TextAnchor::MiddleCenter,
                                ui::theme::kTextEmphasis);

    // A locked card: its face dimmed under a lock.
    engine::GameObject& lock = ui::Box(root, "Lock", {0, 0}, {236, 318});
    ui::Panel(lock, "", ui::theme::Alpha(ui::theme::kShade, 150));
    ui::Icon(lock, "Icon", "icon_lock", {0, 26}, {96, 96});
    cell.lockIcon = &lock;
    // The lock, the pin and the max mark start hidden; Init switches each by its own flag.
    lock.SetActive(false);

    engine::GameObject& pin = ui::Box(root, "Pin", {1, 1}, {-8, -8}, {64, 64}, {1, 1});
    ui::Panel(pin, "icon_card_pin");
    cell.pin = &pin;
    pin.SetActive(false);

    engine::GameObject& maxMark = ui::Box(root, "Max", {0.5f, 0}, {0, 84}, {120, 42}, {0.5f, 0});
    ui::Panel(maxMark, "", ui::theme::kRarityLegendary);
    ui::LocalizedLabel(maxMark, "Text", CardPageTexts::MAX, ui::theme::kFontFootnote, engine::TextAnchor::MiddleCenter,
                       ui::theme::kBattleAccentInk);
    cell.max = &maxMark;
    maxMark.SetActive(false);

    // Texts the list leaves empty.
    for (auto [field, name] :
         {std::pair{&CardViewSlot::textExp, "TextExp"}, std::pair{&CardViewSlot::addtext, "AddText"},
          std::pair{&CardViewSlot::textUnlock, "TextUnlock"}}) {
        // Each pair holds a pointer to a member and a box name, so `cell.*field` below sets the
        // matching field of the cell.
        engine::GameObject& box = ui::Box(root, name, {0, -40}, {200, 40});
        cell.*field = &ui::Label(box, "Text", "", ui::theme::kFontMicro, engine::TextAnchor::MiddleCenter,
                                 ui::theme::kPageTextDim);
        box.SetActive(false);
    }
}

// Sets no size or position for the root, unlike the other two builders; the caller has to place
// it.
void BuildCardSelectViewSlot(engine::GameObject& root) {
    auto& slot = root.AddComponent<CardSelectViewSlot>();
    slot.bg = &ui::Panel(root, "card_bg_1", engine::Color::white(), /*raycastTarget=*/true);
    slot.bg->SetType(engine::Image::Type::Sliced);
    engine::Ref<CardSelectViewSlot> ref = &slot;
    ui::MakeButton(root).onClick.AddListener([ref] {
        if (ref) ref->OnSelect();
    });
    root.AddComponent<ButtonFeedbackHandler>();
    // Below the level chip in the corner, as on the card cells.
    slot.icon = &ui::Icon(root, "Icon", SpriteNames::PLACEHOLDER, {0, 17}, {160, 160});
    engine::GameObject& nameStrip = ui::Box(root, "NameBg", {0.5f, 0}, {0, 12}, {270, 60}, {0.5f, 0});
    slot.nameBg = &ui::Panel(nameStrip, "card_name_1_bg");
    slot.nameBg->SetType(engine::Image::Type::Sliced);
    slot.textName = &ui::Label(nameStrip, "Text", "", ui::theme::kFontFootnote, engine::TextAnchor::MiddleCenter,
                               ui::theme::kPageText);
    FitName(*slot.textName, ui::theme::kFontFootnote);
    slot.textLevel = &PlateLabel(root, "Level", {0, 1}, {10, -8}, {104, 40}, ui::theme::Alpha(ui::theme::kBar, 220),
                                 ui::theme::kFontFootnote, ui::theme::kTextEmphasis);
}

// A drawn card gets no button and no listener; it just displays what Init writes.
void BuildUnitViewSlot(engine::GameObject& root) {
    ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 240});
    auto& slot = root.AddComponent<UnitViewSlot>();
    ui::Panel(root, "reward_frame_common");
    slot.icon = &ui::Icon(root, "Icon", SpriteNames::PLACEHOLDER, {0, 24}, {140, 140});
    engine::GameObject& amount = ui::Box(root, "Num", {0.5f, 0}, {0, 14}, {190, 56}, {0.5f, 0});
    slot.text = &ui::Label(amount, "Text", "", ui::theme::kFontSubhead, engine::TextAnchor::MiddleCenter,
                           ui::theme::kTextCounter);
}
