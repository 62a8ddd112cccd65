#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::Vec2;

class UiEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        root_ = MakeCanvas("UI", 0);
    }
    void TearDown() override { engine::ResetEngine(); }

    engine::RectTransform* MakeCanvas(const char* name, int order) {
        auto& ui = engine::GameObject::CreateUI(name);
        ui.AddComponent<engine::Canvas>().SetSortingOrder(order);
        return ui.rectTransform();
    }
    // A raycast-target image with its bottom-left corner at `pos` (screen pixels).
    engine::Image& Box(engine::Transform* parent, const char* name, Vec2 pos, Vec2 size) {
        auto& go = engine::GameObject::CreateUI(name, parent);
        auto& rt = *go.rectTransform();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return go.AddComponent<engine::Image>();
    }
    // The ray test both ways: walking the UI now, and against a capture of it taken now (kept by the fixture,
    // so its storage is reused from one capture to the next); both must find the same, in the same order, and
    // the front-most alone must be the first of them.
    std::vector<std::string> Hits(Vec2 p) {
        std::vector<std::string> names, captured;
        for (auto& h : engine::UISystem::RaycastAll(p)) names.push_back(h.gameObject->name());
        engine::UISystem::CaptureRaycastScene(scene_);
        std::vector<engine::RaycastResult> hits;
        engine::UISystem::RaycastAll(scene_, p, hits);
        for (auto& h : hits) captured.push_back(h.gameObject->name());
        EXPECT_EQ(captured, names) << "at (" << p.x << ", " << p.y << ")";
        // Captured lazily, each root canvas walked when a test reaches it: the same again.
        engine::UISystem::CaptureRaycastScene(lazyScene_, /*lazily=*/true);
        for (const engine::RaycastScene* scene : {&scene_, &lazyScene_}) {
            engine::RaycastResult front;
            bool found = engine::UISystem::RaycastFront(*scene, p, front);
            EXPECT_EQ(found, !hits.empty()) << "at (" << p.x << ", " << p.y << ")";
            if (found && !hits.empty()) {
                EXPECT_EQ(front.gameObject, hits.front().gameObject);
                EXPECT_EQ(front.canvas, hits.front().canvas);
                EXPECT_EQ(front.depth, hits.front().depth);
            }
        }
        std::vector<engine::RaycastResult> lazyHits;
        engine::UISystem::RaycastAll(lazyScene_, p, lazyHits);
        std::vector<std::string> lazyNames;
        for (auto& h : lazyHits) lazyNames.push_back(h.gameObject->name());
        EXPECT_EQ(lazyNames, names) << "at (" << p.x << ", " << p.y << ")";
        // On the UI as it stands: taken one by one (all of them, then only the first two), and the front alone.
        std::vector<std::string> each, firstTwo;
        engine::UISystem::RaycastUntil(p, [&](const engine::RaycastResult& h) {
            each.push_back(h.gameObject->name());
            return true;
        });
        engine::UISystem::RaycastUntil(p, [&](const engine::RaycastResult& h) {
            firstTwo.push_back(h.gameObject->name());
            return firstTwo.size() < 2;
        });
        EXPECT_EQ(each, names);
        EXPECT_EQ(firstTwo, std::vector<std::string>(names.begin(), names.begin() + std::min<size_t>(2, names.size())));
        engine::RaycastResult liveFront;
        EXPECT_EQ(engine::UISystem::RaycastFront(p, liveFront), !names.empty());
        if (!names.empty()) EXPECT_EQ(liveFront.gameObject->name(), names.front());
        return names;
    }
    engine::RaycastScene scene_, lazyScene_;
    void Frames(int n) { engine::StepFrames(n); }
    engine::RectTransform* root_ = nullptr;
};

using Names = std::vector<std::string>;

