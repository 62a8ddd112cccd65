/*
 * Turns a text's string and settings into a layout, and the layout into textured quads. Layout
 * queries go through Cache, which lays out again only when the settings, the string or the font
 * generation differ from the slot's. Populate takes one picture per run, at the drawn pixel size,
 * from a cache shared by all texts and places it by alignment and baseline. A new layout stamp
 * makes it fetch its pictures again.
 */
#include "engine/ui/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/fonts.h"
#include "engine/render/texture.h"
#include "engine/time/frame_loop.h"

namespace engine {

namespace {
// Incremented before use, so a finished layout has a stamp of at least 1 and never matches the
// initial rasterStamp_ of 0.
uint64_t g_layoutStamp = 0;

// Pictures of runs, shared by every text: damage numbers and counters show the same few strings again and
// again, and finding one costs far less than drawing it through the font, uploading it and freeing it later.
// Keyed by the run's text, family, raster size and weight (the colour is applied when drawn). Pictures
// nobody shows any more are dropped when the cache grows past its size.
class RunPictures {
public:
    static RunPictures& Get() {
        static RunPictures cache;
        static const bool hooked = (FrameLoop::AddResetHook([] { Get().Clear(); }), true);
        (void)hooked;
        return cache;
    }

    // The key is a member so that its buffer is reused between lookups. The part after the text
    // has a fixed length, so two different runs cannot build the same key. A new font generation
    // empties the cache first, or pictures drawn with the earlier fonts would still be found.
    std::shared_ptr<Texture> Find(TTF_Font* font, const std::string& text, int family, int size, bool bold) {
        if (uint32_t generation = Fonts::generation(); generation != generation_) {
            Clear();
            generation_ = generation;
        }
        key_.assign(text);
        key_.push_back('\0');
        key_.append(reinterpret_cast<const char*>(&family), sizeof family);
        key_.append(reinterpret_cast<const char*>(&size), sizeof size);
        key_.push_back(bold ? 'b' : 'r');
        if (auto it = entries_.find(key_); it != entries_.end()) return it->second;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        std::shared_ptr<Texture> texture = s ? Texture::FromSurface(s, "text") : nullptr;
        if (!texture) return nullptr;
        if (entries_.size() >= limit_) Trim();
        entries_.emplace(key_, texture);
        return texture;
    }

private:
    static constexpr size_t kSize = 512;
    void Clear() {
        entries_.clear();
        limit_ = kSize;
    }
    // A use count of 1 means that only the cache holds the picture. With 300 of 512 still shown
    // the next limit is 600; with 200 it is 512 again.
    void Trim() {
        for (auto it = entries_.begin(); it != entries_.end();)
            it = it->second.use_count() == 1 ? entries_.erase(it) : std::next(it);
        // When most are on screen, let it grow rather than scan it again at every new picture.
        limit_ = std::max(kSize, entries_.size() * 2);
    }
    size_t limit_ = kSize;
    std::unordered_map<std::string, std::shared_ptr<Texture>> entries_;
    std::string key_;
    uint32_t generation_ = 0;
};

// Leaves out the text, which Cache compares on its own. A field added to TextSettings must be
// compared here too, or changing it would keep returning the old layout.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.richText == b.richText && a.fontSize == b.fontSize && a.bold == b.bold && a.family == b.family &&
           a.width == b.width && a.height == b.height && a.wrap == b.wrap && a.truncate == b.truncate &&
           a.lineSpacing == b.lineSpacing && a.bestFit == b.bestFit && a.minSize == b.minSize &&
           a.maxSize == b.maxSize;
}
}  // namespace

const TextLayout& Text::Cache(Cached& slot, const TextSettings& s) {
    uint32_t generation = Fonts::generation();
    if (slot.valid && slot.fontGeneration == generation && SameSettings(slot.settings, s) && slot.text == s.text)
        return slot.layout;
    slot.layout = LayoutText(s);
    slot.text.assign(s.text);
    slot.settings = s;
    slot.settings.text = {};  // the copy above is what the key compares; never keep a view of the caller's text
    slot.fontGeneration = generation;
    slot.valid = true;
    slot.stamp = ++g_layoutStamp;
    return slot.layout;
}

