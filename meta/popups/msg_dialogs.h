// The dialogs the message layer makes, one component per kind on its template. A dialog keeps its confirm
// action from the request; confirming runs it (when there is one) and closes the dialog; closing destroys it.
// Dialog texts are already localized; the update dialog's "{0}" and "{1}" take the two versions.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "meta/popups/message_events.h"

namespace engine {
class Text;
}

class MsgBase : public engine::Component {
public:
    MsgBase() { wantsFrameCalls_ = false; }

    std::function<void()> onConfirm;

    /// Keeps the request's confirm action.
    virtual void Init(MessageArgs* args);
    /// Runs the confirm action (when there is one), then closes.
    virtual void OnConfirm();
    /// Destroys the dialog.
    void Close();
};

/// A dialog that shows its content: the generic, warning and confirm dialogs. Cancel only closes.
class MsgText : public MsgBase {
public:
    engine::Ref<engine::Text> textContent;

    void Init(MessageArgs* args) override;
    void OnCancel() { Close(); }
};

/// The loading dialog: closes on the close-loading request.
class MsgLoading : public MsgBase {
public:
    void Init(MessageArgs* args) override;
    void OnCloseLoading(MessageArgs* args);

protected:
    void OnDestroy() override;

private:
    bool listening_ = false;
};

/// The time-out dialog: reconnect restarts the game (the dialog stays until then), continue runs the action.
class MsgTimeout : public MsgBase {
public:
    void Init(MessageArgs* args) override;
    void OnReconnect();
    void OnContinue();
};

class MsgUpdate : public MsgBase {
public:
    engine::Ref<engine::Text> textContent;

    void Init(MessageArgs* args) override;
    /// Does nothing.
    void OnStore();

    /// `format` with "{0}" and "{1}" replaced by the two versions; any other brace stays as it is.
    static std::string FormatVersions(const std::string& format, const std::string& current, const std::string& target);
};

/// The localization keys of the dialogs' own texts.
struct MsgTexts {
    static constexpr const char* LOADING = "msg/loading";
    static constexpr const char* OK = "msg/ok";
    static constexpr const char* CONFIRM = "msg/confirm";
    static constexpr const char* CANCEL = "msg/cancel";
    static constexpr const char* WARNING = "msg/warning";
    static constexpr const char* TIMEOUT = "msg/timeout";
    static constexpr const char* RECONNECT = "msg/reconnect";
    static constexpr const char* CONTINUE = "msg/continue";
    static constexpr const char* UPDATE = "msg/update";
    static constexpr const char* STORE = "msg/store";
};

/// The six dialog templates.
void BuildMsgLoading(engine::GameObject& root);
void BuildMsgGeneric(engine::GameObject& root);
void BuildMsgWarning(engine::GameObject& root);
void BuildMsgConfirm(engine::GameObject& root);
void BuildMsgTimeout(engine::GameObject& root);
void BuildMsgUpdate(engine::GameObject& root);
