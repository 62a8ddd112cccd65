/*
 * Builds small trees of panels and children under one canvas, runs a layout over them, and
 * compares where the children end up with numbers worked out by hand. Layout is run in two ways:
 * ForceRebuildLayoutImmediate lays out one tree on the spot, while StepFrames lets the frame's own
 * pass do it. The later tests also read the treesLaidOut counter before and after a change, to see
 * how much work that pass did. Rects are read through world corners, so a check covers the final
 * placement and not just the fields a layout wrote.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"

namespace {

using engine::Vec2;

class UiLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        auto& ui = engine::GameObject::CreateUI("UI");
        ui.AddComponent<engine::Canvas>();
        root_ = ui.rectTransform();
        // Updates the canvas now, because several tests force a layout and read world corners
        // without stepping a frame first.
        engine::Canvas::ForceUpdateCanvases();
    }
    void TearDown() override { engine::ResetEngine(); }

    engine::RectTransform& Panel(engine::Transform* parent, Vec2 size) {
        auto& rt = *engine::GameObject::CreateUI("panel", parent).rectTransform();
        rt.sizeDelta = size;
        return rt;
    }
    // With flexW left at -1 a child takes no share of spare width: in the first test `a` stays at
    // its preferred 100 while `b`, with 1, grows.
    engine::RectTransform& Child(engine::RectTransform& parent, float prefW, float prefH, float flexW = -1) {
        auto& go = engine::GameObject::CreateUI("child", &parent);
        auto& le = go.AddComponent<engine::LayoutElement>();
        le.SetPreferredWidth(prefW);
        le.SetPreferredHeight(prefH);
        le.SetFlexibleWidth(flexW);
        return *go.rectTransform();
    }
    // The child's rect relative to the parent's top-left corner: x, y down, width, height.
    engine::Rect FromTopLeft(engine::RectTransform& child) {
        // Corners run bottom-left, top-left, top-right, bottom-right, so index 1 is the top-left
        // one. World y points up, hence the parent's y minus the child's. The cast needs a child
        // whose parent is itself a UI object.
        engine::Vec3 c[4], p[4];
        child.GetWorldCorners(c);
        static_cast<engine::RectTransform*>(child.parent())->GetWorldCorners(p);
        return {c[1].x - p[1].x, p[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
    }
    engine::RectTransform* root_ = nullptr;
};

// `what` names the rect in a failure message, as the line reported is in this helper and not in
// the test that called it.
void ExpectRect(engine::Rect r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.width, w, 0.01f) << what;
    EXPECT_NEAR(r.height, h, 0.01f) << what;
}

TEST_F(UiLayoutTest, HorizontalGroupUsesPreferredThenFlexibleSizes) {
    auto& row = Panel(root_, {500, 100});
    auto& g = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    // The first two values are the horizontal padding and the last two the vertical: the 500 wide
    // row keeps 480, and the 100 high row keeps 90.
    g.padding = {10, 10, 5, 5};
    g.SetSpacing(20);
    g.SetChildForceExpandWidth(false);
    // Forcing the height makes the children fill those 90 units, although they prefer 40 and 60.
    g.SetChildForceExpandHeight(true);
    auto& a = Child(row, 100, 40);
    auto& b = Child(row, 50, 40, /*flexible=*/1);
    auto& c = Child(row, 80, 60);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // 480 inner - 40 spacing - 230 preferred = 210 extra, all to the flexible child.
    ExpectRect(FromTopLeft(a), 10, 5, 100, 90, "a");
    // b starts at 10 + 100 + 20 = 130 and is 50 + 210 = 260 wide, which puts c at 130 + 260 + 20 =
    // 410.
    ExpectRect(FromTopLeft(b), 130, 5, 260, 90, "b");
    ExpectRect(FromTopLeft(c), 410, 5, 80, 90, "c");
    EXPECT_FLOAT_EQ(g.preferredWidth(), 10 + 100 + 20 + 50 + 20 + 80 + 10);
    // The tallest child's 60 plus 5 above and 5 below; the row's own height of 100 plays no part.
    EXPECT_FLOAT_EQ(g.preferredHeight(), 70);

    // A child that ignores layout, and an inactive one, are left alone.
    auto& free = Child(row, 300, 300);
    free.gameObject().GetComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
    free.anchoredPosition = {7, 7};
    // If this child were counted, its 999 units would use up the spare width and c would move from
    // 410.
    Child(row, 999, 10).gameObject().SetActive(false);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(free.anchoredPosition.x, 7);
    ExpectRect(FromTopLeft(c), 410, 5, 80, 90, "c unchanged");
}

