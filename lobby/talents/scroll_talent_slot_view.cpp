/*
 * Draws one row of the talent track from two numbers, the talent's index and the count of bought
 * talents in the save, and builds the object tree of that row. BuildScrollTalentSlotView creates
 * the parts for all three states at once; RefreshView then only switches them on and off, so a
 * recycled row needs no rebuilding. SetData stores the index and redraws, while RefreshCellView
 * redraws with the index already stored. A tap goes to TalentSystem, which raises a refresh event
 * after a purchase.
 */
#include "lobby/talents/scroll_talent_slot_view.h"

#include <fmt/format.h>

#include <string>

#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/data/talent_data.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/common/lobby_ui.h"
#include "lobby/talents/scroll_talent.h"
#include "lobby/talents/talent_system.h"
#include "lobby/talents/talent_texts.h"
#include "meta/items/item_system.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/widgets/button_feedback_handler.h"

namespace {

using engine::Color;

// The talent track: its filled part, its empty part and the icon's discs.
constexpr Color kTrackFilled = Color::FromBytes(240, 196, 80);
constexpr Color kTrackEmpty = Color::FromBytes(64, 74, 104);
constexpr Color kDisc = Color::FromBytes(58, 92, 150);
constexpr Color kUnlockDisc = Color::FromBytes(150, 100, 200);
constexpr Color kDiscOff = Color::FromBytes(44, 50, 70);
constexpr Color kUnlockDiscOff = Color::FromBytes(60, 50, 76);
// An alpha of 120 out of 255 is about 0.47, so the cover lets about 0.53 of what lies beneath show
// through. kDimAhead repeats that share for the number, so the two have to change together.
constexpr Color kCoverAhead = Color::FromBytes(10, 14, 24, 120);
constexpr Color kCantAfford = Color::FromBytes(40, 44, 58, 170);
// The number of a talent ahead lies over the row's dim cover (its disc would hide it otherwise), so it takes
// the cover's dimming itself.
constexpr Color kDimAhead = Color{0.53f, 0.53f, 0.55f, 1};

// The track, the discs, the icon and the number all take their horizontal place from this value,
// which keeps them aligned when it moves.
constexpr float kTrackX = -400;

// The table is keyed by the index written as a decimal string. The result is null for an index
// with no row, such as one past the last talent, so callers test it.
std::shared_ptr<TalentData> TalentAt(int index) {
    auto it = GameData::AllTalent().find(std::to_string(index));
    return it == GameData::AllTalent().end() ? nullptr : it->second;
}

}  // namespace

// The level is a count and the indices start at 0, so the level is also the index of the next
// talent. With 5 bought, talents 0 to 4 are Bought, 5 is Next and 6 is Ahead.
ScrollTalentSlotView::State ScrollTalentSlotView::StateOf(int index, int talentLevel) {
    if (index > talentLevel) return State::Ahead;
    if (index < talentLevel) return State::Bought;
    return State::Next;
}

std::string ScrollTalentSlotView::Description(int index) {
    std::shared_ptr<TalentData> talent = TalentAt(index);
    if (!talent) return {};
    // The sentence comes from the localization table and is known only at run time, hence
    // fmt::runtime below. It gets a single argument; fmt throws on a malformed text or on a
    // placeholder with no argument, so each translation has to fit that.
    const std::string format = Localization::Get(TalentTexts::TypeKey(talent->type));
    switch (talent->type) {
        case TalentType::Unlock_Card: {
            // A unit missing from the table is shown by its raw targetName rather than by an empty
            // name.
            auto row = GameData::AllUnit().find(talent->targetName);
            std::string name =
                row != GameData::AllUnit().end() && row->second ? row->second->unitDisplayName : talent->targetName;
            return fmt::format(fmt::runtime(format), name);
        }
        case TalentType::Add_Tower_Atk:
        case TalentType::Add_Tower_Hp:
        case TalentType::Add_Miner_Speed:
            return fmt::format(fmt::runtime(format), talent->data) + Localization::Get(TalentTexts::SUFFIX);
        default:
            return fmt::format(fmt::runtime(format), talent->data);
    }
}

std::string ScrollTalentSlotView::IconName(int index) {
    std::shared_ptr<TalentData> talent = TalentAt(index);
    if (!talent) return "ui_placeholder";
    if (talent->type == TalentType::Unlock_Card) return talent->targetName;
    // The icon name is derived from the enum name in lower case, so renaming a talent type also
    // changes the icon that is looked up.
    return "talent_" + lobbyui::Lower(EnumName(talent->type));
}

