/*
 * Measures and places the children of horizontal, vertical and grid layout groups.
 * CalculateLayoutInputHorizontal has to run first, since it collects the children that the other
 * steps walk. The calculate steps store minimum, preferred and flexible totals per axis, and the
 * set steps turn those totals and the group's current rect into child positions and sizes. Axis 0
 * is horizontal and measured from the left edge, axis 1 is vertical and measured down from the top
 * edge.
 */
#include "engine/ui/layout_group.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine {

namespace {
float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// ------------------------------------------------------------------ LayoutGroup

LayoutGroup::LayoutGroup() { wantsFrameCalls_ = false; }

// Needs a RectTransform on the game object; Awake and OnDestroy look it up themselves and tolerate
// its absence.
RectTransform& LayoutGroup::rectTransform() const { return *gameObject().rectTransform(); }

void LayoutGroup::Awake() {
    if (auto* rt = gameObject().rectTransform()) rt->uiLinks().layoutGroup = this;
}
void LayoutGroup::OnEnable() { LayoutRebuilder::Add(this); }
void LayoutGroup::OnDisable() { LayoutRebuilder::Remove(this); }
void LayoutGroup::OnDestroy() {
    LayoutRebuilder::Remove(this);
    // The link is cleared only if it still names this group, so another group registered on the
    // same rect keeps its entry.
    if (auto* rt = gameObject().rectTransform(); rt && rt->uiLinks().layoutGroup == this)
        rt->uiLinks().layoutGroup = nullptr;
}

// Rebuilds the child list in hierarchy order, keeping only rects that take part in layout. Derived
// classes call this before measuring, otherwise they would work on the previous list.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (Transform* t : transform().children()) {
        auto* rt = RectTransform::Of(t);
        if (rt && LayoutUtility::TakesPartInLayout(*rt)) rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// Flattens the settings into one list of floats. Derived groups call the base first, so the shared
// values lead and their own follow; the casts are needed because a braced list of floats accepts
// no int or bool variables.
void LayoutGroup::AppendLayoutSettings(std::vector<float>& out) const {
    out.insert(out.end(), {padding.left, padding.right, padding.top, padding.bottom,
                           static_cast<float>(childAlignment_)});
}

void HorizontalOrVerticalLayoutGroup::AppendLayoutSettings(std::vector<float>& out) const {
    LayoutGroup::AppendLayoutSettings(out);
    out.insert(out.end(), {spacing_, static_cast<float>(forceExpand_[0]), static_cast<float>(forceExpand_[1]),
                           static_cast<float>(control_[0]), static_cast<float>(control_[1])});
}

void GridLayoutGroup::AppendLayoutSettings(std::vector<float>& out) const {
    LayoutGroup::AppendLayoutSettings(out);
    out.insert(out.end(), {cellSize_.x, cellSize_.y, spacing_.x, spacing_.y, static_cast<float>(startCorner_),
                           static_cast<float>(startAxis_), static_cast<float>(constraint_),
                           static_cast<float>(constraintCount_)});
}

// Reads the alignment as a cell in a 3 by 3 table, row by row from the top, and returns 0, 0.5 or
// 1. Value 5 gives column 2 and row 1, so 1 across and 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment_);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Finds where content starts once spare space is shared out by alignment. In a width of 200 with
// padding 10 left and 20 right, content of 100 leaves 70; centred, it starts at 10 + 35 = 45. The
// surplus is negative when content is too large, and then a centred block sticks out on both
// sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = Get(rectTransform().rect().size(), axis);
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Moves the child and leaves its size alone, for axes the group does not control; the overload
// below sets both.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
    child.SetInsetFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// ------------------------------------------------------------------ Horizontal / vertical

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
    // An uncontrolled child counts with its own size as both minimum and preferred, so it can't be
    // squeezed.
    if (!control_[axis]) {
        min = Get(child.sizeDelta, axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion gives each child a flexible weight of at least 1, so even a child without
    // one gets a share of the surplus.
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the direction of stacking, such as the width of a vertical
    // group. Children then share the same span, so the largest counts; along the stacking
    // direction they add up.
    bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        // The loop adds spacing after each child, one more than there are gaps. Three children of
        // 50 with spacing 10 and padding 20 come to 20 + 180 - 10 = 190.
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // A child may report a preferred size below its minimum; the stored preferred total never
    // falls below the minimum total, which the interpolation in SetChildrenAlongAxis relies on.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Places the children on one axis from the totals CalcAlongAxis stored for it, so that step must
// have run for the same axis and children.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = Get(rectTransform().rect().size(), axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const auto& children = rectChildren();
    if (alongOtherAxis) {
        float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, min, preferred, flexible);
            // Across the stacking direction each child is fitted on its own: it takes the inner
            // size, but not less than its minimum and, unless flexible, not more than its
            // preferred size.
            float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            float startOffset = GetStartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(*child, axis, startOffset, required);
            } else {
                // The child keeps its own size and is aligned inside the space given to it.
                float offsetInCell = (required - Get(child->sizeDelta, axis)) * alignmentOnAxis;
                SetChildAlongAxis(*child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // With no flexible child the surplus stays empty and the whole row is shifted by
        // alignment. The padding is taken off because the total includes it and GetStartOffset
        // adds it again.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis,
                                 GetTotalPreferredSize(axis) - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // How far the children grow from minimum to preferred. With totals of 100 and 200 in a size of
    // 150 this is 0.5, so a child ranging from 40 to 80 gets 60. Below the minimum total it stays
    // 0 and the row overflows. Equal totals skip the division by zero.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        // The surplus is shared by weight: 100 spare units over weights 1 and 3 give 25 and 75.
        // Surplus exists only above the preferred total, where the interpolation has already
        // reached its end.
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - Get(child->sizeDelta, axis)) * alignmentOnAxis;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Fills the child list that CalcAlongAxis measures.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

// ------------------------------------------------------------------ Grid

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren().size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Rounds up so a partly filled column counts: 7 children in 3 rows need 3 columns. The
        // small subtraction keeps rounding noise in an exact division from adding a column.
        minColumns = preferredColumns = static_cast<int>(std::ceil(n / static_cast<float>(constraintCount_) - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a roughly square grid, so 10 children ask for 4 columns, while one column is
        // enough as a minimum.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    SetLayoutInputForAxis(padding.horizontal() + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          padding.horizontal() + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

// The flexible case reads the group's current width to learn how many columns fit, so the width
// must be final before this runs.
void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren().size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(constraintCount_) - 0.001f));
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        float width = rectTransform().rect().width;
        // One spacing is added because the last column has none after it: a width of 320 without
        // padding holds (320 + 10) / 110 = 3 cells of 100. The 0.001 keeps an exact fit from
        // rounding down to 2.
        int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing_.x + 0.001f) /
                                                                 (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(cellCountX)));
    }
    float minSpace = padding.vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

