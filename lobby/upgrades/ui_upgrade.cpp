/*
 * Lays out the upgrade page and keeps its widgets in step with the levels, holding no levels of
 * its own. BuildUIUpgrade creates the widgets once and stores each one the page must update in a
 * Ref field of the UIUpgrade component. After that, data arrives by event: OnRefresh writes an
 * UpgradeRefreshArgs into those widgets. Taps go the other way, to UpgradeSystem, whose successful
 * step raises the refresh event again. Nothing here changes a level directly, so the page shows
 * what the last event carried.
 */
#include "lobby/upgrades/ui_upgrade.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "competition/rank/trophy_helper.h"
#include "core/data/item_data.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "core/rules/growth_formula.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/common/lobby_ui.h"
#include "lobby/upgrades/upgrade_system.h"
#include "lobby/upgrades/upgrade_texts.h"
#include "meta/fx/vfx_control.h"
#include "meta/items/item_system.h"
#include "ui/common/common_utility.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/sliced_bar.h"
#include "ui/widgets/ui_localization.h"

namespace {

using engine::Color;

constexpr Color kBarTrack = Color::FromBytes(20, 24, 40);
constexpr Color kTooDear = Color{1, 0, 0, 1};

// The pattern comes from the localization table at run time, so it needs fmt::runtime; fmt
// otherwise checks format strings at compile time. A translation must keep a valid placeholder for
// one integer, as fmt throws on a malformed pattern.
std::string LevelText(int value) { return fmt::format(fmt::runtime(Localization::Get(UpgradeTexts::LEVEL)), value); }

/// The rank icon of a band; bands past the last rank show the last rank's icon.
std::string BandIcon(int band) { return TrophyHelper::GetRankIcon(std::clamp(band, 0, TrophyHelper::MAX_RANK)); }

}  // namespace

void UIUpgrade::Awake() {
    EventManager::StartListening<UpgradeRefreshArgs>(UpgradeEvents::EVENT_UPGRADE_REFRESH_UI, this,
                                                     &UIUpgrade::OnRefresh);
    EventManager::StartListening<UpgradeRefreshArgs>(UpgradeEvents::EVENT_UPGRADE_UPVFX_UI, this, &UIUpgrade::OnUpVFX);
}

// Each call repeats the event, object and method given in Awake, so that the event manager does
// not call a page that is gone. A listener added there needs its counterpart here.
void UIUpgrade::OnDestroy() {
    EventManager::StopListening<UpgradeRefreshArgs>(UpgradeEvents::EVENT_UPGRADE_REFRESH_UI, this,
                                                    &UIUpgrade::OnRefresh);
    EventManager::StopListening<UpgradeRefreshArgs>(UpgradeEvents::EVENT_UPGRADE_UPVFX_UI, this, &UIUpgrade::OnUpVFX);
}

// The payload is a local variable of UpgradeSystem::OnRefresh, so it may be read during this call
// but its pointer must not be kept. Widgets are tested one by one, so a page with some of them
// unset still updates the rest.
void UIUpgrade::OnRefresh(UpgradeRefreshArgs* args) {
    if (!args) return;
    if (level) level->SetText(LevelText(args->baseLevel));
    if (bar) bar->OnSetFill(args->fill);
    // Here rank is the band of the base level, not the player's trophy rank. Base level 25 gives
    // band (25 - 1) / 20 = 1 and fill (25 - 20) / 20 = 0.25, so the bar stands a quarter full
    // between icons 1 and 2. Level 20 still belongs to band 0, with a full bar.
    ui::AssignIcon(BandIcon(args->rank), rank.get());
    ui::AssignIcon(BandIcon(args->rank + 1), nextRank.get());

    if (atkCost) atkCost->SetText(std::to_string(args->atkCost));
    if (hpCost) hpCost->SetText(std::to_string(args->hpCost));
    if (attack) attack->SetText(lobbyui::FormatValue(CommonUtility::FormatFloat(args->atk)));
    if (atkAdd) atkAdd->SetText("+" + lobbyui::FormatValue(CommonUtility::FormatFloat(args->atkAdd)));
    if (hp) hp->SetText(lobbyui::FormatValue(CommonUtility::FormatFloat(args->hp)));
    if (hpAdd) hpAdd->SetText("+" + lobbyui::FormatValue(CommonUtility::FormatFloat(args->hpAdd)));

    ItemSystem* items = ItemSystem::Instance();
    // Without an item service the player counts as having 0 coins, which still covers a price of
    // 0: the comparisons below use >=, so the price stays white.
    const int coins = items ? items->GetItemNum(ItemNames::COIN) : 0;
    if (atkCost) atkCost->SetColor(coins >= args->atkCost ? Color::white() : kTooDear);
    if (hpCost) hpCost->SetColor(coins >= args->hpCost ? Color::white() : kTooDear);
    // The dots are first set from the coins alone. The side calls further down must come after
    // this, because they switch a dot off again at the cap.
    lobbyui::SetActive(AtkRedDot, coins >= args->atkCost);
    lobbyui::SetActive(HpRedDot, coins >= args->hpCost);

    // Shared by both cards, which pass in their own fields by reference. The branch below the cap
    // switches price and gain back on because a higher rank can lift a card out of MAX: level 10
    // is at the cap of 10 for rank 0, but not at the cap of 20 for rank 1. It leaves the dot as
    // the coin check set it.
    auto side = [](bool isMax, int value, engine::Ref<engine::Text>& levelText, engine::Ref<engine::GameObject>& dot,
                   engine::Ref<engine::GameObject>& cost, engine::Ref<engine::Text>& add) {
        if (isMax) {
            if (levelText) levelText->SetText(Localization::Get(UpgradeTexts::MAX_LEVEL));
            lobbyui::SetActive(dot, false);
            lobbyui::SetActive(cost, false);
            lobbyui::SetActive(add, false);
        } else {
            if (levelText) levelText->SetText(LevelText(value));
            lobbyui::SetActive(cost, true);
            lobbyui::SetActive(add, true);
        }
    };
    side(args->isMaxAtk, args->atkLevel, atkLevel, AtkRedDot, atkCostTransform, atkAdd);
    side(args->isMaxHp, args->hpLevel, hpLevel, HpRedDot, hpCostTransform, hpAdd);
    // The cap depends on the player's trophy rank, so it is fetched here; args->rank would be
    // wrong, being a band. Rank 2 gives 10 x 2 + 10 = 30.
    if (textCap)
        textCap->SetText(fmt::format(fmt::runtime(Localization::Get(UpgradeTexts::CAP)),
                                     GrowthFormula::MaxLevel(TrophyHelper::GetPlayerRank())));
}