TEST_F(UiLayoutTest, VerticalGroupWithFitterGrowsWithItsTextChildren) {
    // The height of 10 is just a starting value that the fitter must replace; the width of 300
    // stays and decides where the long text wraps.
    auto& column = Panel(root_, {300, 10});
    auto& g = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    g.SetSpacing(10);
    g.SetChildForceExpandHeight(false);
    auto& fit = column.gameObject().AddComponent<engine::ContentSizeFitter>();
    fit.SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& shortLine = engine::GameObject::CreateUI("t1", &column);
    shortLine.AddComponent<engine::Text>().SetText("One line");
    shortLine.GetComponent<engine::Text>()->SetFontSize(30);
    auto& longLine = engine::GameObject::CreateUI("t2", &column);
    auto& t2 = longLine.AddComponent<engine::Text>();
    t2.SetFontSize(30);
    t2.SetText("A much longer text that wraps onto several lines in three hundred units");
    engine::StepFrames(1);  // the frame's layout pass
    float h1 = FromTopLeft(*shortLine.rectTransform()).height, h2 = FromTopLeft(*longLine.rectTransform()).height;
    // A text's height depends on its width, so the group has to hand out widths before it reads
    // heights. With the order reversed, the long text would be measured at some other width and
    // its wrapped height would be wrong.
    EXPECT_GT(h2, 2 * h1);  // wrapped to the width the group gave it
    EXPECT_NEAR(column.rect().height, h1 + 10 + h2, 0.01f);
    EXPECT_NEAR(FromTopLeft(*longLine.rectTransform()).y, h1 + 10, 0.01f);
    EXPECT_NEAR(FromTopLeft(*longLine.rectTransform()).width, 300, 0.01f);
}

TEST_F(UiLayoutTest, GridFillsRowsFromTheTopLeft) {
    // Three columns fit in 330, as 3 * 100 + 2 * 10 = 320, while a fourth would need 430. Seven
    // cells then make rows of 3, 3 and 1, each row 50 + 5 = 55 below the one before.
    auto& grid = Panel(root_, {330, 400});
    auto& g = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
    g.SetCellSize({100, 50});
    g.SetSpacing({10, 5});
    std::vector<engine::RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(engine::GameObject::CreateUI("cell", &grid).rectTransform());
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    ExpectRect(FromTopLeft(*cells[0]), 0, 0, 100, 50, "first");
    ExpectRect(FromTopLeft(*cells[2]), 220, 0, 100, 50, "third in the first row");
    ExpectRect(FromTopLeft(*cells[3]), 0, 55, 100, 50, "second row");
    ExpectRect(FromTopLeft(*cells[6]), 0, 110, 100, 50, "last, in the third row");
    g.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    g.SetConstraintCount(2);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // With two columns the third cell opens the second row. Seven cells now need four rows, so the
    // preferred height is 215.
    ExpectRect(FromTopLeft(*cells[2]), 0, 55, 100, 50, "two columns");
    EXPECT_FLOAT_EQ(g.preferredHeight(), 4 * 50 + 3 * 5);
}

