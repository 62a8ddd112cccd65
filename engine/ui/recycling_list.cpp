/*
 * Shows a long list with only as many cells as the view needs. ReloadData has Layout ask the
 * delegate for the count and sizes and compute an offset per data index; RefreshVisible then finds
 * the indexes in view, recycles cells that left and asks the delegate for new ones, which
 * GetCellView serves from a pool kept by identifier. Scroll events, SetScrollPosition and
 * LateUpdate all lead to RefreshVisible, and LateUpdate also drives animated jumps. Call
 * ReloadData when the number or size of cells changes, since RefreshVisible works from the stored
 * offsets.
 */
#include "engine/ui/recycling_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"

namespace engine {

namespace {
// The list's jump curves are the tweens' curves; Immediate never animates.
engine::Ease ToEase(RecyclingList::Tween t) {
    using T = RecyclingList::Tween;
    switch (t) {
        case T::Immediate:
        case T::Linear:
            return engine::Ease::Linear;
        case T::InQuad:
            return engine::Ease::InQuad;
        case T::OutQuad:
            return engine::Ease::OutQuad;
        case T::InOutQuad:
            return engine::Ease::InOutQuad;
        case T::InCubic:
            return engine::Ease::InCubic;
        case T::OutCubic:
            return engine::Ease::OutCubic;
        case T::InOutCubic:
            return engine::Ease::InOutCubic;
        case T::InSine:
            return engine::Ease::InSine;
        case T::OutSine:
            return engine::Ease::OutSine;
        case T::InOutSine:
            return engine::Ease::InOutSine;
    }
    return engine::Ease::Linear;
}

// Anchors at the parent's corners with a zero sizeDelta make the rect follow the parent's size
// exactly. The object must have a RectTransform, as it is dereferenced unchecked.
RectTransform& Stretch(GameObject& go) {
    auto& rt = *go.rectTransform();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    rt.anchoredPosition = {0, 0};
    return rt;
}
}  // namespace

RecyclingList& RecyclingList::Build(GameObject& root, Direction direction) {
    auto& scroll = root.GetOrAddComponent<ScrollRect>();
    if (!root.GetComponent<Graphic>()) root.AddComponent<Image>().SetColor(Color::clear());  // catches drags
    auto& viewport = GameObject::CreateUI("Viewport", &root.transform());
    Stretch(viewport);
    viewport.AddComponent<RectMask>();
    auto& content = GameObject::CreateUI("Content", &viewport.transform());
    Stretch(content);
    scroll.SetViewport(viewport.rectTransform());
    scroll.SetContent(content.rectTransform());
    scroll.SetHorizontal(direction == Direction::Horizontal);
    scroll.SetVertical(direction == Direction::Vertical);
    // Added after the ScrollRect, so that Awake finds that one instead of adding its own.
    auto& list = root.AddComponent<RecyclingList>();
    list.direction_ = direction;
    return list;
}

void RecyclingList::Awake() {
    ScrollRect* s = scrollRect();
    if (!s) s = &gameObject().AddComponent<ScrollRect>();
    scroll_ = s;
    scrollListener_ = s->onValueChanged.AddListener([this](Vec2) {
        // During a jump LateUpdate moves the content and refreshes the cells itself, so the event
        // is ignored.
        if (!tweening_) RefreshVisible();
    });
}

void RecyclingList::OnDestroy() {
    if (ScrollRect* s = scroll_.get()) s->onValueChanged.RemoveListener(scrollListener_);
}

void RecyclingList::SetDelegate(IRecyclingListDelegate* d) {
    delegate_ = d;
    delegateLife_.reset();
    // Only a delegate that is also an Object can be watched for destruction. Any other has to
    // outlive the list or be replaced through SetDelegate.
    if (auto* o = dynamic_cast<Object*>(d)) delegateLife_ = o->lifeToken();
}

IRecyclingListDelegate* RecyclingList::delegate() const {
    if (delegateLife_ && !delegateLife_->object) return nullptr;  // the delegate was destroyed
    return delegate_;
}

ScrollRect* RecyclingList::scrollRect() const {
    // Lists are filled while their scene or template is still being built, before Awake has run: the
    // content must get its size then too, or the scroll view sees content no taller than its view.
    if (ScrollRect* s = scroll_.get()) return s;
    return GetComponent<ScrollRect>();
}

RectTransform* RecyclingList::container() const {
    ScrollRect* s = scrollRect();
    return s ? s->content() : nullptr;
}

// Uses the template's address as the pool key, so cells of one template are reused for each other;
// it instantiates only when the pool has none.
RecyclingListCell* RecyclingList::GetCellView(const Template& templ) {
    return GetCellView(templ.address, [&](Transform& parent) -> RecyclingListCell* {
        GameObject& go = Instantiate(templ, &parent);
        return go.GetComponentInChildren<RecyclingListCell>(true);
    });
}

RecyclingListCell* RecyclingList::GetCellView(std::string_view identifier,
                                              const std::function<RecyclingListCell*(Transform&)>& build) {
    auto it = pool_.find(identifier);
    if (it != pool_.end()) {
        // Pooled cells may have been destroyed in the meantime; dead references are dropped until
        // a live cell turns up. That cell is still inactive and keeps its old content until the
        // caller fills it.
        while (!it->second.empty()) {
            RecyclingListCell* cell = it->second.back().get();
            it->second.pop_back();
            if (cell) return cell;
        }
    }
    RectTransform* parent = container();
    if (!parent) {
        Log::Error("recycling list '{}' has no content to put cells in", name());
        return nullptr;
    }
    RecyclingListCell* cell = build(*parent);
    if (!cell) {
        Log::Error("recycling list '{}': the cell template '{}' has no RecyclingListCell", name(), identifier);
        return nullptr;
    }
    // Recycle files the cell under this identifier, so it must match the key looked up above.
    cell->cellIdentifier = std::string(identifier);
    ++created_;
    return cell;
}

float RecyclingList::viewSize() const {
    ScrollRect* s = scrollRect();
    RectTransform* v = s ? s->viewport() : nullptr;
    if (!v) return 0;
    Rect r = v->rect();
    return direction_ == Direction::Vertical ? r.height : r.width;
}

// Walks the cells once, adding up sizes. With top padding 10, spacing 5, bottom padding 10 and
// cells of 100 and 50, the offsets are 10 and 115 and the total is 175. Spacing goes between cells
// only, and negative counts or sizes become 0. Without a delegate the list is empty.
void RecyclingList::Layout() {
    sizes_.clear();
    offsets_.clear();
    IRecyclingListDelegate* d = delegate();
    int n = d ? std::max(0, d->GetNumberOfCells(*this)) : 0;
    bool vertical = direction_ == Direction::Vertical;
    float pos = vertical ? padding.top : padding.left;
    for (int i = 0; i < n; ++i) {
        float size = std::max(0.0f, d->GetCellViewSize(*this, i));
        offsets_.push_back(pos);
        sizes_.push_back(size);
        pos += size + (i + 1 < n ? spacing_ : 0);
    }
    totalSize_ = pos + (vertical ? padding.bottom : padding.right);
    if (RectTransform* c = container()) {
        if (vertical) {
            // Anchored and pivoted at the top edge, so the content grows downwards and
            // anchoredPosition.y is the distance scrolled.
            c->anchorMin = {0, 1};
            c->anchorMax = {1, 1};
            c->pivot = {0.5f, 1};
            c->sizeDelta = {0, totalSize_};
        } else {
            c->anchorMin = {0, 0};
            c->anchorMax = {0, 1};
            c->pivot = {0, 0.5f};
            c->sizeDelta = {totalSize_, 0};
        }
    }
}

// The furthest scroll position; 0 when the content fits into the view.
float RecyclingList::scrollSize() const { return std::max(0.0f, totalSize_ - viewSize()); }

float RecyclingList::scrollPosition() const {
    RectTransform* c = container();
    if (!c) return 0;
    // Scrolling forward moves the content up (positive y) or left (negative x), hence the sign.
    return direction_ == Direction::Vertical ? c->anchoredPosition.y : -c->anchoredPosition.x;
}

void RecyclingList::SetScrollPosition(float position) {
    RectTransform* c = container();
    if (!c) return;
    position = Mathf::Clamp(position, 0.0f, scrollSize());
    if (direction_ == Direction::Vertical)
        c->anchoredPosition = {c->anchoredPosition.x, position};
    else
        c->anchoredPosition = {-position, c->anchoredPosition.y};
    // Stops leftover scroll motion, which would otherwise carry the content away from the position
    // just set.
    if (ScrollRect* s = scrollRect()) s->StopMovement();
    RefreshVisible();
}

float RecyclingList::normalizedScrollPosition() const {
    float size = scrollSize();
    return size > 0 ? Mathf::Clamp01(scrollPosition() / size) : 0;
}

float RecyclingList::GetScrollPositionForDataIndex(int dataIndex) const {
    if (offsets_.empty()) return 0;
    dataIndex = std::clamp(dataIndex, 0, static_cast<int>(offsets_.size()) - 1);
    return offsets_[dataIndex];
}

// The order matters: the old cells go back to the pool while their indexes still mean something,
// Layout then computes the new total, and only with that can the factor (0 = start, 1 = end)
// become a position.
void RecyclingList::ReloadData(float scrollPositionFactor) {
    tweening_ = false;
    for (auto& [i, ref] : active_)
        if (RecyclingListCell* c = ref.get()) Recycle(c);
    active_.clear();
    Layout();
    SetScrollPosition(Mathf::Clamp01(scrollPositionFactor) * scrollSize());
}

void RecyclingList::RefreshActiveCellViews() {
    // Loops over a copy, so a cell's refresh may change active_ without breaking the iteration.
    for (RecyclingListCell* c : activeCells()) c->RefreshCellView();
}

std::vector<RecyclingListCell*> RecyclingList::activeCells() const {
    std::vector<RecyclingListCell*> out;
    for (auto& [i, ref] : active_)
        if (RecyclingListCell* c = ref.get()) out.push_back(c);
    return out;
}

// Leaves active_ alone; the callers remove the entry themselves.
void RecyclingList::Recycle(RecyclingListCell* cell) {
    cell->gameObject().SetActive(false);
    cell->dataIndex = -1;
    pool_[cell->cellIdentifier].push_back(cell);
}

void RecyclingList::Place(RecyclingListCell& cell, int dataIndex) {
    auto* rt = cell.gameObject().rectTransform();
    if (!rt) return;
    if (RectTransform* c = container(); c && rt->parent() != c) rt->SetParent(c, false);
    float size = sizes_[dataIndex], offset = offsets_[dataIndex];
    if (direction_ == Direction::Vertical) {
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        // The cell is narrowed by both paddings and shifted by half their difference: left 20 and
        // right 10 give a width 30 below the content's and a shift of 5, which leaves exactly 20
        // and 10 at the sides.
        rt->sizeDelta = {-padding.horizontal(), size};
        rt->anchoredPosition = {(padding.left - padding.right) / 2, -offset};
    } else {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 1};
        rt->pivot = {0, 0.5f};
        rt->sizeDelta = {size, -padding.vertical()};
        rt->anchoredPosition = {offset, (padding.bottom - padding.top) / 2};
    }
}

