/*
 * Shows the details of a unit on the grid in a panel over the page, and builds that panel.
 * BuildUILobbyInfo creates the rows once, hidden, and OnInit fills them from the given values each
 * time the panel opens, hiding those it has no value for. The two sides meet through the child
 * names kRowIcon, kRowName and kRowText, so a row built under another name would stay unfilled.
 * What Switch and Remove do is left to the callbacks handed to OnInit, and the panel closes itself
 * before running either one.
 */
#include "lobby/grid/ui_lobby_info.h"

#include <fmt/format.h>

#include <string>

#include "core/data/game_data.h"
#include "core/locale/localization.h"
#include "core/rules/growth_formula.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "lobby/common/lobby_ui.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

namespace {

// Finds the text by the name of the box around it, since the label is a child of that box. Gives
// null when the row has no such box or the box holds no text, so callers check the result.
engine::Text* ChildText(engine::Transform& row, const char* name) {
    engine::Transform* child = row.Find(name);
    return child ? child->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

/// The display text of a buff that adds nothing (a skill): its formation name, else its table name.
std::string BuffName(const std::string& key) {
    std::string name = GrowthFormula::GetBuffDisplayName(key);
    if (!name.empty()) return name;
    // A key with no row, or with a null one, is shown as it stands, so the buff still has a
    // visible entry.
    auto row = GameData::AllBuff().find(key);
    return row != GameData::AllBuff().end() && row->second ? row->second->buffDisplayName : key;
}

}  // namespace

// Replaces the contents and both callbacks of the previous card, so one panel serves every cell.
// An empty callback is allowed: its button then only closes the panel.
void UILobbyInfo::OnInit(const LobbyCardInfoArgs& args, std::function<void()> cb, std::function<void()> removeCb) {
    callback = std::move(cb);
    removeCallback = std::move(removeCb);
    gameObject().SetActive(true);

    // The picture depends on name and stage together, while the stars depend on the stage alone:
    // stage 2 asks for the star prefix followed by 2.
    ui::AssignIcon(args.name + kIconSeparator + std::to_string(args.stage), img_icon.get());
    ui::AssignIcon(kStarPrefix + std::to_string(args.stage), img_star.get());
    if (txt_name) txt_name->SetText(args.displayName);

    if (buff_container) {
        // Rows and entries advance side by side, and the number of rows limits how many buffs
        // appear. With two buffs and the six rows built below, the first two rows are filled and
        // the other four hidden, which also clears away rows left from the last card.
        auto entry = args.buffDict.begin();
        for (engine::Transform* row : buff_container->children()) {
            bool shown = entry != args.buffDict.end();
            row->gameObject().SetActive(shown);
            if (shown) {
                const auto& [key, value] = *entry;
                if (engine::Transform* icon = row->Find(kRowIcon))
                    ui::AssignIcon(GrowthFormula::BOND_PREFIX + key,
                                        icon->gameObject().GetComponent<engine::Image>());
                // The sign of the value picks the text: above 0 the positive format, below 0 the
                // negative one, and exactly 0 marks a skill, which has no amount and shows its
                // name instead. fmt::runtime is for format strings checked only when the code
                // runs, so a mistake in one of them shows up as an exception here and not as a
                // build error.
                std::string text = value > 0   ? fmt::format(fmt::runtime(kBuffPositive), lobbyui::FormatValue(value))
                                   : value < 0 ? fmt::format(fmt::runtime(kBuffNegative), lobbyui::FormatValue(value))
                                               : BuffName(key);
                if (engine::Text* t = ChildText(*row, kRowText)) t->SetText(text);
                if (engine::Transform* name = row->Find(kRowName)) {
                    // A skill already has its name in the text box, so the separate stat name is
                    // hidden for it.
                    name->gameObject().SetActive(value != 0);
                    if (engine::Text* t = ChildText(*row, kRowName))
                        t->SetText(Localization::Get(std::string(LobbyInfoTexts::STAT_PREFIX) + key));
                }
                // Moves on only after a row was filled; stepping past the end of the dictionary
                // would be undefined.
                ++entry;
            }
        }
    }
    lobbyui::SetActive(noBuffs, args.buffDict.empty());

    if (attribute_container) {
        size_t i = 0;
        for (engine::Transform* row : attribute_container->children()) {
            // Entries are matched to rows by position, and each row's label was fixed when the
            // panel was built. The list must therefore keep the order of
            // LobbyInfoTexts::kAttributes, or values would stand beside the wrong names.
            bool shown = i < args.attributeList.size();
            row->gameObject().SetActive(shown);
            if (shown) {
                const auto& [value, boosted] = args.attributeList[i];
                // A boosted value differs from a plain one only in the format string chosen here.
                std::string text = fmt::format(fmt::runtime(boosted ? kAttributeBoosted : kAttributePlain),
                                               lobbyui::FormatValue(value));
                if (engine::Text* t = ChildText(*row, kRowText)) t->SetText(std::move(text));
                if (engine::Transform* marker = row->Find(kRowMarker)) marker->gameObject().SetActive(false);
            }
            ++i;
        }
    }

    if (skill_container) {
        size_t i = 0;
        for (engine::Transform* row : skill_container->children()) {
            bool shown = i < args.skillList.size();
            row->gameObject().SetActive(shown);
            if (auto* rt = skill_container->gameObject().rectTransform())
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
            if (shown && args.skillList[i])
                if (engine::Text* t = ChildText(*row, kRowText)) t->SetText(args.skillList[i]->buffInfo);
            ++i;
        }
    }
}

// Closes first, so the panel is already out of the way when the callback opens the unit selector
// for the cell.
void UILobbyInfo::OnClickSwitch() {
    OnClose();
    if (callback) callback();
}

// Same order as for the switch: the panel is hidden before the callback takes away the card it
// describes.
void UILobbyInfo::OnClickRemove() {
    OnClose();
    if (removeCallback) removeCallback();
}

// Only hides the panel. The texts and callbacks stay until the next OnInit, which is why the click
// handlers can close first and still run their callback.
void UILobbyInfo::OnClose() { gameObject().SetActive(false); }

// ---------------------------------------------------------------- template

namespace {

using engine::Color;
const Color kRowColor = Color::FromBytes(44, 56, 92);
const Color kSwitchButton = Color::FromBytes(62, 100, 180);
const Color kRemoveButton = Color::FromBytes(170, 64, 64);

using ui::Box;

// `key` is a localization key, not the text to show. The button is returned without a listener, so
// the caller must attach one.
engine::Button& TextButton(engine::GameObject& parent, const char* name, const char* key, engine::Vec2 pos,
                           engine::Vec2 size, Color color) {
    engine::GameObject& go = Box(parent, name, pos, size);
    ui::Panel(go, "", color, /*raycastTarget=*/true);
    ui::LocalizedLabel(go, "Text", key, ui::theme::kFontSubhead, engine::TextAnchor::MiddleCenter,
                       ui::theme::kPageText);
    go.AddComponent<ButtonFeedbackHandler>();
    return ui::MakeButton(go);
}

}  // namespace

void BuildUILobbyInfo(engine::GameObject& root) {
    ui::Stretch(root);
    auto& info = root.AddComponent<UILobbyInfo>();
    // The listeners below capture this reference and test it before use, so a tap handled after
    // the component is gone does nothing.
    engine::Ref<UILobbyInfo> ref = &info;
    // The dimmed screen around the panel takes the taps meant for the grid below and closes the panel.
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kBackdrop, 190), /*raycastTarget=*/true);
    ui::MakeButton(root).onClick.AddListener([ref] {
        if (ref) ref->OnClose();
    });

    engine::GameObject& panel = Box(root, "Panel", {0, 0}, {940, 1320});
    ui::Panel(panel, "", ui::theme::kPanel, /*raycastTarget=*/true);

    // The placeholder pictures stand only until OnInit assigns those of the unit.
    info.img_icon = &ui::Icon(panel, "Icon", "ui_placeholder", {-300, 460}, {250, 250});
    info.img_star = &ui::Icon(panel, "Stars", "ui_placeholder", {-300, 290}, {230, 64});
    engine::GameObject& name = Box(panel, "Name", {130, 470}, {560, 110});
    info.txt_name =
        &ui::Label(name, "Text", "", ui::theme::kFontTitle, engine::TextAnchor::MiddleLeft, ui::theme::kPageAccent);
    // Names vary in length, so the font may shrink from the title size to the small size to stay
    // inside the box.
    info.txt_name->SetResizeTextForBestFit(true);
    info.txt_name->SetResizeTextMinSize(ui::theme::kFontSmall);
    info.txt_name->SetResizeTextMaxSize(ui::theme::kFontTitle);

    engine::GameObject& closeBox = Box(panel, "Close", {400, 590}, {110, 110});
    ui::Panel(closeBox, "", ui::theme::kButtonDismiss, /*raycastTarget=*/true);
    ui::Label(closeBox, "Text", "X", ui::theme::kFontHeading, engine::TextAnchor::MiddleCenter, ui::theme::kPageText);
    closeBox.AddComponent<ButtonFeedbackHandler>().SfxType = UISfxType::Close;
    ui::MakeButton(closeBox).onClick.AddListener([ref] {
        if (ref) ref->OnClose();
    });

    engine::GameObject& buffsHeading = Box(panel, "BuffsHeading", {0, 215}, {860, 60});
    ui::LocalizedLabel(buffsHeading, "Text", LobbyInfoTexts::BUFFS, ui::theme::kFontBody,
                       engine::TextAnchor::MiddleLeft, ui::theme::kPageTextDim);
    engine::GameObject& buffs = Box(panel, "Buffs", {0, 80}, {900, 220});
    for (int i = 0; i < 6; ++i) {
        // Fills two columns from left to right, then down: i = 3 gives x = 225 and y = 75 - 75 * 1
        // = 0. The whole-number division comes before the cast on purpose; dividing as floats
        // would set the right column half a row lower than the left. Rows of 440 by 66 at steps of
        // 450 and 75 leave gaps of 10 and 9.
        engine::Vec2 pos{i % 2 == 0 ? -225.0f : 225.0f, 75.0f - 75.0f * static_cast<float>(i / 2)};
        engine::GameObject& row = Box(buffs, ("Buff" + std::to_string(i)).c_str(), pos, {440, 66});
        ui::Panel(row, "", kRowColor);
        ui::Icon(row, UILobbyInfo::kRowIcon, "ui_placeholder", {-185, 0}, {54, 54});
        engine::GameObject& rowName = Box(row, UILobbyInfo::kRowName, {-10, 0}, {240, 60});
        ui::Label(rowName, "Text", "", ui::theme::kFontSmall, engine::TextAnchor::MiddleLeft, ui::theme::kPageText);
        engine::GameObject& text = Box(row, UILobbyInfo::kRowText, {110, 0}, {190, 60});
        ui::Label(text, "Text", "", ui::theme::kFontDetail, engine::TextAnchor::MiddleRight, ui::theme::kTextPositive);
        // Hidden until OnInit has an entry for the row.
        row.SetActive(false);
    }
    // Its height on the panel, 155, is that of the first buff row (80 + 75), so the message takes
    // the place of the missing rows.
    engine::GameObject& none = Box(panel, "NoBuffs", {0, 155}, {860, 60});
    ui::LocalizedLabel(none, "Text", LobbyInfoTexts::NO_BUFFS, ui::theme::kFontDetail, engine::TextAnchor::MiddleLeft,
                       ui::theme::kPageTextDim);
    info.noBuffs = &none;
    info.buff_container = &buffs.transform();

    engine::GameObject& attrHeading = Box(panel, "AttributesHeading", {0, -85}, {860, 60});
    ui::LocalizedLabel(attrHeading, "Text", LobbyInfoTexts::ATTRIBUTES, ui::theme::kFontBody,
                       engine::TextAnchor::MiddleLeft, ui::theme::kPageTextDim);
    engine::GameObject& attributes = Box(panel, "Attributes", {0, -230}, {900, 230});
    for (int i = 0; i < 6; ++i) {
        // The same two-column layout as the buff rows, around a container centred at -230, which
        // puts the rows at -155, -230 and -305 on the panel.
        engine::Vec2 pos{i % 2 == 0 ? -225.0f : 225.0f, 75.0f - 75.0f * static_cast<float>(i / 2)};
        engine::GameObject& row = Box(attributes, ("Attribute" + std::to_string(i)).c_str(), pos, {440, 66});
        ui::Panel(row, "", kRowColor);
        engine::GameObject& label = Box(row, "Label", {-60, 0}, {300, 60});
        // The label is set once here and never by OnInit. kAttributes needs an entry for each row
        // made by this loop, so the two counts have to change together.
        ui::LocalizedLabel(label, "Text", LobbyInfoTexts::kAttributes[i], ui::theme::kFontSmall,
                           engine::TextAnchor::MiddleLeft, ui::theme::kPageTextDim);
        engine::GameObject& text = Box(row, UILobbyInfo::kRowText, {130, 0}, {160, 60});
        ui::Label(text, "Text", "", ui::theme::kFontLabel, engine::TextAnchor::MiddleRight, ui::theme::kPageText);
        engine::GameObject& marker = Box(row, UILobbyInfo::kRowMarker, {212, 0}, {12, 50});
        ui::Panel(marker, "", ui::theme::kPositive);
        marker.SetActive(false);
        row.SetActive(false);
    }
    info.attribute_container = &attributes.transform();
    engine::GameObject& skills = Box(panel, "Skills", {0, -410}, {900, 80});
    info.skill_container = &skills.transform();

    // The two buttons share one line: centres at -220 and 220 with a width of 400 leave 40 units
    // between them.
    TextButton(panel, "Switch", LobbyInfoTexts::SWITCH, {-220, -560}, {400, 130}, kSwitchButton)
        .onClick.AddListener([ref] {
            if (ref) ref->OnClickSwitch();
        });
    TextButton(panel, "Remove", LobbyInfoTexts::REMOVE, {220, -560}, {400, 130}, kRemoveButton)
        .onClick.AddListener([ref] {
            if (ref) ref->OnClickRemove();
        });
    // The panel starts closed, and OnInit is what opens it.
    root.SetActive(false);
}
