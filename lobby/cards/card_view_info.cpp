/*
 * Builds the detail view of one unit card and redraws it from a CardInfoArgs. BuildCardViewInfo
 * creates the object tree, stores pointers to its parts in the view and wires the buttons;
 * OnRefresh must come after it, because it finds many parts by child name or child index. A tap on
 * upgrade goes through OnUpgrade to CardSystem, which refreshes the detail and then runs the
 * callback that shows the level-up effect. The timer hideLevelUp_ ends that effect, and each path
 * that redraws, hides or destroys the view stops it. Null pointers to most parts are tolerated, so
 * a view with fewer parts still refreshes.
 */
#include "lobby/cards/card_view_info.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "core/assets/asset_names.h"
#include "core/data/enum_info.h"
#include "core/data/item_data.h"
#include "core/locale/localization.h"
#include "core/rules/formula_math.h"
#include "core/rules/growth_formula.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "lobby/cards/card_system.h"
#include "lobby/cards/card_texts.h"
#include "lobby/cards/card_views.h"
#include "lobby/common/lobby_ui.h"
#include "meta/audio/audio_helper.h"
#include "meta/items/item_system.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/sliced_bar.h"
#include "ui/widgets/ui_localization.h"

namespace {

// Only the ASCII letters a to z change; other bytes pass through, so multi-byte UTF-8 letters stay
// whole. 'c' becomes 'c' - 'a' + 'A' = 'C'.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

/// A shown value: cut to a whole number, and never past the 32-bit range (a speed of 0 reads 0).
int Whole(float value) { return std::isfinite(value) ? formula::SaturateWhole(std::trunc(value)) : 0; }

// Null for a missing parent or an index past the last child, so a stat container with fewer cells
// just skips those stats. A negative index is not checked; the callers pass constants from 0 to 5.
engine::Transform* Child(engine::Transform* parent, int i) {
    return parent && i < parent->childCount() ? parent->GetChild(i) : nullptr;
}

}  // namespace

// The pending timer belongs to this view, so it ends with it.
void CardViewInfo::OnDestroy() { hideLevelUp_.Stop(); }

// Lights the first `star` children and turns the rest off: with four children and star 3, indexes
// 0 to 2 show and 3 is hidden. A star of 0 or less hides the whole row, and one above the child
// count lights it all.
void CardViewInfo::SetStar(engine::Transform* container, int star) {
    if (!container) return;
    for (int i = 0; i < container->childCount(); ++i) container->GetChild(i)->gameObject().SetActive(i < star);
}

// One cell of the stage row: the unit's icon as it looks at that stage, with as many stars lit.
// Both parts are found by name, so the names must match the ones the template gives them.
void CardViewInfo::SetStage(engine::Transform& stage, const std::string& unitName, int star, bool) {
    if (engine::Transform* icon = stage.Find(kStageIcon))
        ui::AssignIcon(CardSpriteNames::GetUnitIconName(unitName, star),
                       icon->gameObject().GetComponent<engine::Image>());
    SetStar(stage.Find(kStageStars), star);
}

// Fills one stat cell. The gain is shown only when it is above 0; stats that do not grow with the
// level pass 0 and show their value alone.
void CardViewInfo::SetDetail(engine::Transform& detail, float value, float addValue) {
    if (engine::Transform* v = detail.Find(kDetailValue))
        if (auto* text = v->gameObject().GetComponentInChildren<engine::Text>(true))
            text->SetText(std::to_string(Whole(value)));
    if (engine::Transform* add = detail.Find(kDetailAdd)) {
        add->gameObject().SetActive(addValue > 0);
        // The `true` includes inactive objects in the search: the gain box may have been switched
        // off just above, and its text is still written.
        if (auto* text = add->gameObject().GetComponentInChildren<engine::Text>(true))
            text->SetText("+" + std::to_string(Whole(addValue)));
    }
}

