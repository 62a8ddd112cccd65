// A long scrolling list that only keeps the cells in view (plus a look-ahead) alive, reusing cell
// objects as they scroll out. A delegate says how many cells there are, how tall (or wide) each is, and
// fills a cell for a data index, getting the object from GetCellView(template), which hands back a
// recycled cell of that template when one is free.
//   class Rows : public engine::Component, public engine::IRecyclingListDelegate {
//       int GetNumberOfCells(engine::RecyclingList&) override { return int(data.size()); }
//       float GetCellViewSize(engine::RecyclingList&, int) override { return 400; }
//       engine::RecyclingListCell* GetCellView(engine::RecyclingList& list, int dataIndex, int) override {
//           auto* cell = static_cast<RowView*>(list.GetCellView(*engine::Templates::Find("Row")));
//           cell->SetData(data[dataIndex]);
//           return cell;
//       }
//   };
//   auto& list = engine::RecyclingList::Build(viewObject, engine::RecyclingList::Direction::Vertical);
//   list.SetDelegate(&rows);
//   list.ReloadData();                     // at the top
//   list.JumpToDataIndex(30, 0, 0, true, engine::RecyclingList::Tween::OutQuad, 0.7f);
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_types.h"

namespace engine {

class RecyclingList;

/// The component every cell template carries (derive it for row views).
class RecyclingListCell : public Component {
public:
    int dataIndex = -1;
    int cellIndex = -1;
    /// The template the cell was made from; cells are reused only for the same template.
    std::string cellIdentifier;
    /// Redraws the cell from its data (called by RefreshActiveCellViews).
    virtual void RefreshCellView() {}
};

class IRecyclingListDelegate {
public:
    virtual ~IRecyclingListDelegate() = default;
    virtual int GetNumberOfCells(RecyclingList& list) = 0;
    /// Size of a cell along the scroll direction.
    virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
    virtual RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) = 0;
};

class RecyclingList : public Component {
public:
    enum class Direction { Vertical, Horizontal };
    enum class Tween {
        Immediate,
        Linear,
        InQuad,
        OutQuad,
        InOutQuad,
        InCubic,
        OutCubic,
        InOutCubic,
        InSine,
        OutSine,
        InOutSine
    };

    /// Turns `root` into a list: a ScrollRect, a clipping "Viewport" filling it and a "Content" inside.
    static RecyclingList& Build(GameObject& root, Direction direction = Direction::Vertical);

    void SetDelegate(IRecyclingListDelegate* d);
    IRecyclingListDelegate* delegate() const;
    Direction direction() const { return direction_; }
    void SetDirection(Direction d) { direction_ = d; }
    float spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    RectOffset padding;
    /// Extra distance before and after the view in which cells are kept alive.
    float lookAheadBefore() const { return lookAheadBefore_; }
    void SetLookAheadBefore(float v) { lookAheadBefore_ = std::max(0.0f, v); }
    float lookAheadAfter() const { return lookAheadAfter_; }
    void SetLookAheadAfter(float v) { lookAheadAfter_ = std::max(0.0f, v); }

    /// The scroll view on this object (found even before the list has awoken, as in a scene being built).
    ScrollRect* scrollRect() const;
    RectTransform* container() const;

    /// A cell made from `templ`: a recycled one when free, else a new one under the container.
    RecyclingListCell* GetCellView(const Template& templ);
    /// The same for cells built by `build` (given the parent) and reused under `identifier`.
    RecyclingListCell* GetCellView(std::string_view identifier,
                                   const std::function<RecyclingListCell*(Transform& parent)>& build);

    /// Asks the delegate again for the cell count and sizes; scrolls to `scrollPositionFactor` (0 start, 1 end).
    void ReloadData(float scrollPositionFactor = 0);
    /// Calls RefreshCellView on every cell in view.
    void RefreshActiveCellViews();
    /// Scrolls so that the point `cellOffset` (0 the cell's start, 1 its end) of cell `dataIndex` sits at
    /// `scrollerOffset` (0 the view's start, 1 its end), at once or tweened over `tweenTime` seconds.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0, bool useSpacing = true,
                         Tween tween = Tween::Immediate, float tweenTime = 0, std::function<void()> jumpComplete = {});
    bool isTweening() const { return tweening_; }

    /// Distance scrolled from the start, in UI units.
    float scrollPosition() const;
    void SetScrollPosition(float position);
    /// How far the list can scroll (content minus view, never negative).
    float scrollSize() const;
    float normalizedScrollPosition() const;
    /// Where cell `dataIndex` starts, from the content's start.
    float GetScrollPositionForDataIndex(int dataIndex) const;
    int numberOfCells() const { return static_cast<int>(sizes_.size()); }
    /// Cells alive now, by data index.
    std::vector<RecyclingListCell*> activeCells() const;
    /// Cell objects made so far (reuse keeps this small).
    int createdCellCount() const { return created_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    float viewSize() const;
    void Layout();
    void RefreshVisible();
    void Recycle(RecyclingListCell* cell);
    void Place(RecyclingListCell& cell, int dataIndex);

    Direction direction_ = Direction::Vertical;
    float spacing_ = 0;
    float lookAheadBefore_ = 0, lookAheadAfter_ = 0;
    Ref<ScrollRect> scroll_;
    IRecyclingListDelegate* delegate_ = nullptr;
    std::shared_ptr<detail::LifeToken> delegateLife_;
    std::vector<float> sizes_, offsets_;
    float totalSize_ = 0;
    std::map<int, Ref<RecyclingListCell>> active_;
    std::map<std::string, std::vector<Ref<RecyclingListCell>>, std::less<>> pool_;
    int created_ = 0;
    int scrollListener_ = 0;
    bool refreshing_ = false;
    // A running jump.
    bool tweening_ = false;
    float tweenFrom_ = 0, tweenTo_ = 0, tweenTime_ = 0, tweenElapsed_ = 0;
    Tween tweenType_ = Tween::Linear;
    std::function<void()> jumpComplete_;
};

}  // namespace engine
