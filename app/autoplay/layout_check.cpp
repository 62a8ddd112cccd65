#include "app/autoplay/layout_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "app/autoplay/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "ui/shell/ui_main.h"

namespace autoplay {

namespace {

/// Slack for rounding in the box checks, in logical pixels.
constexpr float kSlack = 2;
/// World sprites from this sorting order up are the battle HUD's marks over the field (health bars, the
/// doors' bubbles); the field's own sprites lie below.
constexpr int kHudSortingOrder = 200;
/// An icon larger than this share of the screen is a background, not an icon.
constexpr float kLargestIconShare = 0.4f;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Box Intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
Box Union(const Box& a, const Box& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
bool Contains(const Box& outer, const Box& inner) {
    return inner.x0 >= outer.x0 - kSlack && inner.y0 >= outer.y0 - kSlack && inner.x1 <= outer.x1 + kSlack &&
           inner.y1 <= outer.y1 + kSlack;
}
/// An overlap that counts: at least kLeastOverlap each way.
bool Counts(const Box& overlap) { return overlap.width() >= kLeastOverlap && overlap.height() >= kLeastOverlap; }

const Box kScreen{0, 0, kScreenWidth, kScreenHeight};

/// The screen box of a local rect under an affine map.
Box MapBox(const engine::Affine2D& m, const engine::Rect& r) {
    engine::Vec3 c[4] = {m.Apply({r.xMin(), r.yMin(), 0}), m.Apply({r.xMax(), r.yMin(), 0}),
                         m.Apply({r.xMin(), r.yMax(), 0}), m.Apply({r.xMax(), r.yMax(), 0})};
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const auto& p : c) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    return b;
}

enum class Kind { Text, Icon, Cover };

/// One thing the screen draws, as the check sees it.
struct Element {
    const engine::GameObject* go = nullptr;
    Kind kind = Kind::Cover;
    Box box;                 // drawn on the screen, clipped
    std::vector<Box> lines;  // a text's lines of glyphs
    float alpha = 1;         // as drawn
    bool blocksTaps = false;
    bool world = false;  // a mark of the battle HUD, below every screen canvas
    bool onPage = false;
    std::string what;  // the text shown, or the sprite's name
};

bool IsBelow(const engine::GameObject& go, const engine::GameObject& root) {
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}
bool Related(const engine::GameObject& a, const engine::GameObject& b) { return IsBelow(a, b) || IsBelow(b, a); }

/// The object's path below the page, or below the UI root when it lies elsewhere.
std::string PathOf(const engine::GameObject& go, const engine::GameObject& page) {
    std::string p = go.name();
    for (const engine::Transform* t = go.transform().parent(); t && &t->gameObject() != &page; t = t->parent()) {
        if (!t->parent()) break;  // the root's own name says nothing
        p = t->gameObject().name() + "/" + p;
    }
    return p;
}

/// The drawn box of an icon that keeps its sprite's shape inside its rect.
Box IconBox(const engine::Image& image, const engine::Affine2D& m, engine::Rect r) {
    const engine::SpritePtr& sprite = image.sprite();
    if (image.preserveAspect() && sprite && sprite->rect().width > 0 && sprite->rect().height > 0) {
        float aspect = sprite->rect().width / sprite->rect().height;
        float w = r.width, h = r.height;
        if (w / std::max(h, 0.01f) > aspect)
            w = h * aspect;
        else
            h = w / aspect;
        r = engine::Rect{r.center().x - w / 2, r.center().y - h / 2, w, h};
    }
    return MapBox(m, r);
}

/// The boxes of a text's lines of glyphs, placed as the text draws them.
std::vector<Box> LineBoxes(const engine::Text& text, const engine::Affine2D& m, const engine::Rect& r) {
    const engine::TextLayout& layout = text.layout();
    float ax = (static_cast<int>(text.alignment()) % 3) * 0.5f, ay = (static_cast<int>(text.alignment()) / 3) * 0.5f;
    float blockTop = r.yMax() - (r.height - layout.height) * ay;
    std::vector<Box> out;
    for (const engine::TextLine& line : layout.lines) {
        if (line.width <= 0) continue;
        float x = r.xMin() + (r.width - line.width) * ax, top = blockTop - line.top;
        out.push_back(MapBox(m, engine::Rect{x, top - line.height, line.width, line.height}));
    }
    return out;
}

/// Everything the screen draws now, in draw order: the HUD's world marks, then the screen canvases.
std::vector<Element> ReadScreen(const engine::GameObject& page) {
    std::vector<Element> out;
    if (engine::Camera* cam = engine::Camera::main()) {
        for (engine::GameObject* go : engine::World::Get().AllObjects()) {
            auto* sr = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
            if (!sr || !sr->isActiveAndEnabled() || !sr->sprite() || sr->sortingOrder() < kHudSortingOrder) continue;
            engine::Rect b = sr->bounds();
            engine::Vec3 lo = cam->WorldToScreenPoint({b.xMin(), b.yMin(), 0});
            engine::Vec3 hi = cam->WorldToScreenPoint({b.xMax(), b.yMax(), 0});
            Element e;
            e.go = go;
            e.kind = Kind::Icon;
            e.box = Intersect({std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)},
                              kScreen);
            e.alpha = sr->color().a;
            e.world = true;
            e.what = sr->sprite()->name();
            if (!e.box.empty() && e.alpha > 0.05f) out.push_back(std::move(e));
        }
    }
    // The screen effects (a coin flying to its counter) cross the page for a moment, over whatever lies there.
    const engine::Transform* effects = UIMain::Instance() ? UIMain::Instance()->Layer(UIMain::kLayerEffect) : nullptr;
    std::vector<engine::UINode> nodes;
    std::vector<engine::Rect> clips;
    for (engine::Canvas* canvas : engine::UISystem::RootCanvases(true)) {
        nodes.clear();
        clips.clear();
        engine::UISystem::CollectNodes(*canvas, {}, nodes, clips);
        for (const engine::UINode& n : nodes) {
            engine::Graphic* g = n.graphic;
            if (!g || !g->isActiveAndEnabled()) continue;
            if (effects && IsBelow(g->gameObject(), effects->gameObject())) continue;
            Element e;
            e.go = &g->gameObject();
            e.alpha = n.alpha * g->drawColor().a;
            e.blocksTaps = n.blocksRaycasts && g->raycastTarget();
            e.onPage = IsBelow(*e.go, page);
            Box clip = kScreen;
            if (n.clip >= 0 && n.clip < static_cast<int>(clips.size()))
                clip = Intersect(
                    clip, {clips[n.clip].xMin(), clips[n.clip].yMin(), clips[n.clip].xMax(), clips[n.clip].yMax()});
            e.box = Intersect(MapBox(n.toScreen, n.rect), clip);
            if (auto* text = dynamic_cast<engine::Text*>(g)) {
                e.what = text->displayedText();
                if (e.what.empty()) continue;
                e.kind = Kind::Text;
                for (const Box& line : LineBoxes(*text, n.toScreen, n.rect))
                    if (Box shown = Intersect(line, clip); !shown.empty()) e.lines.push_back(shown);
                if (e.lines.empty()) continue;
                e.box = e.lines.front();
                for (const Box& line : e.lines) e.box = Union(e.box, line);
            } else if (auto* image = dynamic_cast<engine::Image*>(g)) {
                bool icon = image->sprite() && image->type() == engine::Image::Type::Simple &&
                            e.box.width() * e.box.height() < kLargestIconShare * kScreenWidth * kScreenHeight;
                if (icon) {
                    e.kind = Kind::Icon;
                    e.box = Intersect(IconBox(*image, n.toScreen, n.rect), clip);
                    e.what = image->sprite()->name();
                }
            }
            if (!e.box.empty()) out.push_back(std::move(e));
        }
    }
    return out;
}

/// How much of `lower` shows through the panels drawn between it and `upper` over `region` (its own
/// opacity included).
float ShowsThrough(const std::vector<Element>& screen, size_t lower, size_t upper, const Box& region) {
    float through = screen[lower].alpha;
    for (size_t k = lower + 1; k < upper && through >= kShowsThrough; ++k)
        if (screen[k].kind == Kind::Cover && Contains(screen[k].box, region))
            through *= 1 - std::clamp(screen[k].alpha, 0.0f, 1.0f);
    return through;
}

std::string Describe(const Element& e) {
    switch (e.kind) {
        case Kind::Text:
            return fmt::format("text \"{}\"", e.what);
        case Kind::Icon:
            return fmt::format("{} '{}'", e.world ? "the field's mark" : "icon", e.what);
        case Kind::Cover:
            break;
    }
    return "panel";
}

/// The largest overlap of two elements' drawn parts (a text's lines, else its box).
Box Overlap(const Element& a, const Element& b) {
    const std::vector<Box> onlyA{a.box}, onlyB{b.box};
    const auto& la = a.kind == Kind::Text ? a.lines : onlyA;
    const auto& lb = b.kind == Kind::Text ? b.lines : onlyB;
    Box best;
    for (const Box& x : la)
        for (const Box& y : lb)
            if (Box o = Intersect(x, y); Counts(o) && o.width() * o.height() > best.width() * best.height()) best = o;
    return best;
}

/// True when `e` covers the whole screen: a dialog's backdrop, the tutorial's dim.
bool WholeScreen(const Element& e) { return Contains(e.box, {2, 2, kScreenWidth - 2, kScreenHeight - 2}); }

/// True when a cover over the whole screen lies between `lower` and `upper` (a dialog's backdrop, the tutorial's
/// dim): what lies behind it is the page the dialog or the tutorial shows over.
bool BehindBackdrop(const std::vector<Element>& screen, size_t lower, size_t upper) {
    for (size_t k = lower + 1; k < upper; ++k)
        if (screen[k].kind == Kind::Cover && screen[k].alpha >= 0.3f && WholeScreen(screen[k])) return true;
    return false;
}

/// Texts over texts and icons, icons over texts. Behind a backdrop only a text over a text counts: the two
/// still read as one, however dim the lower one.
void CheckOverlaps(const std::vector<Element>& screen, const engine::GameObject& page, const std::string& pageName,
                   std::vector<LayoutIssue>& out) {
    for (size_t j = 0; j < screen.size(); ++j) {
        const Element& upper = screen[j];
        if (upper.kind == Kind::Cover || upper.alpha < kShowsThrough) continue;
        for (size_t i = 0; i < j; ++i) {
            const Element& lower = screen[i];
            if (lower.kind == Kind::Cover || (!lower.onPage && !upper.onPage)) continue;
            if (upper.kind == Kind::Icon && lower.kind == Kind::Icon) continue;
            if (Intersect(lower.box, upper.box).empty() || Related(*lower.go, *upper.go)) continue;
            // A label inside the picture it names (a count on a badge, a name on a card) lies there on purpose.
            if (upper.kind == Kind::Text && lower.kind == Kind::Icon && !lower.world && Contains(lower.box, upper.box))
                continue;
            Box overlap = Overlap(lower, upper);
            if (overlap.empty() || ShowsThrough(screen, i, j, overlap) < kShowsThrough) continue;
            if ((lower.kind != Kind::Text || upper.kind != Kind::Text) && BehindBackdrop(screen, i, j)) continue;
            const Element& named = upper.onPage ? upper : lower;
            const Element& other = upper.onPage ? lower : upper;
            out.push_back({pageName, PathOf(*named.go, page),
                           fmt::format("{} lies {} {} at {} ({:.0f} x {:.0f} px)", Describe(named),
                                       &named == &upper ? "over" : "under", Describe(other), PathOf(*other.go, page),
                                       overlap.width(), overlap.height())});
        }
    }
}

/// Texts of the page that something from elsewhere on the screen (a bar, a toast that takes taps) hides in
/// part; what lies behind a dialog's backdrop over the whole screen is hidden on purpose.
void CheckHiddenTexts(const std::vector<Element>& screen, const engine::GameObject& page, const std::string& pageName,
                      std::vector<LayoutIssue>& out) {
    for (size_t i = 0; i < screen.size(); ++i) {
        const Element& text = screen[i];
        if (text.kind != Kind::Text || !text.onPage || text.alpha < kShowsThrough) continue;
        for (size_t j = i + 1; j < screen.size(); ++j) {
            const Element& over = screen[j];
            if (WholeScreen(over)) break;  // behind a backdrop: the page is covered as a whole
            if (over.onPage || over.world || !over.blocksTaps || over.alpha < 0.5f || Related(*text.go, *over.go))
                continue;
            Box overlap;
            for (const Box& line : text.lines)
                if (Box o = Intersect(line, over.box); Counts(o)) overlap = Union(overlap, o);
            if (overlap.empty()) continue;
            out.push_back({pageName, PathOf(*text.go, page),
                           fmt::format("{} lies under {} at {} ({:.0f} x {:.0f} px)", Describe(text), Describe(over),
                                       PathOf(*over.go, page), overlap.width(), overlap.height())});
            break;  // once per text
        }
    }
}

/// The box of a UI object on the screen (its rect's corners).
Box RectBox(const engine::GameObject& go) {
    engine::RectTransform* rt = go.rectTransform();
    if (!rt) return {};
    engine::Vec3 c[4];
    rt->GetWorldCorners(c);
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

/// A box over all of the page (or the screen): a backdrop that takes the taps beside a window.
bool IsBackdrop(const Box& box, const engine::GameObject& page) {
    Box area = Intersect(RectBox(page), kScreen);
    if (area.empty()) area = kScreen;
    return Contains(box, {area.x0 + kSlack, area.y0 + kSlack, area.x1 - kSlack, area.y1 - kSlack});
}

/// A button's box and the place in the draw order of the first thing it draws.
struct Control {
    const engine::GameObject* go;
    Box box;
    size_t order;
};

/// Buttons that cover part of another, where nothing blocking taps lies over the whole lower one (a dialog
/// over a page covers the page's buttons on purpose).
void CheckControls(const std::vector<Element>& screen, const engine::GameObject& page, const std::string& pageName,
                   std::vector<LayoutIssue>& out) {
    std::vector<Control> controls;
    std::set<const engine::GameObject*> seen;
    for (size_t k = 0; k < screen.size(); ++k) {
        if (screen[k].world) continue;
        for (const engine::Transform* t = &screen[k].go->transform(); t; t = t->parent()) {
            const engine::GameObject& go = t->gameObject();
            auto* button = go.GetComponent<engine::Button>();
            if (!button) continue;
            if (button->IsInteractable() && seen.insert(&go).second) {
                engine::Vec3 c[4];
                go.rectTransform()->GetWorldCorners(c);
                Box box{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                        std::max(c[0].y, c[2].y)};
                // What a mask hides of it (a row scrolled partly out) is no part of it on the screen.
                for (const engine::Transform* m = go.transform().parent(); m; m = m->parent())
                    if (auto* mask = m->gameObject().GetComponent<engine::RectMask>();
                        mask && mask->isActiveAndEnabled())
                        if (auto* rt = m->gameObject().rectTransform()) {
                            rt->GetWorldCorners(c);
                            box = Intersect(box, {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y),
                                                  std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)});
                        }
                box = Intersect(box, kScreen);
                if (!box.empty()) controls.push_back({&go, box, k});
            }
            break;  // the nearest button above a graphic is the one it belongs to
        }
    }
    for (size_t a = 0; a < controls.size(); ++a)
        for (size_t b = 0; b < controls.size(); ++b) {
            const Control& lower = controls[a];
            const Control& upper = controls[b];
            if (upper.order <= lower.order || (!IsBelow(*lower.go, page) && !IsBelow(*upper.go, page))) continue;
            if (Related(*lower.go, *upper.go)) continue;
            Box overlap = Intersect(lower.box, upper.box);
            // All of it under another (a tap-anywhere page over the page behind) is a cover, not a clash; so is
            // the bar over a backdrop that closes a window when tapped beside it.
            if (!Counts(overlap) || Contains(upper.box, lower.box) || IsBackdrop(lower.box, page)) continue;
            bool blocked = false;
            for (size_t k = lower.order + 1; k < upper.order && !blocked; ++k)
                blocked =
                    screen[k].blocksTaps && !Related(*screen[k].go, *lower.go) && Contains(screen[k].box, lower.box);
            if (blocked) continue;
            bool upperNamed = IsBelow(*upper.go, page);
            const Control& named = upperNamed ? upper : lower;
            const Control& other = upperNamed ? lower : upper;
            out.push_back({pageName, PathOf(*named.go, page),
                           fmt::format("button {} button {} ({:.0f} x {:.0f} px)",
                                       upperNamed ? "covers part of" : "is partly covered by", PathOf(*other.go, page),
                                       overlap.width(), overlap.height())});
        }
}