// Root canvases go by sorting order, ties in hierarchy order (a root's creation, then each level's sibling
// place), whatever order they were enabled in; nested canvases that sort on their own are roots too.
TEST_F(UiEventTest, RootCanvasesGoBySortingOrderThenHierarchy) {
    auto* late = MakeCanvas("Late", 0);  // created after UI: behind it on a tie
    auto* high = MakeCanvas("High", 3);
    MakeCanvas("Low", -2);
    auto nested = [](engine::Transform* parent, const char* name, int order) {
        auto& go = engine::GameObject::CreateUI(name, parent);
        auto& c = go.AddComponent<engine::Canvas>();
        c.SetOverrideSorting(true);
        c.SetSortingOrder(order);
        return &go;
    };
    nested(late, "LateB", 0);
    nested(late, "LateA", 0)->transform().SetAsFirstSibling();
    nested(high, "HighInner", 3);
    nested(root_, "UiInner", 3);
    // Switched off and on again: enabled last, placed by the order above all the same.
    root_->gameObject().SetActive(false);
    root_->gameObject().SetActive(true);
    const Names want = {"Low", "UI", "Late", "LateA", "LateB", "UiInner", "High", "HighInner"};
    Names got;
    for (engine::Canvas* c : engine::UISystem::RootCanvases(true)) got.push_back(c->gameObject().name());
    EXPECT_EQ(got, want);
    std::vector<engine::Canvas*> into = {nullptr};  // emptied first
    for (int round = 0; round < 2; ++round) {
        engine::UISystem::RootCanvases(true, into);
        Names again;
        for (engine::Canvas* c : into) again.push_back(c->gameObject().name());
        EXPECT_EQ(again, want) << "round " << round;
    }
    engine::UISystem::RootCanvases(false, into);
    EXPECT_TRUE(into.empty());
}

TEST_F(UiEventTest, RayTestIsFrontMostFirstAndHonoursEverySwitch) {
    auto& back = Box(root_, "Back", {0, 0}, {500, 500});
    Box(&back.rectTransform(), "Child", {0, 0}, {100, 100});
    Box(root_, "Front", {50, 50}, {100, 100});
    auto* high = MakeCanvas("High", 10);
    Box(high, "Popup", {0, 0}, {80, 80});
    auto* low = MakeCanvas("Low", -10);
    Box(low, "Under", {0, 0}, {1000, 1000});
    EXPECT_EQ(Hits({60, 60}), (Names{"Popup", "Front", "Child", "Back", "Under"}));

    // Each switch removes what it covers, and only that.
    auto& decoration = Box(root_, "Decoration", {0, 0}, {200, 200});
    decoration.SetRaycastTarget(false);
    EXPECT_EQ(Hits({90, 90}), (Names{"Front", "Child", "Back", "Under"}));
    engine::FindObjectByName("Popup")->SetActive(false);
    engine::FindObjectByName("Front")->GetComponent<engine::Image>()->SetEnabled(false);
    EXPECT_EQ(Hits({60, 60}), (Names{"Child", "Back", "Under"}));
    auto& group = back.gameObject().AddComponent<engine::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(Hits({60, 60}), (Names{"Under"}));
    group.SetBlocksRaycasts(true);

    // A mask clips the ray test too; a nested canvas with its own sorting goes above its parent canvas.
    back.gameObject().AddComponent<engine::RectMask>();
    Box(&back.rectTransform(), "Outside", {600, 0}, {100, 100});
    EXPECT_EQ(Hits({650, 50}), (Names{"Under"}));
    auto& lifted = Box(low, "Lifted", {700, 700}, {50, 50});
    auto& c = lifted.gameObject().AddComponent<engine::Canvas>();
    c.SetOverrideSorting(true);
    c.SetSortingOrder(1000);
    EXPECT_EQ(Hits({720, 720}), (Names{"Lifted", "Under"}));
}

struct Pressy : engine::Component, engine::IPointerDownHandler, engine::IPointerUpHandler {
    int downs = 0, ups = 0;
    void OnPointerDown(engine::PointerEventData&) override { ++downs; }
    void OnPointerUp(engine::PointerEventData&) override { ++ups; }
};

