/*
 * Shows how many units of each race stand on the formation and explains a race's bond on a tap.
 * The panel sorts the counts it is given and hands them to its child slots in order, along with
 * the text of the race's buff. A tapped slot passes its stored text, icon position and lock state
 * to the grid, which forwards them to the description box. The box places itself next to the icon
 * and closes on the next tap. The two build functions create the objects and connect these
 * references.
 */
#include "lobby/grid/ui_lobby_bond.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/data/enum_info.h"
#include "core/data/game_data.h"
#include "core/rules/growth_formula.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/common/lobby_texts.h"
#include "lobby/common/lobby_ui.h"
#include "lobby/grid/ui_lobby_grid.h"
#include "ui/common/common_utility.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/widgets/ui_localization.h"

void UILobbyBondSlot::OnRefresh(Race r, int value, const std::string& d) {
    race = r;
    desc = d;
    std::string icon = lobbyui::Lower(EnumName(r));
    // Icon and lock get the same picture, named after the race in lower case; the lock is a tinted
    // copy that lies over the icon while the bond is locked.
    ui::AssignIcon(icon, imgIcon.get());
    ui::AssignIcon(icon, imgLock.get());
    bool active = value >= GrowthFormula::BOND_COUNT;
    // The suffix closes the colour tag, so only the count is coloured: 2 units give
    // "<color=#B8C0D8>2</color>/3", 3 units the same text in the active colour.
    if (textValue) textValue->SetText(fmt::format("{}{}{}", active ? kStyleActive : kStyleLocked, value, kValueSuffix));
    lobbyui::SetActive(imgLock, !active);
    lobbyui::SetActive(objUnlock, active);
}

void UILobbyBondSlot::OnClick() {
    UILobbyGrid* grid = UILobbyGrid::Instance();
    if (!grid || !imgIcon) return;
    engine::Vec3 p = imgIcon->transform().position();
    // The lock state is read back from the lock image, so the description agrees with what the
    // last OnRefresh showed on the slot.
    grid->OnOpenBondDesc(p.x, p.y, desc, lobbyui::IsShown(imgLock));
}