/// Rows of a vertical list cut off by the top of its view while the list rests at its start. A list scrolled
/// down (by the player or by a page's jump to a row) shows part of the row above on purpose: it tells the
/// player there is more above.
void CheckLists(const engine::GameObject& go, const engine::GameObject& page, const std::string& pageName,
                std::vector<LayoutIssue>& out) {
    if (!go.activeInHierarchy()) return;
    if (auto* scroll = go.GetComponent<engine::ScrollRect>();
        scroll && scroll->isActiveAndEnabled() && scroll->vertical())
        if (engine::RectTransform* view = scroll->viewport(); view && scroll->content()) {
            bool scrolls = scroll->content()->rect().height > view->rect().height + kSlack;
            if (scrolls && scroll->verticalNormalizedPosition() < 1 - 1e-3f) return;
            engine::Vec3 c[4];
            view->GetWorldCorners(c);
            float top = std::max(c[0].y, c[2].y), bottom = std::min(c[0].y, c[2].y);
            for (engine::Transform* child : scroll->content()->children()) {
                engine::RectTransform* row = child->gameObject().rectTransform();
                if (!row || !child->gameObject().activeInHierarchy()) continue;
                row->GetWorldCorners(c);
                float rowTop = std::max(c[0].y, c[2].y), rowBottom = std::min(c[0].y, c[2].y);
                if (rowTop > top + kSlack && rowBottom < top - kSlack && rowBottom > bottom)
                    out.push_back({pageName, PathOf(child->gameObject(), page),
                                   fmt::format("row cut off at the top of the list {}: {:.0f} of its {:.0f} px show",
                                               PathOf(go, page), top - rowBottom, rowTop - rowBottom)});
            }
        }
    for (engine::Transform* child : go.transform().children()) CheckLists(child->gameObject(), page, pageName, out);
}

