/*
 * Builds the profile page and its avatar slots as object trees, and runs the page once it is
 * shown. The Build functions hand the components references to the widgets they make and bind the
 * buttons to methods. UIProfile redraws on the refresh event with what TrophyHelper returns, not
 * with the event's payload. The two views only collect a choice: a tapped slot writes
 * ProfileSystem::selectedAvatar, a valid name goes to ProfileSystem::OnChangeName, and the confirm
 * handlers leave the view open. It is OnRefreshUI that closes both views, so a change is finished
 * on screen only when that event arrives.
 */
#include "competition/profile/ui_profile.h"

#include "competition/common/competition_ui.h"
#include "competition/profile/profile_system.h"
#include "competition/rank/trophy_helper.h"
#include "core/assets/game_assets_manager.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "meta/tips/tip_manager.h"
#include "ui/common/common_utility.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

namespace {

// Texts of the page (data/localization/<language>/Text.csv).
constexpr const char* kTitle = "profile/title";
constexpr const char* kChangeAvatar = "profile/change_avatar";
constexpr const char* kChangeName = "profile/change_name";
constexpr const char* kAvatarTitle = "profile/avatar_title";
constexpr const char* kNameTitle = "profile/name_title";
constexpr const char* kNameHint = "profile/name_hint";
constexpr const char* kNameRule = "profile/name_rule";
constexpr const char* kConfirm = "profile/confirm";
constexpr const char* kBack = "profile/back";
constexpr const char* kTipEmpty = "tip/name_empty";
// A format text: IsUsernameValid fills in the length limit, so the tip follows MaxUsernameLength.
constexpr const char* kTipTooLong = "tip/name_too_long";

}  // namespace

// ---------------------------------------------------------------- avatar slot

void ProfileViewAvatarSlot::Init(std::string avatarName, std::function<void()> reset) {
    avatar = std::move(avatarName);
    resetSlot = std::move(reset);
    // Reads the member, because avatarName has been moved from by now. The avatar's name serves as
    // the icon's name as well.
    ui::AssignIcon(avatar, imgAvatar.get());
}

// The reset has to come first: it hides the mark of every slot in the list, this one included, so
// marking before it would leave nothing selected. The choice is kept in ProfileSystem rather than
// in the view, and waits there for the confirm button.
void ProfileViewAvatarSlot::OnSelect() {
    if (resetSlot) resetSlot();
    if (objSelected) objSelected->SetActive(true);
    if (ProfileSystem* profile = ProfileSystem::Instance()) profile->selectedAvatar = avatar;
}

void ProfileViewAvatarSlot::DeSelect() {
    if (objSelected) objSelected->SetActive(false);
}

// ---------------------------------------------------------------- avatar view

void ProfileViewChangeAvatar::Open() {
    // Shown before the checks below, so a missing container or template still gives the player a
    // view with its back button, only without fresh slots.
    gameObject().SetActive(true);
    if (!container) return;
    // The slots are rebuilt on each opening. The list is cleared together with the objects, so
    // that ResetSlot does not walk over slots of an earlier opening.
    engine::DestroyAllChildren(*container);
    slotList.clear();
    const engine::Template* templ = engine::Templates::Find(slotTemplate);
    if (!templ) {
        engine::Log::Error("no avatar slot template '{}'", slotTemplate);
        return;
    }
    // The callback is stored in each slot, so it captures a Ref and tests it before use instead of
    // relying on a raw pointer to the view.
    engine::Ref<ProfileViewChangeAvatar> self = this;
    for (const std::string& avatar : ProfileSystem::listAvatarPool) {
        engine::GameObject& go = engine::Instantiate(*templ, container.get());
        auto* slot = go.GetComponent<ProfileViewAvatarSlot>();
        // An instance without the slot component stays in the grid but gets no avatar and no place
        // in slotList.
        if (!slot) continue;
        slot->Init(avatar, [self] {
            if (self) self->ResetSlot();
        });
        slotList.emplace_back(slot);
    }
}

void ProfileViewChangeAvatar::ResetSlot() {
    for (auto& slot : slotList)
        if (slot) slot->DeSelect();
}