void RecyclingList::RefreshVisible() {
    // Delegate calls and cell activation below can lead back here; a nested run would change
    // active_ in the middle of the loops.
    if (refreshing_) return;
    IRecyclingListDelegate* d = delegate();
    if (!d) return;
    refreshing_ = true;
    float start = scrollPosition() - lookAheadBefore_, end = scrollPosition() + viewSize() + lookAheadAfter_;
    int n = numberOfCells(), first = n, last = -1;
    // First cell ending after the range start; then every cell starting before its end.
    auto it = std::lower_bound(offsets_.begin(), offsets_.end(), start);
    first = static_cast<int>(it - offsets_.begin());
    // lower_bound finds the first cell starting at or after `start`; the one before it may still
    // reach into the range. With cells at 10 (size 100) and 115, a start of 50 finds index 1, and
    // since 110 > 50 the range begins at 0.
    if (first > 0 && offsets_[first - 1] + sizes_[first - 1] > start) --first;
    for (int i = first; i < n && offsets_[i] < end; ++i) last = i;
    // Recycling comes before the requests below, so cells that just left can serve the indexes
    // that came into view. If nothing is in range, `last` is -1 and all cells are recycled.
    for (auto a = active_.begin(); a != active_.end();) {
        RecyclingListCell* c = a->second.get();
        if (!c || a->first < first || a->first > last) {
            if (c) Recycle(c);
            a = active_.erase(a);
        } else {
            ++a;
        }
    }
    for (int i = first; i <= last; ++i) {
        // A cell still in view is neither requested nor placed again; new content for it needs
        // RefreshActiveCellViews or ReloadData.
        if (active_.count(i)) continue;
        RecyclingListCell* cell = d->GetCellView(*this, i, i);
        if (!cell) continue;
        cell->dataIndex = i;
        cell->cellIndex = i;
        Place(*cell, i);
        // Activated last, when its index and position are already set.
        cell->gameObject().SetActive(true);
        active_[i] = cell;
    }
    refreshing_ = false;
}

