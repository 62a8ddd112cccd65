/*
 * Drives the scrolling, choosing and typing widgets much as a user would: input is injected,
 * frames are stepped so that the widgets can react, and then their state and callbacks are
 * checked. The recycling list is also driven directly through its own calls, with Rows supplying
 * 100 rows of 100 units and Row serving as the reused cell. Injected input takes effect only as
 * frames run, so a check made before StepFrames would still see the old state. Many expected
 * values come from the geometry, such as 100 rows in a 500 high view leaving 9500 units to scroll.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/time/frame_loop.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::Vec2;

class UiWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        auto& ui = engine::GameObject::CreateUI("UI");
        ui.AddComponent<engine::Canvas>();
        root_ = ui.rectTransform();
        // Gives the canvas its size at once, since the first list test loads its data and reads
        // corners before any frame has run.
        engine::Canvas::ForceUpdateCanvases();
    }
    void TearDown() override { engine::ResetEngine(); }
    // A UI object with its bottom-left corner at `pos` on screen.
    engine::GameObject& Ui(engine::Transform* parent, const char* name, Vec2 pos, Vec2 size) {
        auto& go = engine::GameObject::CreateUI(name, parent);
        auto& rt = *go.rectTransform();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return go;
    }
    engine::RectTransform* root_ = nullptr;
};

// The counter lets a test see that a refresh reached this cell.
struct Row : engine::RecyclingListCell {
    int refreshed = 0;
    void RefreshCellView() override { ++refreshed; }
};

struct Rows : engine::Component, engine::IRecyclingListDelegate {
    // Can be changed while the list is in use; the test calls ReloadData afterwards to make the
    // list follow.
    int count = 100;
    int GetNumberOfCells(engine::RecyclingList&) override { return count; }
    float GetCellViewSize(engine::RecyclingList&, int) override { return 100; }
    engine::RecyclingListCell* GetCellView(engine::RecyclingList& list, int dataIndex, int) override {
        // The lambda makes a new cell for the list to keep under the name "Row". It must return a
        // Row, because the scrolling test casts the active cells to that type.
        auto* cell = list.GetCellView("Row", [](engine::Transform& parent) -> engine::RecyclingListCell* {
            auto& go = engine::GameObject::CreateUI("Row", &parent);
            go.AddComponent<engine::Image>();
            return &go.AddComponent<Row>();
        });
        // A reused cell still bears the name of the row it showed before, so it is renamed each
        // time it is handed out.
        cell->gameObject().SetName("Row " + std::to_string(dataIndex));
        return cell;
    }
};

TEST_F(UiWidgetsTest, RecyclingListReusesCellsWhileScrollingAndJumps) {
    auto& view = Ui(root_, "List", {0, 0}, {400, 500});  // five rows fit
    auto& list = engine::RecyclingList::Build(view);
    list.SetSpacing(0);
    auto& rows = view.AddComponent<Rows>();
    list.SetDelegate(&rows);
    list.ReloadData();
    // Reads the data indices in the order in which the list holds its active cells, which the
    // checks expect to be from the top down.
    auto indices = [&] {
        std::vector<int> out;
        for (auto* c : list.activeCells()) out.push_back(c->dataIndex);
        return out;
    };
    EXPECT_EQ(indices(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(list.scrollSize(), 100 * 100 - 500);
    // The first row's top is the view's top.
    engine::Vec3 c[4];
    list.activeCells()[0]->gameObject().rectTransform()->GetWorldCorners(c);
    // Corner 1 is the top-left one, and the view stands on y 0 with a height of 500.
    EXPECT_FLOAT_EQ(c[1].y, 500);

    std::set<engine::RecyclingListCell*> seen;
    for (int step = 0; step < 40; ++step) {
        // The step of 37 is no divisor of the row height, so most stops cut through rows. At 37,
        // for example, the view shows 37 to 537, which touches six rows, 0 to 5; hence the limit
        // of 6 active cells.
        list.SetScrollPosition(step * 37.0f);
        for (auto* cell : list.activeCells()) seen.insert(cell);
        EXPECT_LE(list.activeCells().size(), 6u);
    }
    EXPECT_LE(list.createdCellCount(), 7);  // reused, not one object per row
    EXPECT_LE(seen.size(), 7u);
    // The last position is 39 * 37 = 1443, where row 14, from 1400 to 1500, is at the top.
    EXPECT_EQ(indices().front(), static_cast<int>(39 * 37.0f / 100));

    list.JumpToDataIndex(50);
    EXPECT_FLOAT_EQ(list.scrollPosition(), 5000);
    EXPECT_EQ(indices().front(), 50);
    bool done = false;
    // Row 10 starts at 1000, so the tween covers 4000 units. Half a second is 30 frames here, and
    // after 10 of them OutQuad stands at 1 - (2/3)^2 = 5/9, which puts the list near 2778.
    list.JumpToDataIndex(10, 0, 0, true, engine::RecyclingList::Tween::OutQuad, 0.5f, [&] { done = true; });
    EXPECT_FLOAT_EQ(list.scrollPosition(), 5000);  // tweened, not instant
    engine::StepFrames(10);
    // A third of the way in time, on the tweens' own OutQuad curve.
    EXPECT_NEAR(list.scrollPosition(), 5000 - 4000 * engine::EaseValue(engine::Ease::OutQuad, 1 / 3.0f), 1);
    // Makes 40 frames in all, past the tween's 30, so both the end position and the callback are
    // due.
    engine::StepFrames(30);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(list.scrollPosition(), 1000);
    EXPECT_EQ(indices().front(), 10);

    // Row 99 starts at 9900, but the scroll range ends at 9500.
    list.JumpToDataIndex(99);  // clamped to the end
    EXPECT_FLOAT_EQ(list.scrollPosition(), list.scrollSize());
    list.RefreshActiveCellViews();
    for (auto* cell : list.activeCells()) EXPECT_GE(static_cast<Row*>(cell)->refreshed, 1);
    // Three rows are shorter than the view. The list was at its far end, so the reload must also
    // bring it back to where rows 0 to 2 show.
    rows.count = 3;
    list.ReloadData();
    EXPECT_EQ(indices(), (std::vector<int>{0, 1, 2}));
}

// Pages fill their lists while their scene or template is being built, before any Awake has run.
TEST_F(UiWidgetsTest, RecyclingListFilledWhileItsSceneIsBuiltScrollsAndStaysWhereItWasDragged) {
    // Declared outside the block because the lists are checked after the build scope has closed.
    engine::RecyclingList* list = nullptr;
    engine::RecyclingList* endList = nullptr;
    {
        // The build lasts until this object goes out of scope at the closing brace, so both
        // ReloadData calls below run while it is still open.
        engine::BuildScope scope;
        auto& page = engine::GameObject::CreateUI("Page");  // its canvas is sized only once the build ends
        page.AddComponent<engine::Canvas>();
        auto* root = page.rectTransform();
        auto& view = Ui(root, "List", {0, 0}, {400, 500});
        list = &engine::RecyclingList::Build(view);
        auto& rows = view.AddComponent<Rows>();
        list->SetDelegate(&rows);
        list->ReloadData();
        auto& endView = Ui(root, "End", {500, 0}, {400, 500});
        endList = &engine::RecyclingList::Build(endView);
        endList->SetDelegate(&endView.AddComponent<Rows>());
        // Asks to start at the far end instead of the top. The canvas has no size yet, so the list
        // has to hold on to the request until the end can be worked out; the checks expect row 99
        // to be last.
        endList->ReloadData(1);
    }
    engine::StepFrames(2);
    EXPECT_FLOAT_EQ(list->scrollSize(), 100 * 100 - 500);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
    EXPECT_FLOAT_EQ(endList->scrollPosition(), endList->scrollSize());
    EXPECT_EQ(endList->activeCells().back()->dataIndex, 99);

    // Dragged up by 300 and let go while moving, it coasts on and settles there.
    engine::Input::InjectDrag({200, 100}, {200, 400}, 6);
    engine::StepFrames(8);
    float released = list->scrollPosition();
    // Six moves of 50 make up the 300, and the first is spent on passing the threshold, which
    // leaves 250. The drag runs at x 200, inside the first list and clear of the second, which
    // starts at 500.
    EXPECT_GE(released, 250 - 1);  // the drag starts at the first move, past the threshold
    engine::StepFrames(300);
    EXPECT_GT(list->scrollPosition(), released + 50);
    // Compared exactly with 0: the coasting has to stop, not just become very slow.
    EXPECT_EQ(list->scrollRect()->velocity().y, 0);
}

TEST_F(UiWidgetsTest, ScrollRectDragsWithInertiaAndReportsNormalizedPosition) {
    auto& view = Ui(root_, "Scroll", {0, 0}, {400, 400});
    view.AddComponent<engine::Image>();
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    auto& content = engine::GameObject::CreateUI("Content", &view.transform());
    auto& crt = *content.rectTransform();
    // Anchored to the view's top edge with the pivot at its own top, the content has y 0 when
    // scrolled to the top, and y grows by the distance scrolled. The range is 1600 - 400 = 1200.
    crt.anchorMin = {0, 1};
    crt.anchorMax = {1, 1};
    crt.pivot = {0.5f, 1};
    crt.sizeDelta = {0, 1600};
    scroll.SetContent(&crt);
    scroll.SetHorizontal(false);
    engine::StepFrames(2);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-4f);  // at the top

    // Drag upwards by 300 over several frames, then let go while moving.
    engine::Input::InjectFingerDown(0, {200, 100});
    // One move of 50 per frame, in frames 1 to 6, gives the scroll rect a steady speed to carry on
    // with after the release in frame 7.
    for (int i = 1; i <= 6; ++i) engine::Input::InjectFingerMove(0, {200, 100 + 50.0f * i}, i);
    engine::Input::InjectFingerUp(0, {200, 400}, 7);
    // Eight steps cover frames 0 to 7, so the release has just been handled and little coasting is
    // included yet.
    engine::StepFrames(8);
    // The drag starts where the finger was when it passed the threshold: 250 of the 300 move the content.
    float afterRelease = crt.anchoredPosition.y;
    EXPECT_GE(afterRelease, 250 - 1);
    EXPECT_GT(scroll.velocity().y, 0);
    engine::StepFrames(30);
    EXPECT_GT(crt.anchoredPosition.y, afterRelease);  // coasted on
    engine::StepFrames(300);
    EXPECT_EQ(scroll.velocity().y, 0);
    EXPECT_LE(crt.anchoredPosition.y, 1200 + 0.5f);  // never past the end once settled

    scroll.SetVerticalNormalizedPosition(0.5f);
    // Half of the 1200 range. The normalized value counts from the bottom, 1 being the top, though
    // at one half both ways give 600.
    EXPECT_NEAR(crt.anchoredPosition.y, 600, 0.01f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-4f);
    // Overscroll past the top springs back.
    crt.anchoredPosition = {0, -200};
    // Here y is -200, outside the range of 0 to 1200, and no finger is down; the spring alone has
    // to bring it back to within 1 unit of the top in 120 frames.
    engine::StepFrames(120);
    EXPECT_NEAR(crt.anchoredPosition.y, 0, 1);
}

TEST_F(UiWidgetsTest, ToggleGroupKeepsOneOn) {
    auto& groupGo = Ui(root_, "Group", {0, 0}, {10, 10});
    auto& group = groupGo.AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        // Toggles are 80 wide and start at 0, 100 and 200, so the clicks at x 140 land on the
        // second one.
        auto& go = Ui(root_, "T", {100.0f * i, 0}, {80, 80});
        go.AddComponent<engine::Image>();
        auto& t = go.AddComponent<engine::Toggle>();
        t.SetGroup(&group);
        // `i` is captured by value because it changes with each turn of the loop, while the
        // listener runs long after it.
        t.onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&t);
    }
    // Sets the starting state without calling the listener; otherwise the log would begin with
    // "0+".
    toggles[0]->SetIsOnWithoutNotify(true);
    engine::Input::InjectClick({140, 40});
    engine::StepFrames(3);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // The old toggle reports going off before the new one reports going on, so a listener never
    // hears of two being on.
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));
    engine::Input::InjectClick({140, 40});  // the last one on stays on
    engine::StepFrames(3);
    EXPECT_TRUE(toggles[1]->isOn());
    // Once switching off is allowed, the same click that changed nothing a moment ago turns the
    // last toggle off.
    group.SetAllowSwitchOff(true);
    engine::Input::InjectClick({140, 40});
    engine::StepFrames(3);
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(UiWidgetsTest, DropdownOpensPicksAndCloses) {
    auto& go = Ui(root_, "Difficulty", {100, 1000}, {300, 60});
    go.AddComponent<engine::Image>();
    auto& caption = engine::GameObject::CreateUI("Caption", &go.transform());
    auto& text = caption.AddComponent<engine::Text>();
    // The caption lies over the dropdown, so it is taken out of the ray test and the press lands
    // on the dropdown's own image.
    text.SetRaycastTarget(false);
    auto& dd = go.AddComponent<engine::Dropdown>();
    dd.SetCaptionText(&text);
    dd.AddOptions({"Easy", "Normal", "Hard"});
    int chosen = -1;
    dd.onValueChanged.AddListener([&](int v) { chosen = v; });
    // Adding options to an empty dropdown shows the first one at once, with no frame stepped. The
    // caption text was set before the options for this to work on.
    EXPECT_EQ(text.text(), "Easy");
    engine::Input::InjectClick({250, 1030});
    engine::StepFrames(3);
    // Stops the test here if the list didn't open, as the next click would then have no option to
    // hit.
    ASSERT_TRUE(dd.isExpanded());
    // Options hang below the caption, one item height each: "Hard" is the third.
    engine::Input::InjectClick({250, 1000 - 60 * 2 - 30});
    engine::StepFrames(3);
    EXPECT_FALSE(dd.isExpanded());
    // The click was at y 850, the middle of the third item, which spans 820 to 880 below the
    // caption's bottom edge at 1000. Counting from 0, that is index 2.
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(text.text(), "Hard");
    // A click outside closes without a change.
    engine::Input::InjectClick({250, 1030});
    engine::StepFrames(3);
    ASSERT_TRUE(dd.isExpanded());
    // The dropdown covers x 100 to 400 and its list hangs below it, so this point is outside both.
    engine::Input::InjectClick({900, 200});
    engine::StepFrames(3);
    EXPECT_FALSE(dd.isExpanded());
    EXPECT_EQ(dd.value(), 2);
}

TEST_F(UiWidgetsTest, InputFieldTakesTextWhenFocusedAndSubmits) {
    auto& go = Ui(root_, "Name", {0, 0}, {400, 80});
    go.AddComponent<engine::Image>();
    auto& label = engine::GameObject::CreateUI("Text", &go.transform());
    auto& text = label.AddComponent<engine::Text>();
    text.SetRaycastTarget(false);
    auto& field = go.AddComponent<engine::InputField>();
    field.SetTextComponent(&text);
    field.SetCharacterLimit(8);
    std::string submitted, ended;
    field.onSubmit.AddListener([&](const std::string& s) { submitted = s; });
    field.onEndEdit.AddListener([&](const std::string& s) { ended = s; });

    engine::Input::InjectText("ignored");  // not focused yet
    engine::StepFrames(2);
    // Text that arrives without focus is dropped, not stored: it doesn't turn up after the click
    // either, as the later checks show.
    EXPECT_EQ(field.text(), "");
    engine::Input::InjectClick({100, 40});
    engine::StepFrames(3);
    EXPECT_TRUE(field.isFocused());
    engine::Input::InjectText("Hero");
    engine::Input::InjectText("\u00e9\u4f60");  // two characters, five bytes
    engine::StepFrames(1);
    EXPECT_EQ(field.text(), "Hero\u00e9\u4f60");
    engine::Input::InjectKeyPress(engine::Key::Backspace);
    engine::StepFrames(2);
    // Backspace removes the whole last character, three bytes in UTF-8. Taking off a single byte
    // would leave a broken sequence.
    EXPECT_EQ(field.text(), "Hero\u00e9");
    engine::Input::InjectText("123456");  // the limit is 8 characters
    engine::StepFrames(1);
    // Five characters are already there, so three of the six digits fit and the rest are cut off.
    // In bytes the text is 9 long, so a limit counted in bytes would have stopped one digit
    // earlier.
    EXPECT_EQ(field.text(), "Hero\u00e9123");
    engine::Input::InjectKeyPress(engine::Key::Enter);
    engine::StepFrames(2);
    EXPECT_EQ(submitted, "Hero\u00e9123");
    // Enter fires both callbacks with the same text and also takes the focus away.
    EXPECT_EQ(ended, submitted);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(text.text(), "Hero\u00e9123");
}

}  // namespace