// Does not hide the view. That happens in OnRefreshUI when the refresh event comes.
void ProfileViewChangeAvatar::OnConfirm() {
    if (ProfileSystem* profile = ProfileSystem::Instance()) profile->OnAvatarConfirm();
}

// Only hides: the slots stay in the container until the next Open replaces them.
void ProfileViewChangeAvatar::Close() { gameObject().SetActive(false); }

// ---------------------------------------------------------------- name view

void ProfileViewChangeName::Open() {
    // The view is activated first, so the field is already visible when it takes the focus. Its
    // text is not touched, so whatever was typed before is still there.
    gameObject().SetActive(true);
    if (inputField) inputField->ActivateInputField();
}

void ProfileViewChangeName::Close() { gameObject().SetActive(false); }

void ProfileViewChangeName::OnConfirm() {
    if (!inputField) return;
    std::string name = inputField->text();
    // IsUsernameValid has already shown the tip for a refused name, so there is nothing more to
    // report here.
    if (!IsUsernameValid(name)) return;
    if (ProfileSystem* profile = ProfileSystem::Instance()) profile->OnChangeName(std::move(name));
}

// The length is counted in UTF-16 code units, not in bytes or visible characters. A character
// outside the Basic Multilingual Plane, such as most emoji, counts as two: eight of them make 16
// and pass, nine make 18 and are refused.
bool ProfileViewChangeName::IsUsernameValid(std::string_view username) {
    if (username.empty()) {
        TipManager::Show(CommonUtility::LocalizedText(kTipEmpty, ""));
        return false;
    }
    if (engine::Utf16Length(username) <= static_cast<size_t>(MaxUsernameLength)) return true;
    TipManager::Show(CommonUtility::FillFormat(CommonUtility::LocalizedText(kTipTooLong, ""), MaxUsernameLength));
    return false;
}

// ---------------------------------------------------------------- page

void UIProfile::Awake() {
    // OnDestroy passes the same event, object and method to StopListening. Keep the two calls
    // matched, or the event manager is left with a listener on a destroyed page.
    EventManager::StartListening<ProfileRefreshArgs>(ProfileEvents::EVENT_PROFILE_REFRESH_UI, this,
                                                     &UIProfile::OnRefreshUI);
}

void UIProfile::OnDestroy() {
    EventManager::StopListening<ProfileRefreshArgs>(ProfileEvents::EVENT_PROFILE_REFRESH_UI, this,
                                                    &UIProfile::OnRefreshUI);
}

// The payload is ignored, so the event may carry none. Since both views are closed at the end, a
// refresh that arrives while the player is choosing or typing ends that edit.
void UIProfile::OnRefreshUI(ProfileRefreshArgs*) {
    ui::AssignIcon(TrophyHelper::GetPlayerAvatar(), imgAvatar.get());
    ui::AssignIcon(TrophyHelper::GetPlayerFlag(), imgFlag.get());
    if (textUserName) textUserName->SetText(TrophyHelper::GetPlayerName());
    // The count comes from the item service, unlike the name, avatar and flag, which come from the
    // saved profile. Without that service it shows 0.
    if (textTrophy) textTrophy->SetText(std::to_string(TrophyHelper::GetPlayerTrophy()));
    if (changeAvatar) changeAvatar->Close();
    if (changeName) changeName->Close();
}

void UIProfile::OnChangeAvatar() {
    if (changeAvatar) changeAvatar->Open();
}

void UIProfile::OnChangeName() {
    if (changeName) changeName->Open();
}

// ---------------------------------------------------------------- templates

