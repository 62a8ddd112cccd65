/*
 * Checks how UI rectangles get their place and size from anchors, pivot, offset and size, and how
 * they map to the screen. Most tests build a small parent and child through one helper, then
 * compare the local rect and the four world corners with values worked out by hand. Later tests
 * put a canvas at the root, where the scaler and the screen size decide the scale, and convert
 * screen points both ways, with and without a camera. The engine is global state, so it is reset
 * before and after each test, and canvas changes need a forced update or a frame step before they
 * are read.
 */
#include "engine/core/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform_utility.h"

namespace {

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetEngine(); }
    void TearDown() override { engine::ResetEngine(); }

    // Builds a UI element and writes its layout fields directly. Anchors are fractions of the
    // parent's rect, pos is the offset of the pivot from the anchor point, and size is added to
    // the size of the anchor box; it is the plain size only where both anchors are equal. The
    // returned reference belongs to the engine's object, so it must not be used after a reset.
    engine::RectTransform& Make(engine::Transform* parent, engine::Vec2 aMin, engine::Vec2 aMax, engine::Vec2 pivot,
                                engine::Vec2 pos, engine::Vec2 size) {
        auto& rt = *engine::GameObject::CreateUI("e", parent).rectTransform();
        rt.anchorMin = aMin;
        rt.anchorMax = aMax;
        rt.pivot = pivot;
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return rt;
    }
};

void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

struct AnchorCase {
    const char* name;
    engine::Vec2 aMin, aMax, pivot, pos, size;
    // Measured from the pivot, so x is -pivot.x * width and y is -pivot.y * height.
    engine::Rect rect;      // expected local rect
    engine::Vec2 worldMin;  // expected bottom-left world corner
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveRectAndCorners) {
    // Parent: 400 x 200 centred on (500, 300) in world space.
    auto& parent = Make(nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {500, 300}, {400, 200});
    // In "stretch with margins" the anchor box is the whole 400 x 200 parent. Adding (-40, -20)
    // leaves 360 x 180, and centred in a parent that starts at (300, 200) it begins at (320, 210).
    // In "anchor box half" the size comes from the anchors alone: half of 400 by half of 200.
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {450, 275}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {-180, -90, 360, 180}, {320, 210}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 30}, {-50, -30, 50, 30}, {640, 360}},
        {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {20, 20}, {0, 0, 20, 20}, {305, 205}},
        {"horizontal stretch, top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {-200, -60, 400, 60}, {300, 340}},
        {"anchor box half", {0.5f, 0}, {1, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 200, 100}, {500, 200}},
    };
    for (const auto& c : cases) {
        auto& rt = Make(&parent, c.aMin, c.aMax, c.pivot, c.pos, c.size);
        ExpectRect(rt.rect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
        // Corners run clockwise from the bottom left: 0 bottom-left, 1 top-left, 2 top-right, 3
        // bottom-right.
        engine::Vec3 corners[4];
        rt.GetWorldCorners(corners);
        EXPECT_FLOAT_EQ(corners[0].x, c.worldMin.x) << c.name;
        EXPECT_FLOAT_EQ(corners[0].y, c.worldMin.y) << c.name;
        // Nothing is scaled or turned here, so world lengths equal the rect's own width and
        // height.
        EXPECT_FLOAT_EQ(corners[2].x, c.worldMin.x + c.rect.width) << c.name;   // top-right
        EXPECT_FLOAT_EQ(corners[1].y, c.worldMin.y + c.rect.height) << c.name;  // top-left
    }
}

