// Driving the UI from tests, as a player would: taps at an object's place on screen (through the same
// input path as the window and the autoplay bot), the text an object shows, and screenshots.
//   ASSERT_TRUE(testsupport::Tap("UI/Popup/BtnOk"));
//   EXPECT_EQ(testsupport::TextOf("UI/Header/Coins"), "120");
//   testsupport::SaveScreenshot(testsupport::TempPath("shot.png"));
#pragma once

#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform_utility.h"

namespace testsupport {

/// The centre of a UI object's rect in logical screen pixels (engine::RectTransformUtility::ScreenCenterOf).
inline engine::Vec2 ScreenCenterOf(const engine::GameObject& go) {
    return engine::RectTransformUtility::ScreenCenterOf(go);
}
/// Taps the centre of the object at `path` and runs the frames that deliver the tap; a test failure and
/// false when there is no such object.
bool Tap(std::string_view path, int framesAfter = 2);
/// Taps a screen point and runs the frames that deliver it.
void TapAt(engine::Vec2 screenPoint, int framesAfter = 2);
/// The text a player reads on the object at `path` (its own Text or the first one below it); empty if none.
std::string TextOf(std::string_view path);
/// Draws the current frame (with the software renderer when nothing draws yet) and writes it as a PNG.
bool SaveScreenshot(const std::string& path);

}  // namespace testsupport