namespace {

using competition_ui::Call;

constexpr engine::Vec2 kWindowSize{960, 1400};
// Side of a slot. The grid's cells, the container's size and the slot template all use it, so they
// change together.
constexpr float kSlotSize = 250;

/// A view over the whole window, with its own background and title, hidden until opened.
engine::GameObject& View(engine::GameObject& window, const char* name, const char* titleKey) {
    // The background takes the taps, so the page's buttons underneath cannot be pressed while a
    // view is open. Hiding the view is left to the caller, which does it as its last step.
    engine::GameObject& view = ui::Child(window, name);
    ui::Panel(view, "", ui::theme::kWindowView, /*raycastTarget=*/true);
    competition_ui::Heading(view, titleKey);
    return view;
}

void BuildAvatarView(engine::GameObject& window, UIProfile& page) {
    engine::GameObject& go = View(window, "ChangeAvatar", kAvatarTitle);
    auto& view = go.AddComponent<ProfileViewChangeAvatar>();
    // Room for three columns and two rows with gaps of 40: 3 * 250 + 2 * 40 = 830 wide and 2 * 250
    // + 40 = 540 high. The spacing and the column count set below repeat these numbers and must
    // change with them. A seventh avatar would start a third row, beyond this height.
    engine::GameObject& grid =
        competition_ui::TopChild(go, "Container", {0, -200}, {3 * kSlotSize + 2 * 40, 2 * kSlotSize + 40});
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.SetCellSize({kSlotSize, kSlotSize});
    layout.SetSpacing({40, 40});
    layout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout.SetConstraintCount(3);
    // Open destroys everything under this transform, so nothing but slots may be placed in the
    // grid.
    view.container = &grid.transform();
    competition_ui::Button(go, "BtnConfirm", kConfirm, {0, -900}, {460, 120}, ui::theme::kButtonConfirm,
                           Call(view, &ProfileViewChangeAvatar::OnConfirm));
    competition_ui::Button(go, "BtnBack", kBack, {0, -1060}, {460, 120}, ui::theme::kButton,
                           Call(view, &ProfileViewChangeAvatar::Close));
    // Without this reference the page's change button does nothing and a refresh cannot close the
    // view.
    page.changeAvatar = &view;
    go.SetActive(false);
}

void BuildNameView(engine::GameObject& window, UIProfile& page) {
    engine::GameObject& go = View(window, "ChangeName", kNameTitle);
    auto& view = go.AddComponent<ProfileViewChangeName>();

    engine::GameObject& box = competition_ui::TopChild(go, "InputField", {0, -260}, {820, 140});
    ui::Panel(box, "", ui::theme::kField, /*raycastTarget=*/true);
    engine::Text& hint = ui::Label(box, "Placeholder", CommonUtility::LocalizedText(kNameHint, ""),
                                   ui::theme::kFontLead, engine::TextAnchor::MiddleLeft, ui::theme::kWindowTextDim);
    // The hint and the typed text get the same margin, so the text starts where the hint did.
    ui::Stretch(hint.gameObject(), 30);
    hint.gameObject().AddComponent<UILocalization>().localizationKey = kNameHint;
    engine::Text& typed =
        ui::Label(box, "Text", "", ui::theme::kFontHeading, engine::TextAnchor::MiddleLeft, ui::theme::kWindowText);
    ui::Stretch(typed.gameObject(), 30);
    // Tags typed by the player appear as plain characters instead of changing the look of the
    // text.
    typed.SetSupportRichText(false);
    // Keeps a long name on one line instead of wrapping it inside the field.
    typed.SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Overflow);
    auto& field = box.AddComponent<engine::InputField>();
    field.SetTextComponent(&typed);
    field.SetPlaceholder(&hint);
    view.inputField = &field;

    engine::GameObject& rule = competition_ui::TopChild(go, "Rule", {0, -420}, {820, 80});
    ui::LocalizedLabel(rule, "Text", kNameRule, ui::theme::kFontBody, engine::TextAnchor::MiddleCenter,
                       ui::theme::kWindowTextDim);

    competition_ui::Button(go, "BtnConfirm", kConfirm, {0, -900}, {460, 120}, ui::theme::kButtonConfirm,
                           Call(view, &ProfileViewChangeName::OnConfirm));
    competition_ui::Button(go, "BtnBack", kBack, {0, -1060}, {460, 120}, ui::theme::kButton,
                           Call(view, &ProfileViewChangeName::Close));
    page.changeName = &view;
    go.SetActive(false);
}

}  // namespace

