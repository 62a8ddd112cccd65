// The lobby's input controller: it turns the fingers on for the whole game and keeps its developer keys
// (the screenshot, the next tournament round) for debug mode.
#include "lobby/input/input_control.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "competition/match/match_system.h"
#include "core/flow/game.h"
#include "engine/input/finger.h"
#include "engine/input/input.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

class InputControlTest : public testsupport::EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InputControlTest, TheScreenshotKeyAndTheRoundKeyWorkOnlyInDebugMode) {
    const bool debug = GetParam();
    testsupport::TempDir dir;
    engine::Paths::SetPersistentDataPath(dir.dataDir());
    engine::Graphics::InitSoftware();
    MatchSystem::RegisterDeveloperKey();  // the tournament's S, as the competition registers it
    engine::GameObject::Create("GM").AddComponent<Game>().isDebugMode = debug;
    auto& input = engine::GameObject::Create("InputControl").AddComponent<InputControl>();
    input.Init();
    EXPECT_TRUE(engine::Fingers::enabled());  // the battle's drag input listens to the same fingers
    EXPECT_EQ(input.inputAction->Debug().enabled(), debug);
    EXPECT_TRUE(input.inputAction->UI().enabled());

    testsupport::LogRecorder log;
    engine::Input::InjectKeyPress(engine::Key::F12);
    engine::Input::InjectKeyPress(engine::Key::S, 2);
    testsupport::RunFrames(6);
    const std::string shot = dir.dataDir() + "/" + InputControl::kScreenshotFileName;
    EXPECT_EQ(std::filesystem::exists(shot), debug);
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "no tournament"), debug);  // no tournament to advance
}

INSTANTIATE_TEST_SUITE_P(DebugMode, InputControlTest, ::testing::Bool());

class InputControlWorldTest : public testsupport::EngineTest {};

// The screen's centre is the point the camera looks at, its top edge the height of the view above it; the
// point lies on the field's plane whatever the camera's depth.
TEST_F(InputControlWorldTest, AScreenPositionGivesTheWorldPointOnTheFieldsPlane) {
    testsupport::LogRecorder log;
    engine::Vec3 bare = InputControl::GetWorldPosition({12, 34});
    EXPECT_EQ(bare, (engine::Vec3{12, 34, 0})) << "no camera";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no main camera"));

    engine::GameObject& go = engine::GameObject::Create("Main Camera");
    go.SetTag("MainCamera");
    auto& camera = go.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(9.6f);
    go.transform().SetPosition({2, -1, -10});
    struct Case {
        engine::Vec2 screen;
        engine::Vec3 world;
    } cases[] = {
        {{540, 960}, {2, -1, 0}},
        {{540, 1920}, {2, 8.6f, 0}},
        {{0, 0}, {2 - 5.4f, -10.6f, 0}},
    };
    for (const Case& c : cases) {
        engine::Vec3 at = InputControl::GetWorldPosition(c.screen);
        EXPECT_NEAR(at.x, c.world.x, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(at.y, c.world.y, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_EQ(at.z, 0) << c.screen.x << "," << c.screen.y;
    }
}

}  // namespace
