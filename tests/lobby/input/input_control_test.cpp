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

}  // namespace