// The payload goes unused, so a null one does no harm. Without an effect controller or a position
// the call does nothing.
void UIUpgrade::OnUpVFX(UpgradeRefreshArgs*) {
    if (VFXControl* vfx = VFXControl::Instance(); vfx && vfxPos) vfx->OnUIPlayVFX(kUpgradeVfx, vfxPos->position());
}

// Changes no widget itself. After a successful step the service raises the refresh event, and the
// new level reaches the page through OnRefresh; at the cap the service shows a tip instead.
void UIUpgrade::OnUpgradeAtk() {
    if (UpgradeSystem* upgrades = UpgradeSystem::Instance())
        upgrades->OnUpgradeAtk();
    else
        engine::Log::Warning("UpgradeSystem does not exist; the attack upgrade does nothing");
}

void UIUpgrade::OnUpgradeHp() {
    if (UpgradeSystem* upgrades = UpgradeSystem::Instance())
        upgrades->OnUpgradeHp();
    else
        engine::Log::Warning("UpgradeSystem does not exist; the health upgrade does nothing");
}

// ---------------------------------------------------------------- template

namespace {

// Points at the Ref fields of one card's half of the page, so StatCard can fill either the attack
// or the health set. It is initialized by position, and the first four members share a type:
// swapping two of them compiles but sends texts to the wrong labels.
struct SideRefs {
    engine::Ref<engine::Text>* levelText;
    engine::Ref<engine::Text>* value;
    engine::Ref<engine::Text>* add;
    engine::Ref<engine::Text>* cost;
    engine::Ref<engine::GameObject>* dot;
    engine::Ref<engine::GameObject>* costTransform;
};

// Position and size belong to an outer box and the text is its child. The returned Text starts
// empty and gets its content from OnRefresh.
engine::Text& PlacedLabel(engine::GameObject& parent, std::string name, engine::Vec2 pos, engine::Vec2 size, int font,
                          engine::TextAnchor align, Color color) {
    engine::GameObject& box = ui::Box(parent, std::move(name), pos, size);
    return ui::Label(box, "Text", "", font, align, color);
}

// Builds one card and writes its widgets through refs, which is used only during the call. Cards
// are 490 wide, so centres at -255 and 255 leave a gap of 20 between them and span 1000 together,
// the width of the base panel.
void StatCard(engine::GameObject& root, const char* name, const char* titleKey, const char* icon, float x,
              const char* buttonName, std::function<void()> onTap, const SideRefs& refs) {
    engine::GameObject& card = ui::Box(root, name, {0.5f, 0}, {x, 760}, {490, 660}, {0.5f, 0.5f});
    ui::Panel(card, "", ui::theme::kSection);
    ui::Icon(card, "Icon", icon, {0, 210}, {170, 170});
    ui::LocalizedLabel(ui::Box(card, "Title", {0, 90}, {450, 70}), "Text", titleKey, ui::theme::kFontHeading,
                       engine::TextAnchor::MiddleCenter, ui::theme::kPageAccent);
    *refs.levelText = &PlacedLabel(card, "Level", {0, 20}, {450, 60}, ui::theme::kFontEntry,
                                   engine::TextAnchor::MiddleCenter, ui::theme::kPageText);
    *refs.value = &PlacedLabel(card, "Value", {-20, -60}, {200, 70}, ui::theme::kFontSubtitle,
                               engine::TextAnchor::MiddleRight, ui::theme::kPageText);
    *refs.add = &PlacedLabel(card, "Add", {180, -60}, {180, 70}, ui::theme::kFontEntry, engine::TextAnchor::MiddleLeft,
                             ui::theme::kTextPositive);

    engine::GameObject& button = ui::Box(card, buttonName, {0, -220}, {420, 140});
    // The panel has to be a raycast target for the button to receive taps.
    ui::Panel(button, "", ui::theme::kButtonPrimary, /*raycastTarget=*/true);
    ui::MakeButton(button).onClick.AddListener(std::move(onTap));
    button.AddComponent<ButtonFeedbackHandler>().hapticType = HapticType::LightImpact;
    ui::LocalizedLabel(ui::Box(button, "Label", {-60, 0}, {260, 110}), "Text", UpgradeTexts::UPGRADE,
                       ui::theme::kFontButton, engine::TextAnchor::MiddleCenter, ui::theme::kTextBright);
    // Coin and price share this box, so hiding costTransform at the cap removes both at once.
    engine::GameObject& cost = ui::Box(button, "Cost", {130, 0}, {150, 110});
    ui::Icon(cost, "Coin", "icon_coin", {-40, 0}, {60, 60});
    *refs.cost = &PlacedLabel(cost, "Price", {35, 0}, {80, 90}, ui::theme::kFontEntry, engine::TextAnchor::MiddleLeft,
                              Color::white());
    *refs.costTransform = &cost;
    engine::GameObject& dot = ui::Box(button, "RedDot", {1, 1}, {-6, -6}, {44, 44}, {0.5f, 0.5f});
    ui::Panel(dot, "ui_disc", ui::theme::kBadge);
    *refs.dot = &dot;
}

}  // namespace