// Redraws the whole view for one card. Everything comes from the arguments except the player's
// coins, which are read from the item system at the time of the call, so the view must be
// refreshed again when the coins change.
void CardViewInfo::OnRefresh(const CardInfoArgs& a) {
    ui::AssignSprite(CardSpriteNames::kDetailBgPrefix + lobbyui::Lower(EnumName(a.rarity)), card_bg.get());
    ui::AssignIcon(CardSpriteNames::GetUnitIconName(a.unitName, a.stage), card_icon.get());
    SetStar(card_star_container.get(), a.stage);

    if (info_name) info_name->SetText(a.unitDisplayName);
    // The pattern comes from the localization table, so fmt can check it only at run time. "Level
    // {0}" with level 7 reads "Level 7".
    if (info_level) info_level->SetText(fmt::format(fmt::runtime(Localization::Get(CardPageTexts::LEVEL)), a.level));
    if (info_race) info_race->SetText(Upper(EnumName(a.race)));
    if (info_desc) info_desc->SetText(a.unitDesc);
    if (info_type) info_type->SetText(Upper(EnumName(a.pawnType)));
    // A level-up effect left from the previous card or level ends here, along with its timer,
    // which could otherwise cut short the next effect. CardSystem refreshes the detail before it
    // runs the upgrade callback, so the callback has to show the effect after this point.
    hideLevelUp_.Stop();
    lobbyui::SetActive(obj_level_up, false);

    // The child order is the stage order: child 0 shows stage 1 with one star, child 3 stage 4
    // with four. The row previews every stage, whatever stage the card is at.
    if (stage_container)
        for (int i = 0; i < stage_container->childCount(); ++i)
            SetStage(*stage_container->GetChild(i), a.unitName, i + 1, false);

    // Cells are addressed by index, in the order the template adds them: 0 health, 1 attack, 3
    // attack speed, 4 move speed, 5 range. Index 2 is a hidden placeholder. Reordering the
    // template's cells without these indexes puts values under the wrong names.
    if (engine::Transform* health = Child(detail_container.get(), 0)) {
        // The base value is grown to the card's level, and the gain is the difference to the same
        // formula one level higher.
        float now = GrowthFormula::GetPawnHpByLevel(a.level, static_cast<float>(a.maxHealth));
        SetDetail(*health, now, GrowthFormula::GetPawnHpByLevel(a.level + 1, static_cast<float>(a.maxHealth)) - now);
    }
    if (engine::Transform* attack = Child(detail_container.get(), 1)) {
        float now = GrowthFormula::GetPawnAtkByLevel(a.level, a.attack);
        SetDetail(*attack, now, GrowthFormula::GetPawnAtkByLevel(a.level + 1, a.attack) - now);
    }
    // The attack speed is inverted, so a smaller value shows as a larger number: 0.5 gives 1 / 0.5
    // * 10 = 20, and 0.8 gives 12.5, shown as 12. Move speed and range are only scaled by ten, so
    // 1.5 shows as 15.
    if (engine::Transform* speed = Child(detail_container.get(), 3)) SetDetail(*speed, 1 / a.attackSpeed * 10, 0);
    if (engine::Transform* move = Child(detail_container.get(), 4)) SetDetail(*move, a.baseMoveSpeed * 10, 0);
    if (engine::Transform* range = Child(detail_container.get(), 5)) SetDetail(*range, a.range * 10, 0);

    // The fill stays at or below 1 while the text keeps the real numbers: 30 of 40 fills 0.75, and
    // 50 of 40 fills the bar but reads "50/40". A needed experience of 0 counts as full, which
    // also avoids dividing by zero.
    if (evolve_bar) evolve_bar->OnSetFill(a.needExp > 0 ? std::min(static_cast<float>(a.exp) / a.needExp, 1.0f) : 1.0f);
    if (evolve_bar_text) evolve_bar_text->SetText(std::to_string(a.exp) + "/" + std::to_string(a.needExp));

    if (up_cost) up_cost->SetText(std::to_string(a.cost));
    // The upgrade button and the maximum-level plate occupy the same place. The lock and maximum
    // flags let at most one of them show, and a locked card shows neither.
    lobbyui::SetActive(objUpgrade, !a.isLock && !a.isMaxLevel);
    ItemSystem* items = ItemSystem::Instance();
    // Without an item system the player counts as having no coins, so any cost above 0 shows the
    // short look.
    int coins = items ? items->GetItemNum(ItemNames::COIN) : 0;
    if (engine::Transform* button = objUpgrade ? objUpgrade->transform().Find(kUpgradeButton) : nullptr) {
        // Exactly one of the two looks is on, and coins equal to the cost are enough. Only the
        // look changes: the button still takes taps when coins are short, and CardSystem then
        // answers with the item tip.
        if (engine::Transform* enough = button->Find(kUpgradeEnough)) enough->gameObject().SetActive(coins >= a.cost);
        if (engine::Transform* shortOf = button->Find(kUpgradeShort)) shortOf->gameObject().SetActive(coins < a.cost);
    }

    // objBtn is the parent of the equip button and the equipped plate, so hiding it for a locked
    // card hides both. For an owned card the equip flag then picks one of the two.
    lobbyui::SetActive(objBtn, !a.isLock);
    lobbyui::SetActive(objLock, a.isLock);
    if (textLock)
        textLock->SetText(fmt::format(fmt::runtime(Localization::Get(CardPageTexts::UNLOCK_LEVEL)), a.unlockLevel));
    lobbyui::SetActive(objMaxLevel, !a.isLock && a.isMaxLevel);
    lobbyui::SetActive(objEquip, !a.isLock && !a.isEquip);
    lobbyui::SetActive(objEquipped, !a.isLock && a.isEquip);
    // Shown last, once all the parts hold the new card's values.
    gameObject().SetActive(true);
}

