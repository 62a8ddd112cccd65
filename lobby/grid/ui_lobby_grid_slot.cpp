/*
 * Keeps one cell's card, its entry in the saved formation and its on-screen marks in step. Init
 * fixes the place and the lock, on which taps, effects and the buff text then depend. A placement
 * or removal that refreshes changes the card reference and the formation entry first and asks the
 * grid to recompute last, because the grid works the buffs out from the formation. The builder at
 * the end creates the views these methods switch on and off, and all of them are optional to the
 * code that uses them except the card checks in hasCard.
 */
#include "lobby/grid/ui_lobby_grid_slot.h"

#include <tsl/ordered_map.h>

#include <string>

#include "core/data/enum_info.h"
#include "core/data/game_data.h"
#include "core/locale/localization.h"
#include "core/save/game_saver.h"
#include "core/save/user_array.h"
#include "core/save/user_save_data.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/common/lobby_ui.h"
#include "lobby/grid/lobby_grid_save.h"
#include "lobby/grid/ui_lobby_card_slot.h"
#include "lobby/grid/ui_lobby_grid.h"
#include "lobby/grid/ui_lobby_select.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"

// A card whose destruction has been requested already counts as gone, even while the reference
// still points to it. This lets a cell be treated as empty straight after its card was destroyed
// elsewhere.
bool UILobbyGridSlot::hasCard() const { return cardObject && !cardObject->gameObject().IsDestroyRequested(); }

// The index runs along a row before going down: index 6 gives x = 6 % 4 = 2 and y = 6 / 4 = 1. The
// lock is worked out here and kept in isLocked, so a cell that opens later stays locked until Init
// runs again.
void UILobbyGridSlot::Init(int i) {
    index = i;
    x = i % UILobbyGrid::kColumns;
    y = i / UILobbyGrid::kColumns;
    isLocked = !lobbygrid::IsOpen(x, y);
    lobbyui::SetActive(lockIcon, isLocked);
    lobbyui::SetActive(emptyHint, !isLocked);
}

// Records the card without moving it or setting its boundGridSlot, which PlaceCard does. A null
// card writes an empty name and so empties the formation entry.
void UILobbyGridSlot::InitCard(UILobbyCardSlot* card, bool isRefresh, bool save) {
    cardObject = card;
    lobbygrid::SetCell(x, y, card ? card->cardArgs.cardName : std::string());
    if (save) lobbygrid::Save();
    // Must follow SetCell: the recompute reads the formation, and would otherwise count the cell's
    // former unit.
    if (isRefresh)
        if (UILobbyGrid* grid = UILobbyGrid::Instance()) grid->SetBuffArgsData();
}

// Links both directions, cell to card and card to cell, before writing the formation. A null card
// skips the link and the move but still empties the entry and saves.
void UILobbyGridSlot::PlaceCard(UILobbyCardSlot* card, bool isRefresh) {
    cardObject = card;
    if (card) {
        card->boundGridSlot = this;
        card->MoveToSlot(this);
    }
    lobbygrid::SetCell(x, y, card ? card->cardArgs.cardName : std::string());
    lobbygrid::Save();
    if (isRefresh)
        if (UILobbyGrid* grid = UILobbyGrid::Instance()) grid->SetBuffArgsData();
}

// For a card that goes on living, such as one being moved to another cell: its back link is cut so
// that it no longer names this cell, and the object is kept.
void UILobbyGridSlot::ClearCardData() {
    lobbygrid::SetCell(x, y, std::string());
    if (hasCard()) {
        cardObject->boundGridSlot = nullptr;
        cardObject = nullptr;
    }
}

// For a card that gives way to another. The buffs are not recomputed here either, so the placement
// that follows has to ask for it.
void UILobbyGridSlot::ClearReplace() {
    lobbygrid::SetCell(x, y, std::string());
    if (hasCard()) engine::Object::Destroy(cardObject->gameObject());
    cardObject = nullptr;
}

void UILobbyGridSlot::RemoveCardEditMode() {
    lobbygrid::SetCell(x, y, std::string());
    if (hasCard()) engine::Object::Destroy(cardObject->gameObject());
    // Dropped before the recompute, so that a refresh of this cell finds no card and can show the
    // empty mark again.
    cardObject = nullptr;
    lobbygrid::Save();
    if (UILobbyGrid* grid = UILobbyGrid::Instance()) grid->SetBuffArgsData();
}

void UILobbyGridSlot::OnClick() {
    if (isLocked) return;
    if (hasCard())
        OnOpenCardInfo();
    else
        OpenCardEditMode();
}

void UILobbyGridSlot::OnOpenCardInfo() {
    if (isLocked || !hasCard()) return;
    UILobbyGrid* grid = UILobbyGrid::Instance();
    if (!grid) return;
    // The detail panel keeps the two callbacks after this method returns, so they hold a checked
    // reference and do nothing if the cell is gone by the time a button is tapped.
    engine::Ref<UILobbyGridSlot> self = this;
    grid->OpenCardInfo(
        cardObject->cardArgs,
        [self] {
            if (self) self->OpenCardEditMode();
        },
        [self] {
            if (self) self->RemoveCardEditMode();
        });
}

void UILobbyGridSlot::OpenCardEditMode() {
    if (UILobbyGrid* grid = UILobbyGrid::Instance())
        if (grid->uILobbySelect) grid->uILobbySelect->Init(x, y);
}