void UILobbyBond::OnRefresh(const tsl::ordered_map<Race, int>& bondData) {
    std::vector<std::pair<Race, int>> races(bondData.begin(), bondData.end());
    // Most units first; equal counts keep the order in which the races were met.
    std::stable_sort(races.begin(), races.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // Counts only the children that carry a slot component, so another child under the panel takes
    // no race and keeps its own visibility. With counts 2, 3, 2 the first slot gets 3 and the next
    // two get 2 each.
    size_t i = 0;
    for (engine::Transform* child : transform().children()) {
        auto* slot = child->gameObject().GetComponent<UILobbyBondSlot>();
        if (!slot) continue;
        bool shown = i < races.size();
        child->gameObject().SetActive(shown);
        if (shown) {
            auto [race, count] = races[i];
            // A race without a buff row still gets its slot and count, only with an empty
            // description.
            auto buff = GameData::AllBuff().find(CommonUtility::GetRaceBuffName(race));
            slot->OnRefresh(race, count,
                            buff != GameData::AllBuff().end() && buff->second ? buff->second->buffInfo : "");
        }
        ++i;
    }
    lobbyui::SetActive(emptyHint, races.empty());
}

void UILobbyBondDesc::OnRefresh(float x, float y, const std::string& d, bool isLock) {
    gameObject().SetActive(true);
    if (mainRect) {
        // Beside its icon, but never past the screen's edges.
        float left = kScreenMargin + kWidth / 2;
        // The box is placed by the middle of its bottom edge: half its width counts at either
        // side, its full height at the top. On a 1080 x 1920 screen x stays within 270..810 and y
        // at 1700 or less, so an icon at x 900 asks for 1050 and gets 810. std::clamp needs left
        // <= right, which holds from a screen width of 540.
        float right = static_cast<float>(engine::Screen::width()) - kScreenMargin - kWidth / 2;
        float top = static_cast<float>(engine::Screen::height()) - kScreenMargin - kHeight;
        mainRect->SetPosition({std::clamp(x + kOffsetX, left, right), std::min(y + kOffsetY, top), 0});
    }
    if (textDesc) textDesc->SetText(d);
    lobbyui::SetActive(objLock, isLock);
}

void UILobbyBondDesc::OnClose() { gameObject().SetActive(false); }

// ---------------------------------------------------------------- templates

UILobbyBond& BuildUILobbyBond(engine::GameObject& root) {
    using engine::Color;
    constexpr Color kSlotBack = Color::FromBytes(30, 40, 68);
    constexpr Color kLockTint = Color::FromBytes(90, 96, 112);
    constexpr Color kHintText = Color::FromBytes(150, 162, 196);
    auto& bond = root.AddComponent<UILobbyBond>();
    constexpr float kSlotWidth = 166;
    for (int i = 0; i < UILobbyBond::kSlots; ++i) {
        engine::GameObject& go = engine::GameObject::CreateUI("Bond" + std::to_string(i), &root.transform());
        // Slots are 158 wide and start every 166 units from 4 on, so the sixth spans 834 to 992.
        ui::Place(go, {0, 0.5f}, {0, 0.5f}, {4.0f + kSlotWidth * static_cast<float>(i), 0}, {kSlotWidth - 8, 104});
        ui::Panel(go, "", kSlotBack, /*raycastTarget=*/true);
        auto& slot = go.AddComponent<UILobbyBondSlot>();
        // Created before the icons, so the glow is drawn behind them.
        engine::GameObject& glow = engine::GameObject::CreateUI("Unlock", &go.transform());
        ui::Stretch(glow);
        ui::Panel(glow, "", ui::theme::Alpha(ui::theme::kGlow, 90));
        slot.objUnlock = &glow;
        slot.imgIcon = &ui::Icon(go, "Icon", "ui_placeholder", {-36, 0}, {80, 80});
        slot.imgLock = &ui::Icon(go, "Lock", "ui_placeholder", {-36, 0}, {80, 80});
        slot.imgLock->SetColor(kLockTint);
        engine::GameObject& value = engine::GameObject::CreateUI("Value", &go.transform());
        ui::Place(value, {1, 0.5f}, {1, 0.5f}, {-4, 0}, {74, 80});
        slot.textValue = &ui::Label(value, "Text", "", ui::theme::kFontNote, engine::TextAnchor::MiddleCenter);
        // The listener keeps a Ref and tests it before the call instead of holding on to the local
        // reference.
        engine::Ref<UILobbyBondSlot> ref = &slot;
        ui::MakeButton(go).onClick.AddListener([ref] {
            if (ref) ref->OnClick();
        });
        go.SetActive(false);  // shown by the first refresh
    }
    engine::GameObject& hint = engine::GameObject::CreateUI("Hint", &root.transform());
    ui::Stretch(hint);
    ui::LocalizedLabel(hint, "Text", LobbyTexts::BOND_HINT, ui::theme::kFontDetail, engine::TextAnchor::MiddleCenter,
                       kHintText);
    // OnRefresh shows this hint only when it receives no race at all.
    bond.emptyHint = &hint;
    return bond;
}

UILobbyBondDesc& BuildUILobbyBondDesc(engine::GameObject& root) {
    using engine::Color;
    constexpr Color kDescBack = Color::FromBytes(16, 22, 40, 240);
    constexpr Color kLockedText = Color::FromBytes(255, 140, 120);
    auto& desc = root.AddComponent<UILobbyBondDesc>();
    // A tap anywhere closes the description.
    engine::Ref<UILobbyBondDesc> ref = &desc;
    // An almost transparent panel over the whole root catches the taps beside the box.
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kShade, 1), /*raycastTarget=*/true);
    ui::MakeButton(root).onClick.AddListener([ref] {
        if (ref) ref->OnClose();
    });
    engine::GameObject& main = engine::GameObject::CreateUI("Main", &root.transform());
    // OnRefresh relies on this pivot, the middle of the bottom edge, when it keeps the box on the
    // screen; change the two together.
    ui::Place(main, {0, 0}, {0.5f, 0}, {0, 0}, {UILobbyBondDesc::kWidth, UILobbyBondDesc::kHeight});
    ui::Panel(main, "", kDescBack);
    desc.mainRect = &main.transform();
    engine::GameObject& text = engine::GameObject::CreateUI("Desc", &main.transform());
    ui::Stretch(text, 20);
    desc.textDesc =
        &ui::Label(text, "Text", "", ui::theme::kFontNote, engine::TextAnchor::UpperLeft, ui::theme::kPageTextSoft);
    engine::GameObject& lock = engine::GameObject::CreateUI("Lock", &main.transform());
    ui::Place(lock, {0.5f, 0}, {0.5f, 0}, {0, 12}, {UILobbyBondDesc::kWidth - 40, 44});
    ui::LocalizedLabel(lock, "Text", LobbyTexts::BOND_LOCKED, ui::theme::kFontFootnote, engine::TextAnchor::MiddleLeft,
                       kLockedText);
    desc.objLock = &lock;
    // The box starts closed; OnRefresh activates it, and OnClose hides it again.
    root.SetActive(false);
    return desc;
}
