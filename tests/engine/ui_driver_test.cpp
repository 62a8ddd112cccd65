/*
 * Checks the UI test helpers against a small real menu: a scene is built in code, its button is
 * tapped by path, its text is read back and the picture is saved and loaded again.
 */
#include "tests/support/ui_driver.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/rect_transform.h"
#include "engine/render/graphics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

class UiDriverTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        // Graphics goes down before the base fixture does its own teardown.
        engine::Graphics::Shutdown();
        EngineTest::TearDown();
    }
};

TEST_F(UiDriverTest, TapsButtonsByPathReadsTextsAndTakesScreenshots) {
    int clicks = 0;
    // The click listener keeps a reference to clicks, which therefore has to outlive the scene.
    testsupport::BuildScene("Menu", [&] {
        auto& ui = engine::GameObject::CreateUI("UI");
        ui.AddComponent<engine::Canvas>();
        auto& ok = engine::GameObject::CreateUI("Ok", &ui.transform());
        ok.rectTransform()->anchoredPosition = {200, -300};
        ok.rectTransform()->sizeDelta = {300, 120};
        ok.AddComponent<engine::Image>();
        ok.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
        auto& label = engine::GameObject::CreateUI("Label", &ok.transform());
        label.AddComponent<engine::Text>().SetText("<b>OK</b>");
    });
    EXPECT_TRUE(testsupport::Tap("UI/Ok"));
    EXPECT_EQ(clicks, 1);
    // The text sits on the child Label, yet the button's path finds it, with the bold tags
    // stripped.
    EXPECT_EQ(testsupport::TextOf("UI/Ok"), "OK");
    testsupport::TempDir dir;
    std::string path = dir.path() + "/menu.png";
    ASSERT_TRUE(testsupport::SaveScreenshot(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1080);
    // The surface from IMG_Load belongs to the caller.
    SDL_FreeSurface(s);
}

}  // namespace