// Drops only the cell's reference: the formation entry, the card object and the card's own
// boundGridSlot stay as they are.
void UILobbyGridSlot::ClearCard() { cardObject = nullptr; }

void UILobbyGridSlot::Select() { lobbyui::SetActive(vfxSelect, !isLocked); }

void UILobbyGridSlot::Unselect() { lobbyui::SetActive(vfxSelect, false); }

void UILobbyGridSlot::VfxMove() { lobbyui::SetActive(vfxMove, !isLocked); }

void UILobbyGridSlot::CloseVfxMove() { lobbyui::SetActive(vfxMove, false); }

void UILobbyGridSlot::VfxPlace() {
    if (isLocked || !vfxPlace) return;
    // Switching off and on again restarts an effect that is still showing from an earlier
    // placement.
    vfxPlace->SetActive(false);
    vfxPlace->SetActive(true);
    // Without this stop the earlier timer would cut the new effect short: placements at 0 s and
    // 0.6 s would hide it at 1 s instead of 1.6 s.
    placeTimer_.Stop();
    engine::Ref<UILobbyGridSlot> self = this;
    placeTimer_ = CoroutineTimer::StartRealtime(*this, kPlaceVfxSeconds, [self] {
        if (self) lobbyui::SetActive(self->vfxPlace, false);
    });
}

// With the timer stopped nothing else would hide the effect, and it would still be showing when
// the cell comes back.
void UILobbyGridSlot::OnDisable() {
    placeTimer_.Stop();
    lobbyui::SetActive(vfxPlace, false);
}

void UILobbyGridSlot::RefreshBuffs(const std::vector<std::shared_ptr<BuffData>>& buffs) {
    lobbyui::SetActive(emptyHint, !isLocked && !hasCard());
    if (!buffText) return;
    if (isLocked) {
        buffText->SetText("");
        return;
    }
    // Summed by stat in the order met; skills (no stats) are named in the card's detail instead.
    tsl::ordered_map<PropertyStats, int> sums;
    for (const auto& buff : buffs) {
        if (!buff || buff->buffEffectType != BuffEffectType::ArrayAdd) continue;
        // A stat met for the first time starts at 0, so buffs from several cards add up under one
        // entry.
        for (const BuffArgsStats& stat : buff->buffArgsStatsList) sums[stat.buffStats] += stat.value;
    }
    std::string text;
    for (const auto& [stat, value] : sums) {
        // Opposite buffs can cancel out: +5 and -5 leave 0, and the stat is left out of the line.
        if (value == 0) continue;
        if (!text.empty()) text += ' ';
        text += Localization::Get(std::string(lobbygrid::kShortStatPrefix) + lobbyui::Lower(EnumName(stat)));
        // Only the plus has to be added, since to_string writes the minus itself: 15 becomes "+15"
        // and -3 stays "-3".
        text += value > 0 ? "+" : "";
        text += std::to_string(value);
    }
    buffText->SetText(std::move(text));
}

// ---------------------------------------------------------------- template

void BuildUILobbyGridSlot(engine::GameObject& root) {
    using engine::Color;
    constexpr Color kCellBack = Color::FromBytes(38, 50, 82);
    constexpr Color kEmptyHint = Color::FromBytes(96, 112, 156);
    const float size = UILobbyGrid::kCellSize;
    ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size, size});
    ui::Panel(root, "", kCellBack, /*raycastTarget=*/true);
    auto& cell = root.AddComponent<UILobbyGridSlot>();

    // Each overlay starts hidden and is shown later through the cell's effect methods.
    auto overlay = [&root](const char* name, Color color, float inset) -> engine::GameObject& {
        engine::GameObject& go = engine::GameObject::CreateUI(name, &root.transform());
        ui::Stretch(go, inset);
        ui::Panel(go, "", color);
        go.SetActive(false);
        return go;
    };
    cell.vfxSelect = &overlay("VfxSelect", ui::theme::Alpha(ui::theme::kGlow, 120), 0);
    cell.vfxMove = &overlay("VfxMove", ui::theme::Alpha(ui::theme::kPositive, 130), 8);

    engine::GameObject& hint = engine::GameObject::CreateUI("EmptyHint", &root.transform());
    ui::Place(hint, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 24}, {size, 120});
    ui::Label(hint, "Text", "+", ui::theme::kFontDisplay, engine::TextAnchor::MiddleCenter, kEmptyHint);
    cell.emptyHint = &hint;

    engine::GameObject& strip = engine::GameObject::CreateUI("Buffs", &root.transform());
    ui::Place(strip, {0.5f, 0}, {0.5f, 0}, {0, 4}, {size - 8, 46});
    engine::Text& buffs =
        ui::Label(strip, "Text", "", ui::theme::kFontTiny, engine::TextAnchor::MiddleCenter, ui::theme::kTextPositive);
    // Several stats share this one narrow strip, so the font may shrink, down to 16, to fit them.
    buffs.SetResizeTextForBestFit(true);
    buffs.SetResizeTextMinSize(16);
    buffs.SetResizeTextMaxSize(ui::theme::kFontTiny);
    cell.buffText = &buffs;

    cell.lockIcon = &ui::Icon(root, "Lock", "icon_lock", {0, 0}, {110, 110}).gameObject();
    // Hidden until Init has read whether the cell is open.
    cell.lockIcon->SetActive(false);
    cell.vfxPlace = &overlay("VfxPlace", ui::theme::Alpha(Color::white(), 150), 0);
}
