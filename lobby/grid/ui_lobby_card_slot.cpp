/*
 * Draws one unit on the formation and keeps it tied to the cell it belongs to. Init copies the
 * card's data, puts it on its cell without a glide and fills in portrait, name and count. Later
 * movement runs through MoveTo, which holds the card's single glide, and the target of a glide
 * home is taken from boundGridSlot. Buff icons are worked out as names by BuffIconNames and then
 * spread over the fixed icon children that the template creates.
 */
#include "lobby/grid/ui_lobby_card_slot.h"

#include <set>
#include <string>
#include <utility>

#include "core/data/enum_info.h"
#include "core/data/game_data.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/common/lobby_ui.h"
#include "lobby/grid/ui_lobby_grid_slot.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"

namespace {
constexpr const char* kBuffUpPrefix = "buff_up";
constexpr const char* kBuffDownPrefix = "buff_down";
constexpr const char* kBuffMiddle = "_";
constexpr char kBuffNameSeparator = '_';

// Keeps the cell's x and y and steps one unit along z, so a card at rest never shares its cell's
// depth.
engine::Vec3 InFrontOf(const UILobbyGridSlot& slot) {
    engine::Vec3 p = slot.transform().position();
    return {p.x, p.y, p.z - 1};
}
}  // namespace

void UILobbyCardSlot::Init(const LobbyGridCardData& args, UILobbyGridSlot* slot) {
    cardArgs = args;
    boundGridSlot = slot;
    if (slot) transform().SetPosition(InFrontOf(*slot));
    // Unit name, separator and stage form the icon name, so a card needs a new Init to show
    // another stage.
    ui::AssignIcon(cardArgs.cardName + kIconSeparator + std::to_string(cardArgs.stage), cardImage.get());
    if (numText) numText->SetText(std::to_string(cardArgs.num));
    if (nameText) {
        auto row = GameData::AllUnit().find(cardArgs.cardName);
        // A unit without a table row shows its internal name rather than a blank label.
        bool known = row != GameData::AllUnit().end() && row->second;
        nameText->SetText(known ? row->second->unitDisplayName : cardArgs.cardName);
    }
}

void UILobbyCardSlot::MoveToSlot(UILobbyGridSlot* /*slot*/) {
    // The card always goes home to its own cell, whatever cell it is shown.
    if (boundGridSlot) MoveTo(InFrontOf(*boundGridSlot), kMoveSeconds);
}

void UILobbyCardSlot::Reset() {
    if (boundGridSlot) MoveTo(InFrontOf(*boundGridSlot), kMoveSeconds);
}

// The new cell must be stored before the glide, because MoveToSlot ignores its argument and heads
// for boundGridSlot. Passing null unbinds the card and leaves it where it is.
void UILobbyCardSlot::BindToSlot(UILobbyGridSlot* slot) {
    boundGridSlot = slot;
    MoveToSlot(slot);
}

void UILobbyCardSlot::Initialize(UILobbyGridSlot* slot) {
    boundGridSlot = slot;
    MoveToSlot(slot);
}

// Clears the card's side of the link only; the cell's own reference to the card is not touched.
// Until the card is bound again, Reset and MoveToSlot do nothing.
void UILobbyCardSlot::UnbindFromSlot() { boundGridSlot = nullptr; }

// Cards draw in their order under the grid's card layer: the one in the finger goes last, or it would slide
// under the cards of the cells it crosses. Raycasts skip the carried card, so the order changes no drop.
void UILobbyCardSlot::Drag() { transform().SetAsLastSibling(); }

void UILobbyCardSlot::MoveTo(engine::Vec3 position, float seconds) {
    // The running glide is stopped first, or two tweens would set the position at the same time.
    moveTween_.Kill(false);
    moveTween_ = engine::Tween::Move(transform(), position, seconds).SetEase(engine::Ease::OutQuad).SetTarget(this);
}