// Ends the effect before hiding, so the view does not reopen with it, then asks for the card list
// again so that it reflects changes made while the detail was open. The close button and OnEquip
// both come through here.
void CardViewInfo::OnHide() {
    hideLevelUp_.Stop();
    lobbyui::SetActive(obj_level_up, false);
    gameObject().SetActive(false);
    if (CardSystem* cards = CardSystem::Instance()) cards->OnRefresh();
}

// The visibility of the effect object is itself the flag that blocks a second upgrade, so whatever
// hides the effect also lets OnUpgrade work again.
bool CardViewInfo::IsLevelUpShown() const { return lobbyui::IsShown(obj_level_up); }

void CardViewInfo::OnUpgrade() {
    // The effect of the last level-up still shows: this tap is the same tap again, not a second level-up.
    if (IsLevelUpShown()) return;
    CardSystem* cards = CardSystem::Instance();
    if (!cards) {
        engine::Log::Warning("CardSystem does not exist; Upgrade does nothing");
        return;
    }
    // The callback and the timer hold a Ref and test it before use, since the view may be gone by
    // the time they run.
    engine::Ref<CardViewInfo> self = this;
    cards->OnUpgradeUnit([self] {
        if (!self) return;
        // Stopping the old timer and switching the object off first makes each level-up start the
        // effect afresh, with its full duration.
        self->hideLevelUp_.Stop();
        lobbyui::SetActive(self->obj_level_up, false);
        lobbyui::SetActive(self->obj_level_up, true);
        AudioHelper::PlaySFX(CardSystem::kUpgradeSfx);
        // The handle is kept so that a refresh, a hide or the destruction of the view can cancel
        // the delayed hide.
        self->hideLevelUp_ = CoroutineTimer::Start(*self, self->levelUpSeconds, [self] {
            if (self) self->HideLevelUp();
        });
    });
}

void CardViewInfo::HideLevelUp() { lobbyui::SetActive(obj_level_up, false); }

// The detail closes and the list is refreshed before the equip mode starts, so the request reaches
// a page that is no longer covered. The card to equip is the selection CardSystem holds, which
// hiding the view does not clear.
void CardViewInfo::OnEquip() {
    OnHide();
    if (CardSystem* cards = CardSystem::Instance()) cards->OnSelectEquipMode();
}

// ---------------------------------------------------------------- template

