// A drop-down list: a caption showing the chosen option; a click opens the options over everything
// else (a click outside closes them); picking one sets value and notifies onValueChanged.
//   auto& dd = go.AddComponent<engine::Dropdown>();
//   dd.SetCaptionText(caption);
//   dd.ClearOptions();
//   dd.AddOptions({"Easy", "Normal", "Hard"});
//   dd.onValueChanged.AddListener([](int i) { ... });
#pragma once

#include <string>
#include <vector>

#include "engine/core/multicast_event.h"
#include "engine/render/sprite.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;
class Image;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        SpritePtr image;
    };

    const std::vector<OptionData>& options() const { return options_; }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();
    int value() const { return value_; }
    /// Selects option `v` (clamped) and notifies when it changed.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    MulticastEvent<int> onValueChanged;

    Text* captionText() const { return captionText_.get(); }
    void SetCaptionText(Text* t) {
        captionText_ = t;
        RefreshShownValue();
    }
    Image* captionImage() const { return captionImage_.get(); }
    void SetCaptionImage(Image* i) {
        captionImage_ = i;
        RefreshShownValue();
    }
    /// Height of one option row, and the font size of its text.
    float itemHeight() const { return itemHeight_; }
    void SetItemHeight(float h) { itemHeight_ = std::max(10.0f, h); }
    int itemFontSize() const { return itemFontSize_; }
    void SetItemFontSize(int s) { itemFontSize_ = s; }

    /// Shows the chosen option in the caption.
    void RefreshShownValue();
    void Show();
    void Hide();
    bool isExpanded() const { return list_.get() != nullptr; }

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    void Set(int v, bool notify);
    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    Ref<GameObject> list_;
    float itemHeight_ = 60;
    int itemFontSize_ = 0;
};

}  // namespace engine