TextSettings Text::Settings(float width, float height) const {
    TextSettings s;
    s.text = text_;
    s.richText = richText_;
    s.fontSize = fontSize_;
    s.bold = fontStyle_ == FontStyle::Bold;
    s.family = font_.empty() ? -1 : Fonts::FindFamily(font_);
    s.width = width;
    s.height = height;
    s.wrap = hWrap_ == HorizontalWrapMode::Wrap;
    s.truncate = vWrap_ == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing_;
    s.bestFit = bestFit_;
    s.minSize = minSize_;
    s.maxSize = maxSize_;
    return s;
}

const TextLayout& Text::layout() const {
    Rect r = gameObject().rectTransform() ? rectTransform().rect() : Rect{};
    return Cache(rectLayout_, Settings(r.width, r.height));
}

std::string Text::displayedText() const { return richText_ ? StripRichText(text_) : text_; }

// Uses its own slot, so asking for a preferred size does not evict the rect layout. Best fit is
// off, so the answer follows fontSize_ and not the current rect.
float Text::preferredWidth() const {
    TextSettings s = Settings(0, 0);
    s.wrap = false;
    s.truncate = false;
    s.bestFit = false;
    return Cache(freeLayout_, s).width;
}

float Text::preferredHeight() const {
    Rect r = gameObject().rectTransform() ? rectTransform().rect() : Rect{};
    TextSettings s = Settings(r.width, 0);
    s.truncate = false;
    s.bestFit = false;
    return Cache(wrapLayout_, s).height;
}

void Text::Populate(UIDrawContext& ctx) {
    if (text_.empty()) return;
    Rect r = ctx.rect();
    const TextLayout& lay = Cache(rectLayout_, Settings(r.width, r.height));
    if (lay.lines.empty()) return;
    float pixelsPerUnit = ctx.localPixelScale();
    // Too small to see, and the division below needs a value above zero.
    if (pixelsPerUnit <= 1e-4f) return;
    // Font size 20 at 1.5 pixels per unit is drawn at 30, and a picture 90 pixels wide then covers
    // 90 / 1.5 = 60 units.
    int raster = std::clamp(static_cast<int>(std::lround(lay.fontSize * pixelsPerUnit)), 1, 512);
    float unitsPerRaster = 1.0f / pixelsPerUnit;  // raster pixels back to local units

    // Glyph textures for the current layout at this drawn size, made once.
    if (rasterStamp_ != rectLayout_.stamp || rasterSize_ != raster) {
        rasters_.clear();
        for (const TextLine& line : lay.lines)
            for (const TextRun& run : line.runs) {
                RunTexture rt;
                TTF_Font* f = Fonts::Get(run.family, raster, run.bold);
                bool blank = run.text.find_first_not_of(" \t") == std::string::npos;
                if (f && !blank) {
                    rt.texture = RunPictures::Get().Find(f, run.text, run.family, raster, run.bold);
                    rt.ascent = static_cast<float>(TTF_FontAscent(f));
                }
                // Blank and failed runs get an entry as well: the drawing loop below walks
                // rasters_ in step with the runs, so a skipped entry would shift the later
                // pictures.
                rasters_.push_back(std::move(rt));
            }
        rasterStamp_ = rectLayout_.stamp;
        rasterSize_ = raster;
    }

    // The anchor value counts through the columns first, then the rows: 4 gives 0.5 and 0.5, the
    // centre.
    float ax = (static_cast<int>(alignment()) % 3) * 0.5f, ay = (static_cast<int>(alignment()) / 3) * 0.5f;
    // y grows upwards: a block 40 high in a rect 100 high with ay 0.5 starts 30 below the top
    // edge.
    float blockTop = r.yMax() - (r.height - lay.height) * ay;
    Color base = drawColor();
    size_t k = 0;
    for (const TextLine& line : lay.lines) {
        float lineX = r.xMin() + (r.width - line.width) * ax;
        float baseline = blockTop - line.top - line.ascent;
        for (const TextRun& run : line.runs) {
            const RunTexture& rt = rasters_[k++];
            if (!rt.texture) continue;
            float w = rt.texture->width() * unitsPerRaster, h = rt.texture->height() * unitsPerRaster;
            // Each picture starts its own font's ascent above the baseline, so runs in different
            // fonts line up.
            float top = baseline + rt.ascent * unitsPerRaster;
            Rect quad{lineX + run.x, top - h, w, h};
            // A tagged colour replaces the base colour but keeps its alpha as a factor, so
            // coloured words fade along with the rest.
            Color c = run.hasColor ? Color{run.color.r, run.color.g, run.color.b, run.color.a * base.a} : base;
            ctx.AddQuad(rt.texture.get(), quad, 0, 0, 1, 1, c);
        }
    }
}

}  // namespace engine
