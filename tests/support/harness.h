// The headless harness: a clean engine per test, scenes built by name, frames stepped with a fixed dt,
// waits for conditions with a stall detector, objects found by path. See also temp_dir.h (folders for
// saves and settings) and log_recorder.h (assertions on the log).
//   class MyTest : public testsupport::EngineTest {};
//   TEST_F(MyTest, Works) {
//       testsupport::BuildScene("Arena", [] { engine::GameObject::Create("Player"); });
//       testsupport::RunFrames(10);
//       ASSERT_TRUE(testsupport::RunUntil([&] { return done; }, 600, "player reached the door"));
//       EXPECT_NE(testsupport::FindPath("Player"), nullptr);
//   }
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"

namespace testsupport {

inline constexpr float kFrameDt = 1.0f / 60;

/// Ends all tasks and destroys every object: a clean engine for the next case.
void ResetWorld();
/// Steps `n` frames of `dt`.
void RunFrames(int n, float dt = kFrameDt);
/// Steps until `pred` holds; after `maxFrames` frames adds a test failure naming `what` and returns false.
bool RunUntil(const std::function<bool()>& pred, int maxFrames = 600, std::string_view what = "condition",
              float dt = kFrameDt);
/// Finds an object by a "Root/Child/Leaf" path starting at a root object's name; nullptr if absent.
engine::GameObject* FindPath(std::string_view path);
/// Loads a registered scene right now (its Awake calls have run on return); a test failure when unknown.
bool LoadScene(std::string_view name);
/// Registers `builder` as the scene `name` and loads it right now.
bool BuildScene(const std::string& name, std::function<void()> builder);
/// A UI root with a canvas scaled like the game's 1080 x 1920 screen, for pages and widgets under test.
engine::GameObject& MakeScreenCanvas(const char* name = "UI");

/// A fixture that resets the engine before and after each case.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorld(); }
    void TearDown() override { ResetWorld(); }
};

}  // namespace testsupport
