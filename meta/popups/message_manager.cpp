/*
 * Turns calls for a fixed kind of dialog into requests on the event system. A method fills a
 * payload with the template name, the localized text and the confirm action, and OnShowMessage
 * raises it; what appears on screen is up to the listeners. Closing the loading dialog is an event
 * of its own. Init also reports a save that could not be read, so it needs the save to have been
 * read before it.
 */
#include "meta/popups/message_manager.h"

#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "core/save/user_data_storage.h"
#include "engine/core/log.h"

void MessageManager::Init() { ShowSaveRecoveryNotice(); }

void MessageManager::OnLoading() {
    engine::Log::Info("showing the loading dialog");
    MessageArgs args;
    args.target = kLoadingDialog;
    OnShowMessage(args);
}

void MessageManager::OnGenericMessage(std::string_view contentKey) {
    OnTextMessage(kGenericDialog, GetContentText(contentKey));
}

void MessageManager::OnUpdate(std::string_view contentKey, std::string currentVersion, std::string targetVersion) {
    MessageUpdateArgs args;
    args.target = kUpdateDialog;
    args.content = GetContentText(contentKey);
    args.currentVersion = std::move(currentVersion);
    args.targetVersion = std::move(targetVersion);
    OnShowMessage(args);
}

void MessageManager::OnWarning(std::string_view contentKey, std::function<void()> onConfirm) {
    OnTextMessage(kWarningDialog, GetContentText(contentKey), std::move(onConfirm));
}

void MessageManager::OnConfrim(std::string_view contentKey, std::function<void()> onConfirm) {
    OnTextMessage(kConfirmDialog, GetContentText(contentKey), std::move(onConfirm));
}

// Sets no content: the time-out dialog takes its text from a localization key of its own.
void MessageManager::OnTimeout(std::function<void()> onConfirm) {
    MessageArgs args;
    args.target = kTimeoutDialog;
    args.onConfrim = std::move(onConfirm);
    OnShowMessage(args);
}

void MessageManager::CloseLoading() {
    // A bare nullptr has no payload type to deduce, so the type is named here; listeners get a
    // null payload.
    EventManager::TriggerEvent<MessageArgs>(MessageEvents::EVENT_MESSAGE_CLOSE_LOADING_UI, nullptr);
}

std::string MessageManager::GetContentText(std::string_view contentKey) {
    if (contentKey.empty()) return Localization::Get(TEXT_DEFAULT);
    const std::string* text = Localization::Find(contentKey);
    return text ? *text : std::string();
}

void MessageManager::OnIAPFailed() {
    CloseLoading();
    OnGenericMessage(TEXT_IAP_FAILED);
}

void MessageManager::OnIAPSucceed() {}

// The payload is usually a caller's local and is gone once that method returns, so a listener that
// needs it later must keep a Clone.
void MessageManager::OnShowMessage(MessageArgs& args) {
    EventManager::TriggerEvent(MessageEvents::EVENT_MESSAGE_UI, &args);
}

void MessageManager::OnTextMessage(std::string target, std::string content, std::function<void()> onConfirm) {
    MessageArgs args;
    args.target = std::move(target);
    args.content = std::move(content);
    args.onConfrim = std::move(onConfirm);
    OnShowMessage(args);
}

// Picks one of three notices: parts of the save were reset, nothing is being saved, or the old
// file was set aside. Reset parts are tested first because that text has its own variant for
// saving being off.
void MessageManager::ShowSaveRecoveryNotice() {
    const auto& notice = GameData::LastSaveRecovery();
    if (!notice) return;
    std::string text;
    if (!notice->resetSections.empty()) {
        std::string parts;
        for (const std::string& section : notice->resetSections) {
            if (!parts.empty()) parts += ", ";
            // A section without a localized name appears under its raw key, so the list never has
            // a gap.
            const std::string* name = Localization::Find(TEXT_SAVE_PART_PREFIX + section);
            parts += name ? *name : section;
        }
        bool saving = !notice->savingDisabled && UserDataStorage::savingAllowed();
        text = Localization::Get(saving ? TEXT_SAVE_PARTLY_RECOVERED : TEXT_SAVE_PARTLY_NOT_SAVING);
        // Only the first "{0}" is replaced, its 3 characters giving way to the joined names, such
        // as "userUnit, userItem" when neither has a translation. A text without the marker stays
        // as it is.
        if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, parts);
        if (saving && !notice->keptAs.empty()) text += "\n" + notice->keptAs;
    } else if (notice->savingDisabled || !UserDataStorage::savingAllowed()) {
        text = Localization::Get(TEXT_SAVE_NOT_SAVING);
    } else {
        text = Localization::Get(TEXT_SAVE_RECOVERED);
        if (!notice->keptAs.empty()) text += "\n" + notice->keptAs;
    }
    engine::Log::Warning("telling the player about the unreadable save ({})", notice->reason);
    OnTextMessage(kGenericDialog, std::move(text));
}