TEST_F(RectTransformTest, NestedStretchFollowsParentResizeAndScale) {
    auto& root = Make(nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {540, 960}, {1080, 1920});
    // The root spans 0..1080 by 0..1920. Taking 100 off each dimension leaves the panel 50 in from
    // every side, 50..1030 by 50..1870.
    auto& panel = Make(&root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100});
    // Stretched across the panel's top edge and hanging down from it, so it covers y 1790..1870.
    auto& bar = Make(&panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80});
    engine::Vec3 c[4];
    bar.GetWorldCorners(c);
    EXPECT_FLOAT_EQ(c[1].x, 50);  // top-left
    EXPECT_FLOAT_EQ(c[1].y, 1870);
    EXPECT_FLOAT_EQ(c[3].x, 1030);  // bottom-right
    EXPECT_FLOAT_EQ(c[3].y, 1790);
    // A size change of the parent reads back at once in the child.
    panel.sizeDelta = {-300, -100};
    // The panel is now 1080 - 300 = 780 wide, from 150 to 930, and the bar follows although none
    // of its own fields changed.
    bar.GetWorldCorners(c);
    EXPECT_FLOAT_EQ(c[1].x, 150);
    EXPECT_FLOAT_EQ(bar.rect().width, 780);
    // Scale on the root scales every world corner about it.
    root.SetLocalScale({0.5f, 0.5f, 1});
    // The root's pivot at (540, 960) is the fixed point: the corner (150, 1870) moves to (345,
    // 1415).
    bar.GetWorldCorners(c);
    EXPECT_FLOAT_EQ(c[1].x, 540 + (150 - 540) * 0.5f);
    EXPECT_FLOAT_EQ(c[1].y, 960 + (1870 - 960) * 0.5f);
}

TEST_F(RectTransformTest, PositionSettersMoveAnchoredPosition) {
    // The parent covers 0..200 on both axes, which puts the child's anchor at (200, 200).
    auto& parent = Make(nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {200, 200});
    auto& child = Make(&parent, {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    EXPECT_FLOAT_EQ(child.position().x, 200);  // on the parent's top-right corner
    // The setter takes a world position and stores the difference from the anchor: 150 - 200 = -50
    // and 160 - 200 = -40.
    child.SetPosition({150, 160, 0});
    EXPECT_FLOAT_EQ(child.anchoredPosition.x, -50);
    EXPECT_FLOAT_EQ(child.anchoredPosition.y, -40);
    child.SetLocalPosition({0, 0, 0});  // the parent's pivot
    // The parent's pivot is at (100, 100), which lies 100 left of the anchor.
    EXPECT_FLOAT_EQ(child.anchoredPosition.x, -100);
    // Reparenting with the world placement kept keeps the world corners.
    auto& other = Make(nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-300, 40}, {50, 50});
    engine::Vec3 before[4], after[4];
    child.GetWorldCorners(before);
    // The new parent's top-right corner is at (-250, 90). For the child to stay at (100, 100) with
    // the same anchors, its offset has to become (350, 10).
    child.SetParent(&other, true);
    child.GetWorldCorners(after);
    for (int i = 0; i < 4; ++i) {
        // The offset is worked out again through the new parent, so a small rounding error is
        // allowed.
        EXPECT_NEAR(before[i].x, after[i].x, 1e-3f);
        EXPECT_NEAR(before[i].y, after[i].y, 1e-3f);
    }
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsets) {
    auto& parent = Make(nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    auto& rt = Make(&parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Offsets measure the rect's corners from the anchor corners. Each setter has to leave the
    // opposite corner in place, or the second call would undo the first.
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    // 400 - 10 - 30 = 360 wide and 300 - 20 - 40 = 240 high, with the pivot in the middle.
    ExpectRect(rt.rect(), -180, -120, 360, 240);
    EXPECT_FLOAT_EQ(rt.offsetMin().x, 10);
    EXPECT_FLOAT_EQ(rt.offsetMax().y, -40);
    // The parent's top edge is at y = 150, so an inset of 15 and a height of 50 give 135 down to
    // 85.
    rt.SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Top, 15, 50);
    engine::Vec3 c[4];
    rt.GetWorldCorners(c);
    EXPECT_FLOAT_EQ(c[1].y, 150 - 15);
    EXPECT_FLOAT_EQ(c[0].y, 150 - 65);
    // The horizontal anchors still stretch over 400, so a width of 100 needs a sizeDelta.x of
    // -300.
    rt.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt.rect().width, 100);
}

TEST_F(RectTransformTest, RootCanvasCoversScreenAndScreenPointsMapToLocal) {
    auto& ui = engine::GameObject::CreateUI("UI");
    ui.AddComponent<engine::Canvas>();
    auto& scaler = ui.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({2160, 3840});  // half the screen's density
    // Applies the scaler at once, without running a frame.
    engine::Canvas::ForceUpdateCanvases();
    auto& canvas = *ui.rectTransform();
    EXPECT_FLOAT_EQ(ui.GetComponent<engine::Canvas>()->scaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvas.rect().width, 2160);
    engine::Vec3 c[4];
    canvas.GetWorldCorners(c);
    EXPECT_FLOAT_EQ(c[0].x, 0);
    // The rect is 2160 units wide, but scaled by 0.5 its world corners land on the screen's own
    // edges.
    EXPECT_FLOAT_EQ(c[2].x, engine::Screen::width());
    EXPECT_FLOAT_EQ(c[2].y, engine::Screen::height());
    auto& button = Make(&canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 400}, {200, 100});
    engine::Vec2 local;
    // The button's centre is at 200, 200 on screen (canvas units are half pixels).
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(button, {250, 210}, nullptr, local));
    // The point is 50 right of and 10 above the centre in pixels; divided by the scale of 0.5 that
    // makes 100 and 20 units.
    EXPECT_FLOAT_EQ(local.x, 100);
    EXPECT_FLOAT_EQ(local.y, 20);
    // On screen the button covers x 150..250 and y 175..225, so 249 is just inside and 251 just
    // outside.
    EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(button, {249, 224}));
    EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(button, {251, 200}));
}

