// A one-line text entry: a press focuses it (it becomes the selected object), typed text is appended
// (filtered by content type and the character limit), Backspace deletes, Enter submits, Escape or a press
// elsewhere ends the edit. The text component shows the value with a caret; the placeholder shows while
// it is empty.
//   auto& field = go.AddComponent<engine::InputField>();
//   field.SetTextComponent(&text);
//   field.SetPlaceholder(&hint);
//   field.onSubmit.AddListener([](const std::string& s) { Rename(s); });
#pragma once

#include <string>

#include "engine/core/multicast_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

    const std::string& text() const { return text_; }
    /// Sets the value (trimmed to the limit) and notifies onValueChanged when it changed.
    void SetText(std::string t);
    void SetTextWithoutNotify(std::string t);
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t) { textComponent_ = t; }
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g) { placeholder_ = g; }
    /// Maximum length in characters; 0 for none.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int n) { characterLimit_ = std::max(0, n); }
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t) { contentType_ = t; }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    MulticastEvent<const std::string&> onValueChanged;
    MulticastEvent<const std::string&> onSubmit;
    MulticastEvent<const std::string&> onEndEdit;

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerClick(PointerEventData& e) override;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::string Filter(const std::string& typed) const;
    void Change(std::string t, bool notify);
    std::string text_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
    float caretTime_ = 0;
};

}  // namespace engine
