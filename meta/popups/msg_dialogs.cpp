/*
 * Gives the dialogs their behaviour and builds the object trees they are shown with. A Build
 * function lays out the backdrop and window, adds the dialog component to the root and ties the
 * buttons to its methods through Call. Init then hands the component the request's payload, from
 * which it takes the confirm action and, for text and update dialogs, the content. Confirming runs
 * the action once and destroys the dialog; a loading dialog has no button and waits for the close
 * event instead.
 */
#include "meta/popups/msg_dialogs.h"

#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

// ---------------------------------------------------------------- behaviour

void MsgBase::Init(MessageArgs* args) { onConfirm = args ? args->onConfrim : nullptr; }

void MsgBase::OnConfirm() {
    // Taken first: an action that closes this dialog (or restarts the game) must not find it again.
    std::function<void()> action = std::move(onConfirm);
    // A moved-from std::function may still hold something, so it is emptied explicitly; a second
    // confirm then finds no action and only closes.
    onConfirm = nullptr;
    if (action) action();
    Close();
}

void MsgBase::Close() { engine::Object::Destroy(gameObject()); }

void MsgText::Init(MessageArgs* args) {
    MsgBase::Init(args);
    if (textContent) textContent->SetText(args ? args->content : std::string());
}

void MsgLoading::Init(MessageArgs* args) {
    MsgBase::Init(args);
    // Keeps a repeated Init from registering the listener twice, which would leave one close event
    // handled two times.
    if (listening_) return;
    listening_ = true;
    EventManager::StartListening<MessageArgs>(MessageEvents::EVENT_MESSAGE_CLOSE_LOADING_UI, this,
                                              &MsgLoading::OnCloseLoading);
}

void MsgLoading::OnCloseLoading(MessageArgs*) {
    engine::Log::Info("closing the loading dialog");
    Close();
}

// Takes the listener off again, with the same event, object and method as in Init, so that no
// later close event reaches a destroyed dialog. A dialog whose Init never ran has nothing to
// remove.
void MsgLoading::OnDestroy() {
    if (listening_)
        EventManager::StopListening<MessageArgs>(MessageEvents::EVENT_MESSAGE_CLOSE_LOADING_UI, this,
                                                 &MsgLoading::OnCloseLoading);
}

void MsgTimeout::Init(MessageArgs* args) { MsgBase::Init(args); }

// Neither runs the confirm action nor closes the dialog: without a Game it stays on screen, and
// the player can still choose to continue.
void MsgTimeout::OnReconnect() {
    if (Game* game = Game::Instance())
        game->Restart();
    else
        engine::Log::Warning("no Game: the time-out dialog cannot restart it");
}

void MsgTimeout::OnContinue() { OnConfirm(); }

void MsgUpdate::Init(MessageArgs* args) {
    MsgBase::Init(args);
    if (!textContent) return;
    // The cast works only while the payload keeps its real type, which is why MessageUpdateArgs
    // overrides Clone. A plain MessageArgs, or null, gives null here and the text is shown without
    // replacement.
    auto* update = dynamic_cast<MessageUpdateArgs*>(args);
    std::string content = args ? args->content : std::string();
    if (update && !update->targetVersion.empty())
        content = FormatVersions(content, update->currentVersion, update->targetVersion);
    textContent->SetText(content);
}

void MsgUpdate::OnStore() {}

std::string MsgUpdate::FormatVersions(const std::string& format, const std::string& current,
                                      const std::string& target) {
    // A plain replacement: a localized text is never parsed as a format, so a stray brace cannot break it.
    std::string out;
    out.reserve(format.size() + current.size() + target.size());
    // One pass from left to right: "{0} -> {1}" with 1.2 and 1.3 becomes "1.2 -> 1.3". Inserted
    // text goes straight to the output and is not searched again, so a version containing "{1}"
    // would stay as written. Near the end compare sees fewer than 3 characters and simply finds no
    // match.
    for (size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += current;
            // Two characters are skipped here and the third by the loop's own increment.
            i += 2;
        } else if (format.compare(i, 3, "{1}") == 0) {
            out += target;
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

// ---------------------------------------------------------------- templates

namespace {

// A dim backdrop that swallows every touch below, and the window in the middle of the screen.
engine::GameObject& Window(engine::GameObject& root, float height) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kShade, 150), /*raycastTarget=*/true);
    engine::GameObject& window = engine::GameObject::CreateUI("Window", &root.transform());
    ui::Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {920, height});
    ui::Panel(window, "dialog_panel", ui::theme::kWindow, /*raycastTarget=*/true);
    return window;
}

