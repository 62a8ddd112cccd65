/*
 * Runs a one-line text entry from focus to end of edit. Selecting or clicking the field focuses
 * it, after which Update edits a copy of the text and LateUpdate shows the result. Stored text is
 * replaced only through Change, which applies the limit and raises the change event; typed text
 * passes through Filter first, text set by code does not.
 */
#include "engine/ui/input_field.h"

#include <cctype>

#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
// Byte length of the UTF-8 sequence starting with `c`.
size_t SeqLen(unsigned char c) {
    // A stray continuation byte counts as 1, so loops that step by this length always move on.
    return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
}

size_t CountChars(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += SeqLen(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

std::string TrimToChars(const std::string& s, size_t limit) {
    size_t i = 0, n = 0;
    while (i < s.size() && n < limit) {
        // Steps over whole characters: "aéb" cut to 2 characters keeps 3 bytes. A sequence broken
        // off at the end can push `i` past the size, hence the min below.
        i += SeqLen(static_cast<unsigned char>(s[i]));
        ++n;
    }
    return s.substr(0, std::min(i, s.size()));
}
}  // namespace

// Drops characters the content type does not allow. Checks look at both the stored text and what
// this call has already accepted, so typing "1.2.3" into an empty decimal field gives "1.23".
std::string InputField::Filter(const std::string& typed) const {
    std::string out;
    for (size_t i = 0; i < typed.size();) {
        size_t len = SeqLen(static_cast<unsigned char>(typed[i]));
        std::string ch = typed.substr(i, len);
        i += len;
        unsigned char c = static_cast<unsigned char>(ch[0]);
        if (ch == "\n" || ch == "\r" || ch == "\t") continue;
        switch (contentType_) {
            case ContentType::IntegerNumber:
                if (std::isdigit(c) || (c == '-' && text_.empty() && out.empty())) out += ch;
                break;
            case ContentType::DecimalNumber:
                if (std::isdigit(c) || (c == '-' && text_.empty() && out.empty()) ||
                    (c == '.' && text_.find('.') == std::string::npos && out.find('.') == std::string::npos))
                    out += ch;
                break;
            case ContentType::Alphanumeric:
                if (len == 1 && std::isalnum(c)) out += ch;
                break;
            default:
                out += ch;
        }
    }
    return out;
}

void InputField::Change(std::string t, bool notify) {
    // Trimming comes before the comparison, so typing into a full field changes nothing and raises
    // no event.
    if (characterLimit_ > 0 && CountChars(t) > static_cast<size_t>(characterLimit_))
        t = TrimToChars(t, static_cast<size_t>(characterLimit_));
    if (t == text_) return;
    text_ = std::move(t);
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string t) { Change(std::move(t), true); }
void InputField::SetTextWithoutNotify(std::string t) { Change(std::move(t), false); }

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    caretTime_ = 0;
    // OnSelect leads here too, when the object may already be selected; the check avoids selecting
    // it again.
    if (EventSystem::currentSelectedGameObject() != &gameObject()) Select();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a deselect or disable that follows finds the edit over and
    // onEndEdit is not raised twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    caretTime_ += Time::unscaledDeltaTime();
    std::string t = text_;
    bool submit = false, cancel = false;
    // Key presses are handled before typed text, so a Backspace acts on the text as it stood at
    // the start of the frame. Escape keeps the edits and only ends the entry.
    for (Key k : Keyboard::pressesThisFrame()) {
        if (k == Key::Backspace && !t.empty()) {
            size_t i = t.size() - 1;
            while (i > 0 && (static_cast<unsigned char>(t[i]) >> 6) == 2) --i;  // back to the character's start
            t.erase(i);
        } else if (k == Key::Enter || k == Key::NumpadEnter) {
            submit = true;
        } else if (k == Key::Escape) {
            cancel = true;
        }
    }
    t += Filter(Input::textThisFrame());
    Change(std::move(t), true);
    // Listeners get the value after this frame's typing, and onSubmit comes before onEndEdit.
    if (submit) onSubmit.Invoke(text_);
    if (submit || cancel) {
        DeactivateInputField();
        // A listener may have moved the selection elsewhere; only the field's own selection is
        // cleared.
        if (EventSystem::currentSelectedGameObject() == &gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (Text* tc = textComponent_.get()) {
        tc->SetSupportRichText(false);
        // One star per character, not per byte.
        std::string shown = contentType_ == ContentType::Password ? std::string(CountChars(text_), '*') : text_;
        // The caret is on for half a second and off for the next: 0.3 s gives 0, shown, and 0.7 s
        // gives 1, hidden.
        bool caretOn = focused_ && static_cast<int>(caretTime_ * 2) % 2 == 0;
        tc->SetText(shown + (caretOn ? "|" : ""));
    }
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty() && !focused_);
}

}  // namespace engine