/// Labelled stand-ins where a picture belongs, on the screen or on the field.
void CheckStandIns(const std::vector<Element>& screen, const engine::GameObject& page, const std::string& pageName,
                   std::vector<LayoutIssue>& out) {
    std::set<std::pair<const engine::GameObject*, std::string>> reported;
    auto report = [&](const engine::GameObject& go, const std::string& address) {
        if (reported.insert({&go, address}).second)
            out.push_back({pageName, PathOf(go, page), fmt::format("stand-in shows for the picture '{}'", address)});
    };
    for (const Element& e : screen)
        if (!e.world)
            if (auto* image = e.go->GetComponent<engine::Image>();
                image && image->sprite() && image->sprite()->isPlaceholder())
                report(*e.go, image->sprite()->name());
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    for (engine::GameObject* go : engine::World::Get().AllObjects()) {
        auto* sr = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!sr || !sr->isActiveAndEnabled() || !sr->sprite() || !sr->sprite()->isPlaceholder()) continue;
        engine::Vec3 at = cam->WorldToScreenPoint(go->transform().position());
        if (OnScreen({at.x, at.y})) report(*go, sr->sprite()->name());
    }
}

// ---------------------------------------------------------------- each object's own checks

bool RectOnScreen(const engine::RectTransform& rt) {
    engine::Vec3 c[4];
    rt.GetWorldCorners(c);
    for (const auto& p : c)
        if (p.x < -kSlack || p.y < -kSlack || p.x > kScreenWidth + kSlack || p.y > kScreenHeight + kSlack) return false;
    return true;
}