// The canvas keeps its scaler between frames: one taken away stops scaling it, one added in its place does.
TEST_F(RectTransformTest, CanvasFollowsItsScalerComingAndGoing) {
    auto& ui = engine::GameObject::CreateUI("UI");
    auto& canvas = ui.AddComponent<engine::Canvas>();
    EXPECT_EQ(canvas.scaler(), nullptr);
    auto& first = ui.AddComponent<engine::CanvasScaler>();
    first.SetReferenceResolution({2160, 3840});
    engine::StepFrames(1);
    EXPECT_EQ(canvas.scaler(), &first);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    // The canvas must let go of the pointer it keeps once the scaler is destroyed, or the next
    // frame would read a dead component.
    engine::Object::Destroy(first);
    engine::StepFrames(1);
    EXPECT_EQ(canvas.scaler(), nullptr);
    auto& second = ui.AddComponent<engine::CanvasScaler>();
    second.SetReferenceResolution({540, 960});
    engine::StepFrames(1);
    EXPECT_EQ(canvas.scaler(), &second);
    // 1080 / 540 = 2, so the canvas is 540 units wide.
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
    EXPECT_FLOAT_EQ(ui.rectTransform()->rect().width, 540);
}

TEST_F(RectTransformTest, ScreenCenterOfReadsOverlaysAsTheyAreAndTheRestThroughACamera) {
    auto& ui = engine::GameObject::CreateUI("UI");
    ui.AddComponent<engine::Canvas>();
    engine::Canvas::ForceUpdateCanvases();
    // The pivot is the top-left corner at (400, 400), so the button covers 400..600 by 300..400
    // and its centre is (500, 350), not its position.
    auto& button = Make(ui.rectTransform(), {0, 0}, {0, 0}, {0, 1}, {400, 400}, {200, 100});
    auto& pawn = engine::GameObject::Create("Pawn");
    pawn.transform().SetPosition({1, 1, 0});
    auto& hud = engine::GameObject::CreateUI("Hud");
    hud.AddComponent<engine::Canvas>().SetRenderMode(engine::RenderMode::WorldSpace);
    hud.rectTransform()->sizeDelta = {2, 1};
    hud.transform().SetPosition({-1, 2, 0});
    // Fills the world-space canvas, so its centre is the canvas position (-1, 2). Through the
    // camera below that is 540 - 100 = 440 and 960 + 200 = 1160.
    auto& bar = Make(hud.rectTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

    auto expect = [](const engine::GameObject& go, float x, float y, const char* what) {
        engine::Vec2 c = engine::RectTransformUtility::ScreenCenterOf(go);
        EXPECT_FLOAT_EQ(c.x, x) << what;
        EXPECT_FLOAT_EQ(c.y, y) << what;
    };
    // No camera: world places are taken as they are.
    expect(button.gameObject(), 500, 350, "overlay button, pivot at its top-left corner");
    expect(pawn, 1, 1, "world object without a camera");

    auto& cam = engine::GameObject::Create("Cam");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().SetOrthographicSize(9.6f);  // 100 pixels a unit around (540, 960)
    expect(button.gameObject(), 500, 350, "an overlay ignores the camera");
    expect(pawn, 640, 1060, "world object through the main camera");
    expect(bar.gameObject(), 440, 1160, "world-space canvas through the camera");
}

}  // namespace