// Hangs from the top edge of the window, 30 down. With a height of 100 it ends at 130, so content
// starting at 150 stays 20 clear of it.
void Title(engine::GameObject& window, const char* key, float height) {
    engine::GameObject& title = engine::GameObject::CreateUI("Title", &window.transform());
    ui::Place(title, {0.5f, 1}, {0.5f, 1}, {0, -30}, {840, height});
    ui::LocalizedLabel(title, "Text", key, ui::theme::kFontSubtitle, engine::TextAnchor::MiddleCenter,
                       ui::theme::kWindowAccent);
}

// Fills the window except for 50 at either side and the given strips at top and bottom. In a
// window 720 high, 150 and 210 leave 360 for the text. The label starts empty; the caller or the
// dialog's Init fills it.
engine::Text& Content(engine::GameObject& window, float top, float bottom) {
    engine::GameObject& box = engine::GameObject::CreateUI("Content", &window.transform());
    auto& rt = ui::Stretch(box);
    rt.SetOffsetMin({50, bottom});
    rt.SetOffsetMax({-50, -top});
    engine::Text& text =
        ui::Label(box, "Text", "", ui::theme::kFontButton, engine::TextAnchor::MiddleCenter, ui::theme::kWindowText);
    return text;
}

// Sits 50 above the window's bottom edge and is 130 high, so it ends at 180, below content that
// keeps 210 free. Two buttons at -210 and 210, each 360 wide, reach from 30 to 390 on their side:
// a gap of 60 between them, and 70 to the edge of the 920 window.
template <class Fn>
engine::Button& Button(engine::GameObject& window, const char* name, const char* key, float x, engine::Color color,
                       UISfxType sfx, Fn onClick) {
    engine::GameObject& go = engine::GameObject::CreateUI(name, &window.transform());
    ui::Place(go, {0.5f, 0}, {0.5f, 0}, {x, 50}, {360, 130});
    ui::Panel(go, "", color);
    ui::LocalizedLabel(go, "Text", key, ui::theme::kFontDialogButton);
    engine::Button& button = ui::MakeButton(go);
    button.onClick.AddListener(onClick);
    go.AddComponent<ButtonFeedbackHandler>().SfxType = sfx;
    return button;
}

// Makes a click handler that holds the dialog by Ref and does nothing once the dialog is
// destroyed. Callers name T because a MsgText dialog paired with a MsgBase method would otherwise
// deduce two different types.
template <class T>
auto Call(T& dialog, void (T::*fn)()) {
    engine::Ref<T> ref = &dialog;
    return [ref, fn] {
        if (ref) (ref.get()->*fn)();
    };
}

// A dialog showing its content with one button (generic) or confirm and cancel (warning, confirm).
void BuildTextDialog(engine::GameObject& root, const char* titleKey, bool withCancel, engine::Color confirmColor) {
    engine::GameObject& window = Window(root, 720);
    auto& dialog = root.AddComponent<MsgText>();
    if (titleKey) Title(window, titleKey, 100);
    // Without a title the text moves up, from 150 to 60 below the top edge, and gains 90 in
    // height.
    dialog.textContent = &Content(window, titleKey ? 150 : 60, 210);
    if (withCancel) {
        Button(window, "BtnCancel", MsgTexts::CANCEL, -210, ui::theme::kButtonNeutral, UISfxType::Close,
               Call<MsgText>(dialog, &MsgText::OnCancel));
        Button(window, "BtnConfirm", MsgTexts::CONFIRM, 210, confirmColor, UISfxType::Generic,
               Call<MsgBase>(dialog, &MsgBase::OnConfirm));
    } else {
        Button(window, "BtnConfirm", MsgTexts::OK, 0, confirmColor, UISfxType::Generic,
               Call<MsgBase>(dialog, &MsgBase::OnConfirm));
    }
}

}  // namespace