void RecyclingList::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing, Tween tween,
                                    float tweenTime, std::function<void()> jumpComplete) {
    if (sizes_.empty()) {
        if (jumpComplete) jumpComplete();
        return;
    }
    dataIndex = std::clamp(dataIndex, 0, numberOfCells() - 1);
    float cellSpan = sizes_[dataIndex] + (useSpacing ? spacing_ : 0);
    // cellOffset picks a point in the cell and scrollerOffset the point of the view it should
    // meet, both as fractions. A cell at 500 of size 100 in a view of 300, with both at 0.5, gives
    // 500 + 50 - 150 = 400, which centres it. The clamp below limits this near the ends.
    float target = offsets_[dataIndex] + cellOffset * cellSpan - scrollerOffset * viewSize();
    target = Mathf::Clamp(target, 0.0f, scrollSize());
    // Returning here for a zero or negative time also keeps LateUpdate from dividing by zero.
    if (tween == Tween::Immediate || tweenTime <= 0) {
        tweening_ = false;
        SetScrollPosition(target);
        if (jumpComplete) jumpComplete();
        return;
    }
    tweening_ = true;
    tweenFrom_ = scrollPosition();
    tweenTo_ = target;
    tweenTime_ = tweenTime;
    tweenElapsed_ = 0;
    tweenType_ = tween;
    jumpComplete_ = std::move(jumpComplete);
    if (ScrollRect* s = scrollRect()) s->StopMovement();
}

void RecyclingList::LateUpdate() {
    if (tweening_) {
        // Unscaled time keeps a jump running while the game's time scale is 0.
        tweenElapsed_ += Time::unscaledDeltaTime();
        float t = Mathf::Clamp01(tweenElapsed_ / tweenTime_);
        float p = tweenFrom_ + (tweenTo_ - tweenFrom_) * EaseValue(ToEase(tweenType_), t);
        tweening_ = t < 1;
        SetScrollPosition(p);
        if (!tweening_ && jumpComplete_) {
            // Moved out before the call, so the callback can start another jump without its own
            // callback being overwritten.
            auto done = std::move(jumpComplete_);
            jumpComplete_ = nullptr;
            done();
        }
        return;
    }
    // Also runs when nothing scrolled, so a resized view gets its cells without a scroll event.
    RefreshVisible();
}

}  // namespace engine