// Sets only anchors and size here. Positions on both axes wait for SetLayoutVertical, because the
// column of a child can depend on how many rows fit the height.
void GridLayoutGroup::SetLayoutHorizontal() {
    for (RectTransform* child : rectChildren()) {
        child->anchorMin = {0, 1};
        child->anchorMax = {0, 1};
        child->sizeDelta = cellSize_;
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const auto& children = rectChildren();
    int n = static_cast<int>(children.size());
    // The clamps below need an upper bound of at least 1, which an empty group would not give.
    if (n == 0) return;
    Vec2 size = rectTransform().rect().size();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        // Cells that take no room along an axis fit without limit; the clamps below bring the
        // count back to the number of children.
        cellCountX =
            cellSize_.x + spacing_.x <= 0
                ? INT32_MAX
                : std::max(1, static_cast<int>(std::floor((size.x - padding.horizontal() + spacing_.x + 0.001f) /
                                                          (cellSize_.x + spacing_.x))));
        cellCountY = cellSize_.y + spacing_.y <= 0
                         ? INT32_MAX
                         : std::max(1, static_cast<int>(std::floor((size.y - padding.vertical() + spacing_.y + 0.001f) /
                                                                   (cellSize_.y + spacing_.y))));
    }
    // The corner value holds two choices: its remainder by 2 picks right over left, its half picks
    // bottom over top.
    int cornerX = static_cast<int>(startCorner_) % 2, cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts only the cells in use, so alignment acts on the occupied block. Two children in a
        // grid of five columns are centred as a block two cells wide.
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis))));
    }
    Vec2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                  actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis_ == Axis::Horizontal) {
            // The remainder runs along the start axis and the quotient picks the line, so with 3
            // columns child 4 lands in column 1 of row 1.
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Starting from the far corner mirrors the index within the block: in 3 columns child 0
        // moves from column 0 to column 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * px, cellSize_.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * py, cellSize_.y);
    }
}

}  // namespace engine