bool UnderScreenCanvas(const engine::GameObject& go) {
    // World-space canvases (health bars) live in the battle world; only the screen's own UI is checked.
    auto* canvas = go.GetComponentInParent<engine::Canvas>();
    return canvas && canvas->rootCanvas()->isScreenSpace();
}

/// The screen rect of a UI object, from its corners.
bool ScreenRect(const engine::GameObject& go, engine::Vec2& lo, engine::Vec2& hi) {
    engine::RectTransform* rt = go.rectTransform();
    if (!rt) return false;
    engine::Vec3 c[4];
    rt->GetWorldCorners(c);
    lo = {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)};
    hi = {std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
    return true;
}

/// True when a mask above `go` clips it away entirely (a list row scrolled out of its view), or clips its
/// centre when `centre` (a row half scrolled out, which no player taps there).
bool MaskedAway(const engine::GameObject& go, bool centre = false) {
    engine::Vec2 lo, hi, mlo, mhi;
    if (!ScreenRect(go, lo, hi)) return false;
    if (centre) lo = hi = (lo + hi) * 0.5f;
    for (engine::Transform* t = go.transform().parent(); t; t = t->parent())
        if (auto* mask = t->gameObject().GetComponent<engine::RectMask>(); mask && mask->isActiveAndEnabled()) {
            if (!ScreenRect(t->gameObject(), mlo, mhi)) return false;
            return hi.x <= mlo.x || lo.x >= mhi.x || hi.y <= mlo.y || lo.y >= mhi.y;
        }
    return false;
}

