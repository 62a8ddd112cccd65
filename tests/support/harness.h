// The headless harness: run frames, wait for conditions with a stall detector, find objects by path.
//   testsupport::ResetWorld();
//   testsupport::RunFrames(10);
//   ASSERT_TRUE(testsupport::RunUntil([&] { return done; }, 600));
#pragma once

#include <functional>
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

}  // namespace testsupport