namespace {

using engine::Color;
using engine::TextAnchor;
using engine::Vec2;

// The box hangs from the top centre of the parent, so a negative y moves it down. The label starts
// empty and OnRefresh fills it.
engine::Text& TextBox(engine::GameObject& parent, const char* name, Vec2 pos, Vec2 size, int fontSize, TextAnchor align,
                      Color color) {
    engine::GameObject& box = ui::Box(parent, name, {0.5f, 1}, pos, size, {0.5f, 0.5f});
    return ui::Label(box, "Text", "", fontSize, align, color);
}

// The panel is a raycast target so that the whole area takes the tap. Each control gets a feedback
// handler, which the close button relies on when it sets its own sound.
engine::Button& Control(engine::GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, Color color) {
    engine::GameObject& go = ui::Box(parent, name, anchor, pos, size, {0.5f, 0.5f});
    ui::Panel(go, "", color, /*raycastTarget=*/true);
    go.AddComponent<ButtonFeedbackHandler>();
    return ui::MakeButton(go);
}

/// A row of four stars, lit from the left.
engine::Transform& Stars(engine::GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, float star) {
    // The row is exactly as wide as four stars and three gaps: stars of 64 give 256 + 18 = 274.
    // They start at 0, 70, 140 and 210, so the last one ends at 274. The four children match
    // CardSystem::kMaxStage, and SetStar lights them by index.
    constexpr float kGap = 6;
    engine::GameObject& row = ui::Box(parent, name, anchor, pos, {star * 4 + kGap * 3, star}, {0.5f, 0.5f});
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& s = engine::GameObject::CreateUI("Star" + std::to_string(i + 1), &row.transform());
        ui::Place(s, {0, 0.5f}, {0, 0.5f}, {static_cast<float>(i) * (star + kGap), 0}, {star, star});
        ui::Panel(s, std::string(SpriteNames::ICON_PREFIX) + CardSpriteNames::kStar);
    }
    return row.transform();
}

/// A stat cell: icon, name, value and the next level's gain.
void StatCell(engine::Transform& parent, const char* name, const char* icon, const char* labelKey) {
    // The value and gain boxes take their names from the view's constants because SetDetail looks
    // them up by those names. The gain box starts hidden until a refresh brings a gain above 0.
    engine::GameObject& cell = engine::GameObject::CreateUI(name, &parent);
    ui::Place(cell, {0, 0}, {0.5f, 0.5f}, {0, 0}, {320, 110});
    ui::Panel(cell, "", ui::theme::kRow);
    ui::Icon(cell, "Icon", std::string(SpriteNames::ICON_PREFIX) + icon, {-114, 0}, {76, 76});
    engine::GameObject& label = ui::Box(cell, "Name", {0, 1}, {86, -8}, {226, 40}, {0, 1});
    ui::LocalizedLabel(label, "Text", labelKey, ui::theme::kFontNote, TextAnchor::MiddleLeft, ui::theme::kPageTextDim);
    engine::GameObject& value = ui::Box(cell, CardViewInfo::kDetailValue, {0, 0}, {86, 10}, {130, 56}, {0, 0});
    ui::Label(value, "Text", "0", ui::theme::kFontSubhead, TextAnchor::MiddleLeft, ui::theme::kPageText);
    engine::GameObject& add = ui::Box(cell, CardViewInfo::kDetailAdd, {0, 0}, {214, 10}, {96, 56}, {0, 0});
    // A high level's gain ("+105" beside "1619") shrinks to its box rather than losing its last digit.
    engine::Text& gain =
        ui::Label(add, "Text", "", ui::theme::kFontLabel, TextAnchor::MiddleLeft, ui::theme::kTextPositive);
    gain.SetResizeTextForBestFit(true);
    gain.SetResizeTextMinSize(ui::theme::kFontMicro);
    gain.SetResizeTextMaxSize(ui::theme::kFontLabel);
    add.SetActive(false);
}

}  // namespace

