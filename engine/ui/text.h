// A UI text: UTF-8, drawn with SDL_ttf in the font of the player's language (engine::Fonts), with
// fallback fonts for characters that font lacks. Size, colour, alignment, wrapping, line spacing, best
// fit and a small rich-text subset (<b>, <color=#rrggbb>). Its preferred size feeds layout groups and
// content size fitters.
//   auto& label = go.AddComponent<engine::Text>();
//   label.SetText("Level <color=#ffd700>12</color>");
//   label.SetFontSize(48);
//   label.SetAlignment(engine::TextAnchor::MiddleCenter);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold };
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = std::clamp(size, 1, 512); }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s) { fontStyle_ = s; }
    /// A font family by name ("latin", "cjk", "thai"); empty follows the language.
    const std::string& font() const { return font_; }
    void SetFont(std::string family) { font_ = std::move(family); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    HorizontalWrapMode horizontalOverflow() const { return hWrap_; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { hWrap_ = m; }
    VerticalWrapMode verticalOverflow() const { return vWrap_; }
    void SetVerticalOverflow(VerticalWrapMode m) { vWrap_ = m; }
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool on) { richText_ = on; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool on) { bestFit_ = on; }
    int resizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int s) { minSize_ = std::clamp(s, 1, 512); }
    int resizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int s) { maxSize_ = std::clamp(s, 1, 512); }

    /// The layout for the current rect (recomputed only when something it depends on changed).
    const TextLayout& layout() const;
    /// The text as a player reads it (tags removed when rich text is on).
    std::string displayedText() const;

    void Populate(UIDrawContext& ctx) override;
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    TextSettings Settings(float width, float height) const;
    std::string text_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    std::string font_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode hWrap_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vWrap_ = VerticalWrapMode::Truncate;
    bool richText_ = true;
    float lineSpacing_ = 1;
    bool bestFit_ = false;
    int minSize_ = 10, maxSize_ = 40;

    // Caches: the layout for the rect, the unwrapped layout (preferred width), the wrapped one (preferred
    // height), and run textures. Each layout is keyed by the settings it was made from, compared field by
    // field: asking again with unchanged settings costs a comparison and never allocates.
    struct Cached {
        std::string text;  // a copy of the text it was laid out from (assigned, so its buffer is reused)
        TextSettings settings;
        uint32_t fontGeneration = 0;
        bool valid = false;
        uint64_t stamp = 0;  // changes whenever `layout` is made again
        TextLayout layout;
    };
    static const TextLayout& Cache(Cached& slot, const TextSettings& s);
    mutable Cached rectLayout_, freeLayout_, wrapLayout_;
    struct RunTexture {
        std::shared_ptr<class Texture> texture;
        float ascent = 0;  // raster pixels
    };
    // The rect layout (by its stamp) and the raster size the textures were made for.
    uint64_t rasterStamp_ = 0;
    int rasterSize_ = 0;
    std::vector<RunTexture> rasters_;
};

}  // namespace engine