void ScrollTalentSlotView::SetData(const TalentCellData& cell) {
    data = cell;
    groupLevel = cell.slotID;
    RefreshView();
}

// Works from groupLevel, not from data, and reads the level anew on each call. A recycled row may
// come from any state, so the parts of all states are set both ways here; one left out would keep
// the look of the talent shown before.
void ScrollTalentSlotView::RefreshView() {
    const int g = groupLevel;
    const int level = TalentSystem::TalentLevel();
    const State state = StateOf(g, level);
    if (id) {
        // Indices start at 0 but players count from 1: talent 0 is labelled 1.
        id->SetText(std::to_string(g + 1));
        id->SetTint(state == State::Ahead ? kDimAhead : Color::white());
    }
    if (idBg) idBg->SetTint(state == State::Ahead ? kDimAhead : Color::white());

    lobbyui::SetActive(bar, state == State::Bought);
    lobbyui::SetActive(off, state == State::Ahead);
    lobbyui::SetActive(btn, state == State::Next);
    lobbyui::SetActive(tick, state == State::Bought);
    // The empty track stays on beneath the filled one of a bought row and shows alone on the next
    // row. A row ahead has neither.
    lobbyui::SetActive(basebar, state != State::Ahead);
    lobbyui::SetActive(red, false);
    if (state == State::Next) {
        const int cost = TalentSystem::CostOf(g);
        if (unlockCoin) unlockCoin->SetText(std::to_string(cost));
        ItemSystem* items = ItemSystem::Instance();
        // Without an item service the purse counts as 0 coins, so the row still draws, with its
        // cover on.
        const int coins = items ? items->GetItemNum(ItemNames::COIN) : 0;
        // Strictly more than the cost lights the row; the footer's badge already lights at an equal count.
        const bool plenty = coins > cost;
        lobbyui::SetActive(red, plenty);
        // Despite its name, btnUnlock is the grey cover over the button, not the button itself. It
        // is a child of btn, so in the other two states it is hidden along with it and needs no
        // update.
        lobbyui::SetActive(btnUnlock, !plenty);
    }

    if (text) text->SetText(Description(g));
    std::shared_ptr<TalentData> talent = TalentAt(g);
    const bool unlock = talent && talent->type == TalentType::Unlock_Card;
    ui::AssignIcon(IconName(g), imgIcon.get());
    // Both pairs of discs are set whatever the state. The off pair are children of the off cover,
    // so their setting shows only while the talent is ahead.
    lobbyui::SetActive(unlock_bg, unlock);
    lobbyui::SetActive(off_unlock_bg, unlock);
    lobbyui::SetActive(bg, !unlock);
    lobbyui::SetActive(off_bg, !unlock);
}

// Passes no index: the service works out the next talent from the save. That matches this row
// because the button is active only in the Next state.
void ScrollTalentSlotView::OnClick() {
    if (TalentSystem* talents = TalentSystem::Instance())
        talents->OnActionTalent();
    else
        engine::Log::Warning("TalentSystem does not exist; the buy button does nothing");
}

// ---------------------------------------------------------------- template

namespace {

engine::GameObject& Disc(engine::GameObject& parent, const char* name, Color color, float size) {
    engine::GameObject& disc = ui::Box(parent, name, {kTrackX, 0}, {size, size});
    ui::Panel(disc, "ui_disc", color);
    return disc;
}

}  // namespace