CardViewInfo& BuildCardViewInfo(engine::GameObject& root) {
    auto& view = root.AddComponent<CardViewInfo>();
    ui::Panel(root, "", ui::theme::kPanel, /*raycastTarget=*/true);
    // The button listeners capture this Ref instead of the view itself, and do nothing once the
    // view is gone.
    engine::Ref<CardViewInfo> ref = &view;

    // The card.
    engine::GameObject& card = ui::Box(root, "Card", {0, 1}, {40, -40}, {420, 560}, {0, 1});
    // A starting sprite only; OnRefresh replaces it with the one for the card's rarity.
    view.card_bg = &ui::Panel(card, "card_detail_common");
    view.card_bg->SetType(engine::Image::Type::Sliced);
    view.card_icon = &ui::Icon(card, "Icon", SpriteNames::PLACEHOLDER, {0, 40}, {330, 330});
    view.card_star_container = &Stars(card, "Stars", {0.5f, 0}, {0, 70}, 64);
    engine::GameObject& levelUp = ui::Box(card, "LevelUp", {0.5f, 0.5f}, {0, 40}, {400, 110}, {0.5f, 0.5f});
    ui::Panel(levelUp, "", ui::theme::Alpha(ui::theme::kBar, 230));
    ui::LocalizedLabel(levelUp, "Text", CardPageTexts::LEVEL_UP, ui::theme::kFontTitle, TextAnchor::MiddleCenter,
                       ui::theme::kGlow);
    view.obj_level_up = &levelUp;
    levelUp.SetActive(false);

    // What the card is.
    constexpr float kInfoX = 250;
    view.info_name = &TextBox(root, "Name", {kInfoX, -90}, {500, 90}, ui::theme::kFontSubtitle, TextAnchor::MiddleLeft,
                              ui::theme::kPageAccent);
    // A long unit name shrinks to fit its box, but never below the body size.
    view.info_name->SetResizeTextForBestFit(true);
    view.info_name->SetResizeTextMinSize(ui::theme::kFontBody);
    view.info_name->SetResizeTextMaxSize(ui::theme::kFontSubtitle);
    view.info_level = &TextBox(root, "Level", {kInfoX, -175}, {500, 60}, ui::theme::kFontButton, TextAnchor::MiddleLeft,
                               ui::theme::kPageText);
    // Race and type share one line under the name without overlapping: race covers x 0 to 260 (130
    // ± 130) and type 260 to 500 (380 ± 120), together the 500 width of the name box.
    view.info_race = &TextBox(root, "Race", {kInfoX - 120, -245}, {260, 56}, ui::theme::kFontLabel,
                              TextAnchor::MiddleLeft, ui::theme::kPageTextDim);
    view.info_type = &TextBox(root, "Type", {kInfoX + 130, -245}, {240, 56}, ui::theme::kFontLabel,
                              TextAnchor::MiddleLeft, ui::theme::kPageTextDim);
    view.info_desc = &TextBox(root, "Desc", {kInfoX, -400}, {500, 220}, ui::theme::kFontSmall, TextAnchor::UpperLeft,
                              ui::theme::kPageTextSoft);
    view.info_desc->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);

    engine::Button& close = Control(root, "BtnClose", {1, 1}, {-75, -75}, {110, 110}, ui::theme::kButtonDismiss);
    ui::Label(close.gameObject(), "Text", "X", ui::theme::kFontHeading, TextAnchor::MiddleCenter, ui::theme::kPageText);
    close.onClick.AddListener([ref] {
        if (ref) ref->OnHide();
    });
    close.gameObject().GetComponent<ButtonFeedbackHandler>()->SfxType = UISfxType::Close;

    // The unit at each of its stages.
    engine::GameObject& stages = ui::Box(root, "Stages", {0.5f, 1}, {0, -720}, {1000, 210}, {0.5f, 0.5f});
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& stage = engine::GameObject::CreateUI("Stage" + std::to_string(i + 1), &stages.transform());
        // Centres the four cells on the row: x is -375, -125, 125 and 375, and a width of 230
        // leaves gaps of 20.
        ui::Place(stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {(static_cast<float>(i) - 1.5f) * 250, 0}, {230, 210});
        ui::Panel(stage, "", ui::theme::kSection);
        ui::Icon(stage, CardViewInfo::kStageIcon, SpriteNames::PLACEHOLDER, {0, 22}, {150, 150});
        Stars(stage, CardViewInfo::kStageStars, {0.5f, 0}, {0, 26}, 34);
    }
    view.stage_container = &stages.transform();
    engine::GameObject& stageType = ui::Box(root, "StageType", {0.5f, 1}, {0, -600}, {400, 40}, {0.5f, 0.5f});
    view.stage_type = &stageType;
    view.stage_text =
        &ui::Label(stageType, "Text", "", ui::theme::kFontNote, TextAnchor::MiddleCenter, ui::theme::kPageTextDim);
    stageType.SetActive(false);

    // Experience.
    engine::GameObject& expCaption = ui::Box(root, "ExpCaption", {0.5f, 1}, {-380, -880}, {220, 50}, {0.5f, 0.5f});
    ui::LocalizedLabel(expCaption, "Text", CardPageTexts::EXPERIENCE, ui::theme::kFontLabel, TextAnchor::MiddleLeft,
                       ui::theme::kPageTextDim);
    // The caption ends at x -270 and the bar starts at -250, so they sit side by side. The fill is
    // inset by 4 to leave a border of the field colour.
    engine::GameObject& bar = ui::Box(root, "EvolveBar", {0.5f, 1}, {110, -880}, {720, 50}, {0.5f, 0.5f});
    ui::Panel(bar, "", ui::theme::kField);
    engine::GameObject& fill = ui::Child(bar, "Fill");
    ui::Stretch(fill, 4);
    ui::Panel(fill, "", ui::theme::kPageAccent);
    view.evolve_bar = &bar.AddComponent<SlicedBar>();
    // SlicedBar works on this rectangle, so it must be set before the first refresh calls
    // OnSetFill.
    view.evolve_bar->rectBar = fill.rectTransform();
    view.evolve_bar_text =
        &ui::Label(bar, "Text", "", ui::theme::kFontLabel, TextAnchor::MiddleCenter, ui::theme::kTextBright);

    // Stats: health, attack, (unused), attack speed, move speed, range.
    engine::GameObject& stats = ui::Box(root, "Stats", {0.5f, 1}, {0, -1080}, {1000, 240}, {0.5f, 0.5f});
    // Three columns of 320 with two gaps of 20 fill the 1000 width, and two rows of 110 with one
    // gap fill the 240 height. A change to the cell size, spacing or count has to keep these sums.
    auto& grid = stats.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize({320, 110});
    grid.SetSpacing({20, 20});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    grid.SetChildAlignment(TextAnchor::MiddleCenter);
    StatCell(stats.transform(), "Health", "bond_health", "stat/health");
    StatCell(stats.transform(), "Attack", "bond_attack", "stat/attack");
    // Holds index 2, so that attack speed, move speed and range stay at 3, 4 and 5, where
    // OnRefresh looks for them.
    engine::GameObject& unused = engine::GameObject::CreateUI("Unused", &stats.transform());
    unused.SetActive(false);
    StatCell(stats.transform(), "AttackSpeed", "bond_atkspeed", "stat/atkspeed");
    StatCell(stats.transform(), "Speed", "bond_speed", "stat/speed");
    StatCell(stats.transform(), "Range", "bond_atkrange", "stat/atkrange");
    view.detail_container = &stats.transform();
    engine::GameObject& skills = ui::Box(root, "Skills", {0.5f, 1}, {0, -1200}, {1000, 10}, {0.5f, 0.5f});
    view.skill_container = &skills.transform();

    // The controls along the bottom.
    engine::GameObject& upgrade = ui::Box(root, "ObjUpgrade", {0.5f, 0}, {-240, 130}, {460, 170}, {0.5f, 0.5f});
    // OnRefresh finds this button by name under objUpgrade, and the enough and short looks by name
    // under the button, so all three must stay direct children.
    engine::Button& btnUpgrade =
        Control(upgrade, CardViewInfo::kUpgradeButton, {0.5f, 0.5f}, {0, 0}, {460, 170}, ui::theme::kButton);
    btnUpgrade.onClick.AddListener([ref] {
        if (ref) ref->OnUpgrade();
    });
    engine::GameObject& enough = ui::Child(btnUpgrade.gameObject(), CardViewInfo::kUpgradeEnough);
    ui::Panel(enough, "", ui::theme::kButtonPrimary);
    engine::GameObject& shortOf = ui::Child(btnUpgrade.gameObject(), CardViewInfo::kUpgradeShort);
    ui::Panel(shortOf, "", ui::theme::kButtonNeutral);
    engine::GameObject& upLabel =
        ui::Box(btnUpgrade.gameObject(), "Label", {0.5f, 1}, {0, -45}, {440, 64}, {0.5f, 0.5f});
    ui::LocalizedLabel(upLabel, "Text", CardPageTexts::UPGRADE, ui::theme::kFontSubhead, TextAnchor::MiddleCenter,
                       ui::theme::kTextBright);
    ui::Icon(btnUpgrade.gameObject(), "Coin", "icon_coin", {-80, -40}, {56, 56});
    engine::GameObject& cost = ui::Box(btnUpgrade.gameObject(), "Cost", {0.5f, 0}, {50, 42}, {200, 60}, {0.5f, 0.5f});
    view.up_cost =
        &ui::Label(cost, "Text", "", ui::theme::kFontButton, TextAnchor::MiddleLeft, ui::theme::kTextCounter);
    view.objUpgrade = &upgrade;

    engine::GameObject& maxLevel = ui::Box(root, "ObjMaxLevel", {0.5f, 0}, {-240, 130}, {460, 170}, {0.5f, 0.5f});
    ui::Panel(maxLevel, "", ui::theme::Alpha(ui::theme::kRarityLegendary, 200));
    ui::LocalizedLabel(maxLevel, "Text", CardPageTexts::MAX_LEVEL, ui::theme::kFontSubhead, TextAnchor::MiddleCenter,
                       ui::theme::kBattleAccentInk);
    view.objMaxLevel = &maxLevel;

    engine::GameObject& buttons = ui::Box(root, "ObjBtn", {0.5f, 0}, {250, 130}, {440, 170}, {0.5f, 0.5f});
    engine::Button& equip = Control(buttons, "BtnEquip", {0.5f, 0.5f}, {0, 0}, {440, 170}, ui::theme::kButtonPage);
    ui::LocalizedLabel(equip.gameObject(), "Text", CardPageTexts::EQUIP, ui::theme::kFontSubhead,
                       TextAnchor::MiddleCenter, ui::theme::kTextBright);
    equip.onClick.AddListener([ref] {
        if (ref) ref->OnEquip();
    });
    view.objEquip = &equip.gameObject();
    engine::Button& evolve = Control(buttons, "BtnEvolve", {0.5f, 0.5f}, {0, 0}, {440, 170}, ui::theme::kButtonPage);
    ui::LocalizedLabel(evolve.gameObject(), "Text", CardPageTexts::EVOLVE, ui::theme::kFontSubhead,
                       TextAnchor::MiddleCenter, ui::theme::kTextBright);
    evolve.onClick.AddListener([ref] {
        if (ref) ref->OnEvolve();
    });
    view.objEvolve = &evolve.gameObject();
    evolve.gameObject().SetActive(false);
    engine::GameObject& equipped = ui::Box(buttons, "Equipped", {0.5f, 0.5f}, {0, 0}, {440, 170}, {0.5f, 0.5f});
    ui::Panel(equipped, "", ui::theme::kSection);
    ui::LocalizedLabel(equipped, "Text", CardPageTexts::EQUIPPED, ui::theme::kFontButton, TextAnchor::MiddleCenter,
                       ui::theme::kPositive);
    view.objEquipped = &equipped;
    view.objBtn = &buttons;

    // Spans x -480 to 480, the width of the upgrade button and the equip group together, and takes
    // their place while the card is locked.
    engine::GameObject& lock = ui::Box(root, "ObjLock", {0.5f, 0}, {0, 130}, {960, 170}, {0.5f, 0.5f});
    ui::Panel(lock, "", ui::theme::kSection);
    ui::Icon(lock, "Icon", "icon_lock", {-380, 0}, {110, 110});
    engine::GameObject& lockText = ui::Box(lock, "Text", {0.5f, 0.5f}, {60, 0}, {780, 150}, {0.5f, 0.5f});
    view.textLock =
        &ui::Label(lockText, "Text", "", ui::theme::kFontButton, TextAnchor::MiddleCenter, ui::theme::kPageText);
    view.objLock = &lock;
    return view;
}