/// True when a backdrop over all of the page (a window's, opened over it) lies over `go` at `p`: the page's
/// buttons behind a window are out of reach on purpose.
bool UnderBackdrop(const engine::GameObject& go, engine::Vec2 p, const engine::GameObject& page) {
    static std::vector<engine::RaycastResult> hits;
    hits.clear();
    engine::EventSystem::RaycastAll(p, hits);  // front-most first
    for (const engine::RaycastResult& hit : hits) {
        if (!hit.gameObject) continue;
        if (hit.gameObject == &go || hit.gameObject->transform().IsChildOf(&go.transform())) return false;
        if (IsBackdrop(RectBox(*hit.gameObject), page)) return true;
    }
    return false;
}

/// True when `go` is the backdrop of a window of its own that lies over its centre (the unit selector's dim,
/// which closes it): a tap beside the window, near a corner or the middle of an edge, reaches it.
bool ReachedBesideItsWindow(const engine::GameObject& go, const engine::GameObject* hit) {
    if (!hit || !hit->transform().IsChildOf(&go.transform())) return false;
    engine::Vec2 lo, hi;
    if (!ScreenRect(go, lo, hi)) return false;
    for (float fx : {0.05f, 0.5f, 0.95f})
        for (float fy : {0.05f, 0.5f, 0.95f}) {
            engine::Vec2 p{lo.x + (hi.x - lo.x) * fx, lo.y + (hi.y - lo.y) * fy};
            if (OnScreen(p) && TapTarget(p) == &go) return true;
        }
    return false;
}