void BuildScrollTalentSlotView(engine::GameObject& root) {
    auto& row = root.AddComponent<ScrollTalentSlotView>();
    engine::Ref<ScrollTalentSlotView> ref = &row;

    // The track runs through every row at the icon's place: the part of a bought talent filled.
    engine::GameObject& basebar = ui::Box(root, "BaseBar", {0.5f, 0.5f}, {kTrackX, 0}, {18, ScrollTalent::kRowHeight});
    ui::Panel(basebar, "", kTrackEmpty);
    row.basebar = &basebar;
    // As tall as the row itself, so the bars of neighbouring rows meet and read as one line. It
    // has the size and place of BaseBar and is created after it to cover it.
    engine::GameObject& bar = ui::Box(root, "Bar", {0.5f, 0.5f}, {kTrackX, 0}, {18, ScrollTalent::kRowHeight});
    ui::Panel(bar, "", kTrackFilled);
    row.bar = &bar;

    // 800 wide around x = 110, the panel starts at -290, just clear of the disc, whose right edge
    // lies at -400 + 105 = -295.
    engine::GameObject& main = ui::Box(root, "Main", {110, 0}, {800, 330});
    ui::Panel(main, "", ui::theme::kSlot, /*raycastTarget=*/true);
    row.main = &main;

    row.bg = &Disc(root, "Bg", kDisc, 210);
    row.unlock_bg = &Disc(root, "UnlockBg", kUnlockDisc, 210);
    row.imgIcon = &ui::Icon(root, "Icon", "ui_placeholder", {kTrackX, 0}, {150, 150});

    engine::GameObject& description = ui::Box(main, "Description", {0, 0.5f}, {260, 0}, {440, 200}, {0.5f, 0.5f});
    row.text = &ui::Label(description, "Text", "", ui::theme::kFontHeading, engine::TextAnchor::MiddleCenter,
                          ui::theme::kPageText);
    row.text->SetResizeTextForBestFit(true);
    row.text->SetResizeTextMinSize(ui::theme::kFontNote);
    row.text->SetResizeTextMaxSize(ui::theme::kFontHeading);

    // Tick and buy button share the right end of the panel. They can overlap because one needs the
    // Bought state and the other Next.
    engine::GameObject& tick = ui::Box(main, "Tick", {1, 0.5f}, {-130, 0}, {120, 120}, {0.5f, 0.5f});
    ui::Panel(tick, "icon_tick", ui::theme::kPositive);
    row.tick = &tick;

    engine::GameObject& buy = ui::Box(main, "BtnBuy", {1, 0.5f}, {-150, 0}, {260, 130}, {0.5f, 0.5f});
    ui::Panel(buy, "", ui::theme::kButtonPrimary, /*raycastTarget=*/true);
    // The listener holds a Ref and tests it at the tap, so a row that is gone by then is not
    // called.
    ui::MakeButton(buy).onClick.AddListener([ref] {
        if (ref) ref->OnClick();
    });
    buy.AddComponent<ButtonFeedbackHandler>().hapticType = HapticType::LightImpact;
    ui::Icon(buy, "Coin", "icon_coin", {-80, 0}, {70, 70});
    engine::GameObject& cost = ui::Box(buy, "Cost", {36, 0}, {170, 110});
    row.unlockCoin =
        &ui::Label(cost, "Text", "", ui::theme::kFontEntry, engine::TextAnchor::MiddleCenter, ui::theme::kTextBright);
    row.unlockCoin->SetResizeTextForBestFit(true);
    row.unlockCoin->SetResizeTextMinSize(ui::theme::kFontMicro);
    row.unlockCoin->SetResizeTextMaxSize(ui::theme::kFontEntry);
    // Too few coins: the button greys over but still answers, with the item service's tip.
    engine::GameObject& cantAfford = ui::Child(buy, "CantAfford");
    ui::Panel(cantAfford, "", kCantAfford);
    row.btnUnlock = &cantAfford;
    engine::GameObject& red = ui::Box(buy, "Red", {1, 1}, {-6, -6}, {44, 44}, {0.5f, 0.5f});
    ui::Panel(red, "ui_disc", ui::theme::kBadge);
    row.red = &red;
    row.btn = &buy;

    // A talent ahead: a dim cover over the row and its dimmed disc, with a lock.
    engine::GameObject& off = ui::Child(root, "Off");
    ui::Panel(off, "", kCoverAhead);
    engine::GameObject& offBg = ui::Box(off, "OffBg", {kTrackX, 0}, {210, 210});
    ui::Panel(offBg, "ui_disc", Color{kDiscOff.r, kDiscOff.g, kDiscOff.b, 0.6f});
    row.off_bg = &offBg;
    engine::GameObject& offUnlockBg = ui::Box(off, "OffUnlockBg", {kTrackX, 0}, {210, 210});
    ui::Panel(offUnlockBg, "ui_disc", Color{kUnlockDiscOff.r, kUnlockDiscOff.g, kUnlockDiscOff.b, 0.6f});
    row.off_unlock_bg = &offUnlockBg;
    ui::Icon(off, "Lock", "icon_lock", {400, 0}, {90, 90});
    row.off = &off;

    // The number on the disc's corner, over the cover and the dim disc of a talent ahead.
    engine::GameObject& number = ui::Box(root, "Number", {kTrackX - 78, 78}, {96, 64});
    // The box is centred 78 to the side of the disc's centre and 78 above it, a distance of about
    // 110 against a radius of 105, so it sits across the rim.
    row.idBg = &ui::Panel(number, "", ui::theme::kBar);
    row.id =
        &ui::Label(number, "Text", "", ui::theme::kFontLabel, engine::TextAnchor::MiddleCenter, ui::theme::kPageAccent);
}