TEST_F(UiEventTest, InjectedClickReachesTheRightButtonAndBubblesFromItsLabel) {
    auto& a = Box(root_, "A", {0, 0}, {200, 100}).gameObject().AddComponent<engine::Button>();
    auto& b = Box(root_, "B", {300, 0}, {200, 100}).gameObject().AddComponent<engine::Button>();
    auto& label = engine::GameObject::CreateUI("Label", &b.transform());
    label.AddComponent<engine::Text>().SetText("B");  // a raycast target over the button
    auto& feedback = b.gameObject().AddComponent<Pressy>();
    int clicksA = 0, clicksB = 0;
    a.onClick.AddListener([&] { ++clicksA; });
    int idB = b.onClick.AddListener([&] { ++clicksB; });

    engine::Input::InjectClick({400, 50});  // on the label, inside B
    Frames(3);
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(feedback.downs, 1);
    EXPECT_EQ(feedback.ups, 1);

    // Pressed on A, released on B: no click anywhere.
    engine::Input::InjectFingerDown(0, {100, 50});
    engine::Input::InjectFingerUp(0, {400, 50}, 1);
    Frames(3);
    EXPECT_EQ(clicksA + clicksB, 1);

    // Not interactable (itself or through a group): no click.
    b.SetInteractable(false);
    engine::Input::InjectClick({350, 50});
    Frames(3);
    EXPECT_EQ(clicksB, 1);
    b.SetInteractable(true);
    root_->gameObject().AddComponent<engine::CanvasGroup>().SetInteractable(false);
    engine::Input::InjectClick({350, 50});
    Frames(3);
    EXPECT_EQ(clicksB, 1);
    root_->gameObject().GetComponent<engine::CanvasGroup>()->SetInteractable(true);

    // A blocker in front takes the press; removing listeners stops the calls.
    auto* top = MakeCanvas("Blocker", 5);
    auto& blocker = Box(top, "Full", {0, 0}, {1080, 1920});
    engine::Input::InjectClick({350, 50});
    Frames(3);
    EXPECT_EQ(clicksB, 1);
    blocker.gameObject().SetActive(false);
    b.onClick.RemoveListener(idB);
    engine::Input::InjectClick({350, 50});
    Frames(3);
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(feedback.downs, 4);  // the feedback handler hears every press, usable or not
    a.onClick.RemoveAllListeners();
    EXPECT_EQ(a.onClick.listenerCount(), 0);
}

struct Dragger : engine::Component, engine::IBeginDragHandler, engine::IDragHandler, engine::IEndDragHandler {
    std::vector<std::string> log;
    Vec2 moved;
    void OnBeginDrag(engine::PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(engine::PointerEventData& e) override {
        log.push_back("drag");
        moved += e.delta;
    }
    void OnEndDrag(engine::PointerEventData&) override { log.push_back("end"); }
};

TEST_F(UiEventTest, DragBeginsAfterTheThresholdAndTakesThePressFromAButton) {
    auto& panel = Box(root_, "Panel", {0, 0}, {600, 600});
    auto& drag = panel.gameObject().AddComponent<Dragger>();
    auto& button =
        Box(&panel.rectTransform(), "Button", {100, 100}, {100, 100}).gameObject().AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    engine::Input::InjectFingerDown(0, {150, 150});
    engine::Input::InjectFingerMove(0, {154, 150}, 1);  // under the threshold
    Frames(3);
    EXPECT_TRUE(drag.log.empty());
    EXPECT_TRUE(button.isPointerDown());
    engine::Input::InjectFingerMove(0, {200, 150});
    engine::Input::InjectFingerMove(0, {260, 170}, 1);
    engine::Input::InjectFingerUp(0, {260, 170}, 2);
    Frames(4);
    EXPECT_EQ(drag.log, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_FLOAT_EQ(drag.moved.x, 106);  // the 4 pixels moved below the threshold are not part of the drag
    EXPECT_FALSE(button.isPointerDown());
    EXPECT_EQ(clicks, 0);  // a drag is not a click
}

TEST_F(UiEventTest, WorldSpaceCanvasIsHitThroughTheCamera) {
    auto& camGo = engine::GameObject::Create("Cam");
    camGo.transform().SetPosition({0, 0, -10});
    camGo.AddComponent<engine::Camera>().SetOrthographicSize(9.6f);  // 100 pixels a unit
    auto& world = engine::GameObject::CreateUI("Hud");
    world.AddComponent<engine::Canvas>().SetRenderMode(engine::RenderMode::WorldSpace);
    world.rectTransform()->sizeDelta = {2, 1};
    world.transform().SetPosition({1, 1, 0});
    auto& bar = engine::GameObject::CreateUI("Bar", &world.transform());
    bar.rectTransform()->anchorMin = {0, 0};
    bar.rectTransform()->anchorMax = {1, 1};
    bar.rectTransform()->sizeDelta = {0, 0};
    bar.AddComponent<engine::Image>();
    // World (1, 1) is screen (640, 1060); the bar spans 200 x 100 pixels around it.
    EXPECT_EQ(Hits({640, 1060}), (Names{"Bar"}));
    EXPECT_EQ(Hits({745, 1060}), Names{});
}

}  // namespace