void BuildMsgLoading(engine::GameObject& root) {
    ui::Stretch(root);
    // Covers the whole screen and takes the touches, so nothing beneath can be pressed while
    // loading.
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kShade, 120), /*raycastTarget=*/true);
    root.AddComponent<MsgLoading>();
    engine::GameObject& box = engine::GameObject::CreateUI("Window", &root.transform());
    ui::Place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 300});
    ui::Panel(box, "dialog_panel", ui::theme::kWindow);
    // A relative turn of -360 degrees every 1.2 seconds, with each loop starting where the last
    // ended. Linear easing keeps the speed even, so the joins between turns do not show.
    engine::Image& spinner = ui::Icon(box, "Spinner", "loading_spinner", {0, 40}, {110, 110});
    // Spins on real time: a restart shows this dialog while the game may be paused.
    engine::Tween::LocalRotate(spinner.transform(), -360, 1.2f)
        .SetRelative()
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetEase(engine::Ease::Linear)
        .SetUnscaled();
    engine::GameObject& label = engine::GameObject::CreateUI("Label", &box.transform());
    ui::Place(label, {0.5f, 0}, {0.5f, 0}, {0, 30}, {480, 80});
    ui::LocalizedLabel(label, "Text", MsgTexts::LOADING, ui::theme::kFontButton, engine::TextAnchor::MiddleCenter,
                       ui::theme::kWindowText);
}

void BuildMsgGeneric(engine::GameObject& root) { BuildTextDialog(root, nullptr, false, ui::theme::kButtonConfirm); }

void BuildMsgWarning(engine::GameObject& root) {
    BuildTextDialog(root, MsgTexts::WARNING, true, ui::theme::kButtonDanger);
}

void BuildMsgConfirm(engine::GameObject& root) { BuildTextDialog(root, nullptr, true, ui::theme::kButtonConfirm); }

// Does not use BuildTextDialog, because the text is fixed by a key and the two buttons call
// methods of MsgTimeout.
void BuildMsgTimeout(engine::GameObject& root) {
    engine::GameObject& window = Window(root, 640);
    auto& dialog = root.AddComponent<MsgTimeout>();
    engine::Text& text = Content(window, 60, 210);
    auto& localized = text.gameObject().AddComponent<UILocalization>();
    localized.content = &text;
    localized.localizationKey = MsgTexts::TIMEOUT;
    // The label and key are set only after the component was added, so the text is written by an
    // explicit refresh.
    localized.Refresh();
    Button(window, "BtnReconnect", MsgTexts::RECONNECT, -210, ui::theme::kButtonNeutral, UISfxType::Generic,
           Call<MsgTimeout>(dialog, &MsgTimeout::OnReconnect));
    Button(window, "BtnContinue", MsgTexts::CONTINUE, 210, ui::theme::kButtonConfirm, UISfxType::Generic,
           Call<MsgTimeout>(dialog, &MsgTimeout::OnContinue));
}

void BuildMsgUpdate(engine::GameObject& root) {
    engine::GameObject& window = Window(root, 720);
    auto& dialog = root.AddComponent<MsgUpdate>();
    Title(window, MsgTexts::UPDATE, 100);
    // MsgUpdate::Init returns early without this label, so it must be set before the payload
    // arrives.
    dialog.textContent = &Content(window, 150, 210);
    Button(window, "BtnStore", MsgTexts::STORE, 0, ui::theme::kButtonConfirm, UISfxType::Generic,
           Call<MsgUpdate>(dialog, &MsgUpdate::OnStore));
}