// The component is added before the widgets so that its fields exist to be filled as each one is
// made. The texts that depend on levels stay empty until the first refresh.
void BuildUIUpgrade(engine::GameObject& root) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::kPage);
    auto& page = root.AddComponent<UIUpgrade>();
    // The tap callbacks capture this Ref and test it, so a tap that comes after the page is
    // destroyed does nothing.
    engine::Ref<UIUpgrade> ref = &page;

    ui::LocalizedLabel(ui::Box(root, "Title", {0.5f, 1}, {0, -260}, {1000, 90}, {0.5f, 0.5f}), "Text",
                       UpgradeTexts::TITLE, ui::theme::kFontTitle, engine::TextAnchor::MiddleCenter,
                       ui::theme::kPageAccent);

    // The base level and its band between two rank icons.
    engine::GameObject& base = ui::Box(root, "Base", {0.5f, 1}, {0, -570}, {1000, 400}, {0.5f, 0.5f});
    ui::Panel(base, "", ui::theme::kSection);
    page.level = &PlacedLabel(base, "Level", {0, 120}, {900, 100}, ui::theme::kFontTitle,
                              engine::TextAnchor::MiddleCenter, ui::theme::kPageText);
    page.rank = &ui::Icon(base, "Rank", "ui_placeholder", {-400, -20}, {150, 150});
    page.nextRank = &ui::Icon(base, "NextRank", "ui_placeholder", {400, -20}, {150, 150});
    engine::GameObject& track = ui::Box(base, "Bar", {0, -20}, {580, 48});
    ui::Panel(track, "", kBarTrack);
    engine::GameObject& fill = engine::GameObject::CreateUI("Fill", &track.transform());
    auto& fillRect = ui::Stretch(fill);
    // Pulling the right anchor to 0 after the stretch gives the fill no width, so the bar starts
    // empty. SlicedBar receives this rect below and takes its fill from OnRefresh.
    fillRect.anchorMax = {0, 1};
    ui::Panel(fill, "", ui::theme::kPageAccent);
    auto& bar = track.AddComponent<SlicedBar>();
    bar.rectBar = &fillRect;
    page.bar = &bar;
    page.vfxPos = &track.transform();
    page.textCap = &PlacedLabel(base, "Cap", {0, -140}, {900, 60}, ui::theme::kFontDetail,
                                engine::TextAnchor::MiddleCenter, ui::theme::kPageTextDim);

    // The braces follow the member order of SideRefs: level, value, gain, price, dot, price box.
    StatCard(root, "Attack", UpgradeTexts::ATTACK, "icon_upgrade_attack", -255, "BtnUpgradeAtk",
             [ref] {
                 if (ref) ref->OnUpgradeAtk();
             },
             {&page.atkLevel, &page.attack, &page.atkAdd, &page.atkCost, &page.AtkRedDot, &page.atkCostTransform});
    StatCard(root, "Health", UpgradeTexts::HEALTH, "icon_upgrade_health", 255, "BtnUpgradeHp",
             [ref] {
                 if (ref) ref->OnUpgradeHp();
             },
             {&page.hpLevel, &page.hp, &page.hpAdd, &page.hpCost, &page.HpRedDot, &page.hpCostTransform});
}