void Check(const engine::GameObject& go, const engine::GameObject& page, const std::string& pageName, bool reach,
           std::vector<LayoutIssue>& out) {
    if (!go.activeInHierarchy() || MaskedAway(go)) return;
    engine::RectTransform* rt = go.rectTransform();
    if (rt && UnderScreenCanvas(go)) {
        if (auto* text = go.GetComponent<engine::Text>();
            text && text->isActiveAndEnabled() && !text->displayedText().empty()) {
            const engine::TextLayout& layout = text->layout();
            engine::Rect r = rt->rect();
            if (layout.truncated)
                out.push_back(
                    {pageName, PathOf(go, page), fmt::format("text \"{}\" is cut off", text->displayedText())});
            else if (layout.width > r.width + kSlack &&
                     text->horizontalOverflow() == engine::Text::HorizontalWrapMode::Overflow)
                out.push_back({pageName, PathOf(go, page),
                               fmt::format("text \"{}\" is {:.0f} px wide in a box of {:.0f}", text->displayedText(),
                                           layout.width, r.width)});
            else if (layout.height > r.height + kSlack &&
                     text->verticalOverflow() == engine::Text::VerticalWrapMode::Overflow)
                out.push_back({pageName, PathOf(go, page),
                               fmt::format("text \"{}\" is {:.0f} px high in a box of {:.0f}", text->displayedText(),
                                           layout.height, r.height)});
            if (!RectOnScreen(*rt))
                out.push_back(
                    {pageName, PathOf(go, page), fmt::format("text \"{}\" leaves the screen", text->displayedText())});
        }
        if (auto* button = go.GetComponent<engine::Button>(); button && button->IsInteractable()) {
            engine::Vec2 c = engine::RectTransformUtility::ScreenCenterOf(go);
            if (!OnScreen(c))
                out.push_back({pageName, PathOf(go, page), "button off the screen"});
            else if (const engine::GameObject* hit = reach ? TapTarget(c) : &go; hit != &go && !MaskedAway(go, true) &&
                                                                                 !UnderBackdrop(go, c, page) &&
                                                                                 !ReachedBesideItsWindow(go, hit))
                out.push_back({pageName, PathOf(go, page),
                               fmt::format("button a tap cannot reach ({} lies over its centre)",
                                           hit ? PathOf(*hit, page) : std::string("nothing that takes taps"))});
        }
    }
    for (engine::Transform* child : go.transform().children()) Check(child->gameObject(), page, pageName, reach, out);
}

}  // namespace

std::vector<LayoutIssue> CheckLayout(const engine::GameObject& page, const std::string& pageName, bool checkReach) {
    std::vector<LayoutIssue> out;
    Check(page, page, pageName, checkReach, out);
    std::vector<Element> screen = ReadScreen(page);
    CheckOverlaps(screen, page, pageName, out);
    CheckHiddenTexts(screen, page, pageName, out);
    CheckControls(screen, page, pageName, out);
    CheckLists(page, page, pageName, out);
    CheckStandIns(screen, page, pageName, out);
    return out;
}

}  // namespace autoplay