// Buffs whose names share the part before the first underscore form one group, and a group shows a
// stat once. "might_1" and "might_2" that both change Attack give a single "buff_up_attack", while
// "rage_1" with Attack adds a second one. A name without an underscore is its own group.
std::vector<std::string> UILobbyCardSlot::BuffIconNames(const std::vector<std::shared_ptr<BuffData>>& buffList) {
    std::vector<std::string> icons;
    std::set<std::pair<std::string, PropertyStats>> seen;
    for (const auto& buff : buffList) {
        if (!buff) continue;
        std::string group = buff->buffName.substr(0, buff->buffName.find(kBuffNameSeparator));
        std::set<PropertyStats> statsOfBuff;
        for (const BuffArgsStats& stat : buff->buffArgsStatsList) {
            if (!statsOfBuff.insert(stat.buffStats).second) continue;
            if (!seen.insert({group, stat.buffStats}).second) continue;
            // The first entry of a stat decides the arrow: below zero is down, zero or more is up.
            icons.push_back(std::string(stat.value < 0 ? kBuffDownPrefix : kBuffUpPrefix) + kBuffMiddle +
                            lobbyui::Lower(EnumName(stat.buffStats)));
        }
    }
    return icons;
}

void UILobbyCardSlot::SetBuff(const std::vector<std::shared_ptr<BuffData>>& buffList) {
    if (!buffContainer) return;
    std::vector<std::string> icons = BuffIconNames(buffList);
    // The container's children set the limit. With four children and six icon names the last two
    // are not shown; with one name the other three children are hidden.
    for (int i = 0; i < buffContainer->childCount(); ++i) {
        engine::GameObject& child = buffContainer->GetChild(i)->gameObject();
        bool shown = i < static_cast<int>(icons.size());
        child.SetActive(shown);
        if (shown) ui::AssignIcon(icons[static_cast<size_t>(i)], child.GetComponent<engine::Image>());
    }
}

// ---------------------------------------------------------------- template

void BuildUILobbyCardSlot(engine::GameObject& root) {
    using engine::Color;
    // The card stands on the upper part of its cell, leaving the cell's buff line below it in view.
    ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.34f}, {0, 0}, {184, 160});
    // The card's face receives the touches; the portrait and the buff icons are switched off as
    // raycast targets.
    ui::Panel(root, "", ui::theme::kCardFace, /*raycastTarget=*/true);
    auto& card = root.AddComponent<UILobbyCardSlot>();

    card.cardImage = &ui::Icon(root, "Icon", "ui_placeholder", {0, 14}, {118, 118});
    card.cardImage->SetRaycastTarget(false);

    engine::GameObject& name = engine::GameObject::CreateUI("Name", &root.transform());
    ui::Place(name, {0.5f, 0}, {0.5f, 0}, {0, 0}, {184, 34});
    ui::Panel(name, "", ui::theme::Alpha(ui::theme::kBar, 210));
    card.nameText =
        &ui::Label(name, "Text", "", ui::theme::kFontMicro, engine::TextAnchor::MiddleCenter, ui::theme::kPageText);
    // A long name shrinks to fit its bar, down to size 14.
    card.nameText->SetResizeTextForBestFit(true);
    card.nameText->SetResizeTextMinSize(14);
    card.nameText->SetResizeTextMaxSize(ui::theme::kFontMicro);

    engine::GameObject& badge = engine::GameObject::CreateUI("Num", &root.transform());
    ui::Place(badge, {1, 1}, {1, 1}, {-4, -4}, {54, 40});
    // Opaque: the count sits on a chip over the portrait's corner, never on the portrait itself.
    ui::Panel(badge, "", ui::theme::kBar);
    card.numText = &ui::Label(badge, "Text", "", ui::theme::kFontCaption, engine::TextAnchor::MiddleCenter,
                              ui::theme::kPageAccent);

    engine::GameObject& buffs = engine::GameObject::CreateUI("Buffs", &root.transform());
    ui::Place(buffs, {0, 1}, {0, 1}, {4, -4}, {120, 30});
    // Four icons of 28 stand 30 apart, at -45, -15, 15 and 45, which centres them in the 120 wide
    // row. They start hidden until SetBuff needs them.
    for (int i = 0; i < 4; ++i) {
        engine::Image& icon = ui::Icon(buffs, "Buff" + std::to_string(i), "ui_placeholder",
                                       {-45.0f + 30.0f * static_cast<float>(i), 0}, {28, 28});
        icon.SetRaycastTarget(false);
        icon.gameObject().SetActive(false);
    }
    // SetBuff treats each direct child as an icon and looks for its Image, so nothing else belongs
    // in this container.
    card.buffContainer = &buffs.transform();
}