void BuildUIProfile(engine::GameObject& root) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kBackdrop, 200), /*raycastTarget=*/true);
    auto& page = root.AddComponent<UIProfile>();

    engine::GameObject& window = competition_ui::Window(root, "Window", kWindowSize, kTitle);
    // The class is named explicitly because page is a UIProfile while the method belongs to
    // UIBase, and deducing one type from both would fail.
    competition_ui::CloseButton(window, Call<UIBase>(page, &UIBase::CloseUI));

    engine::GameObject& avatarFrame = competition_ui::TopChild(window, "AvatarFrame", {0, -180}, {340, 340});
    ui::Panel(avatarFrame, "", ui::theme::kRow);
    page.imgAvatar = &ui::Icon(avatarFrame, "Avatar", "icon_avatar_01", {0, 0}, {300, 300});
    competition_ui::Button(window, "BtnChangeAvatar", kChangeAvatar, {0, -550}, {520, 110}, ui::theme::kButton,
                           Call(page, &UIProfile::OnChangeAvatar), /*opensPage=*/true);

    engine::GameObject& nameRow = competition_ui::TopChild(window, "NameRow", {0, -710}, {860, 130});
    ui::Panel(nameRow, "", ui::theme::kRow);
    page.imgFlag = &ui::Icon(nameRow, "Flag", "icon_flag_world", {-340, 0}, {150, 100});
    engine::Text& name =
        competition_ui::NameLabel(nameRow, "TextUserName", ui::theme::kFontSubtitle, ui::theme::kFontNote);
    // The label is the row's width less 240, so 860 - 240 = 620, and is moved 100 to the right. It
    // then spans -210..410 around the row's centre, clear of the flag, which ends at -340 + 75 =
    // -265.
    ui::Stretch(name.gameObject()).sizeDelta = {-240, 0};
    name.rectTransform().anchoredPosition = {100, 0};
    page.textUserName = &name;
    competition_ui::Button(window, "BtnChangeName", kChangeName, {0, -870}, {520, 110}, ui::theme::kButton,
                           Call(page, &UIProfile::OnChangeName), /*opensPage=*/true);

    engine::GameObject& trophyRow = competition_ui::TopChild(window, "TrophyRow", {0, -1040}, {560, 130});
    ui::Panel(trophyRow, "", ui::theme::kRow);
    ui::Icon(trophyRow, "IconTrophy", "icon_trophy", {-190, 0}, {100, 100});
    engine::Text& trophies = ui::Label(trophyRow, "TextTrophy", "0", ui::theme::kFontTitle,
                                       engine::TextAnchor::MiddleLeft, ui::theme::kWindowAccent);
    // The same layout as the name: 560 - 260 = 300 wide and moved by 70 gives -80..220, to the
    // right of the trophy icon, which ends at -140.
    ui::Stretch(trophies.gameObject()).sizeDelta = {-260, 0};
    trophies.rectTransform().anchoredPosition = {70, 0};
    page.textTrophy = &trophies;

    // The views are added after the page's own rows, so that they lie over them in the window.
    BuildAvatarView(window, page);
    BuildNameView(window, page);
}

void BuildProfileViewAvatarSlot(engine::GameObject& root) {
    ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kSlotSize, kSlotSize});
    ui::Panel(root, "", ui::theme::kRow);
    auto& slot = root.AddComponent<ProfileViewAvatarSlot>();
    engine::GameObject& mark = ui::Child(root, "Selected");
    ui::Panel(mark, "", ui::theme::kWindowAccent);
    // The negative margin lets the mark reach 8 beyond the slot on each side, 266 in all. The icon
    // added after it is 220 wide, which leaves a rim of 23 as the visible selection.
    ui::Stretch(mark, -8);
    // Open does not clear the marks of new slots. It relies on the template having this one
    // hidden.
    mark.SetActive(false);
    slot.objSelected = &mark;
    slot.imgAvatar = &ui::Icon(root, "Avatar", "icon_avatar_01", {0, 0}, {kSlotSize - 30, kSlotSize - 30});
    ui::MakeButton(root).onClick.AddListener(Call(slot, &ProfileViewAvatarSlot::OnSelect));
    root.AddComponent<ButtonFeedbackHandler>();
}