// The frame's pass lays out only the trees whose inputs changed, and still corrects what outside code
// moved, as a pass over everything would.
TEST_F(UiLayoutTest, FramePassLaysOutOnlyChangedTreesAndRestoresMovedChildren) {
    auto& rowA = Panel(root_, {500, 100});
    // Without forced expansion `after` stands right behind the label, so its x follows the label's
    // text width.
    rowA.gameObject().AddComponent<engine::HorizontalLayoutGroup>().SetChildForceExpandWidth(false);
    auto& labelGo = engine::GameObject::CreateUI("label", &rowA);
    auto& label = labelGo.AddComponent<engine::Text>();
    label.SetFontSize(30);
    label.SetText("ab");
    auto& after = Child(rowA, 50, 40);
    auto& rowB = Panel(root_, {500, 100});
    rowB.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    Child(rowB, 100, 40);

    // Lets the layouts caused by building the rows finish first, so that the counter read next
    // stands still unless something changes.
    engine::StepFrames(2);
    uint64_t before = engine::LayoutRebuilder::treesLaidOut();
    engine::StepFrames(5);
    EXPECT_EQ(engine::LayoutRebuilder::treesLaidOut(), before) << "nothing changed, nothing laid out";

    float oldX = FromTopLeft(after).x;
    label.SetText("a much longer label");
    engine::StepFrames(1);
    EXPECT_EQ(engine::LayoutRebuilder::treesLaidOut(), before + 1) << "only the row of the changed text";
    EXPECT_GT(FromTopLeft(after).x, oldX + 100) << "the next child moved along";

    float x = FromTopLeft(after).x;
    // Writes over what the layout had set, as outside code might. The pass must put back both
    // position and size: the x read just before, the preferred width of 50 and the row's full
    // height of 100.
    after.anchoredPosition = {999, 999};
    after.sizeDelta = {1, 1};
    engine::StepFrames(1);
    ExpectRect(FromTopLeft(after), x, 0, 50, 100, "put back");

    labelGo.SetActive(false);
    engine::StepFrames(1);
    // rowA has no padding, so with the label gone `after` becomes the first child and moves to x
    // 0.
    EXPECT_NEAR(FromTopLeft(after).x, 0, 0.01f) << "a child switched off leaves its place";
}

// A cell's own size is no input of a layout that does not read it: a grid sizes its cells itself, a row that
// controls no axis keeps its children's sizes. Their text changing lays nothing out, and everything stays where
// the layout put it; what the layout does read (the number of cells) still counts.
TEST_F(UiLayoutTest, ChildSizesCountOnlyForLayoutsThatReadThem) {
    auto& grid = Panel(root_, {330, 400});
    auto& g = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
    g.SetCellSize({100, 50});
    auto& row = Panel(root_, {500, 100});
    auto& h = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    h.SetChildControlWidth(false);
    h.SetChildControlHeight(false);
    h.SetChildForceExpandWidth(false);
    std::vector<engine::Text*> texts;
    std::vector<engine::RectTransform*> cells;
    // The order fixes the indices used below: cells 0 and 1 are in the grid, 2 and 3 in the row.
    for (engine::RectTransform* parent : {&grid, &grid, &row, &row}) {
        auto& go = engine::GameObject::CreateUI("cell", parent);
        // The grid overrides this size with its 100 x 50 cells, while the row, which controls
        // neither axis, keeps it.
        go.rectTransform()->sizeDelta = {80, 40};
        auto& text = go.AddComponent<engine::Text>();
        text.SetFontSize(30);
        text.SetText("ab");
        texts.push_back(&text);
        cells.push_back(go.rectTransform());
    }
    engine::StepFrames(2);
    std::vector<engine::Rect> placed;
    for (engine::RectTransform* cell : cells) placed.push_back(FromTopLeft(*cell));
    uint64_t before = engine::LayoutRebuilder::treesLaidOut();
    for (engine::Text* text : texts) text->SetText("a much longer text than before");
    engine::StepFrames(2);
    EXPECT_EQ(engine::LayoutRebuilder::treesLaidOut(), before);
    for (size_t i = 0; i < cells.size(); ++i) {
        engine::Rect r = placed[i];
        ExpectRect(FromTopLeft(*cells[i]), r.x, r.y, r.width, r.height, "still in its place");
    }
    // No spacing is set here, so the second grid cell starts at 100 and the row's second child at
    // 80, the width of the child before it.
    ExpectRect(FromTopLeft(*cells[1]), 100, 0, 100, 50, "the grid's second cell");
    ExpectRect(FromTopLeft(*cells[3]), 80, 0, 80, 40, "the row's second child");

    // From here the row does read its children's text widths. Together with the extra grid cell
    // that makes two changed trees, hence before + 2.
    h.SetChildControlWidth(true);
    engine::GameObject::CreateUI("cell", &grid);
    engine::StepFrames(1);
    EXPECT_EQ(engine::LayoutRebuilder::treesLaidOut(), before + 2) << "a new cell, a changed setting";
    // The bound of 180 shows that the first child has grown from 80 to more than 180, the width of
    // its long text.
    EXPECT_GT(FromTopLeft(*cells[3]).x, 80 + 100) << "the row now sizes its children by their texts";
}

}  // namespace
