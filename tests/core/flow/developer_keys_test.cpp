// The developer keys the features register: a registered key's handler runs in the frames its key is
// pressed, a key registered again keeps only its last handler, and an engine reset forgets them all.
#include "core/flow/developer_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "tests/support/harness.h"

namespace {

// Runs the registered keys every frame, as the lobby's input does in debug mode.
class KeyRunner : public engine::Component {
protected:
    void Update() override { DeveloperKeys::RunPressed(); }
};

class DeveloperKeysTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject::Create("Runner").AddComponent<KeyRunner>();
    }
    std::vector<std::string> ran;
};

TEST_F(DeveloperKeysTest, AKeyRunsItsLastHandlerOncePerPress) {
    DeveloperKeys::Register(engine::Key::S, [this] { ran.push_back("first S"); });
    DeveloperKeys::Register(engine::Key::F, [this] { ran.push_back("F"); });
    DeveloperKeys::Register(engine::Key::S, [this] { ran.push_back("S"); });
    engine::Input::InjectKeyPress(engine::Key::S);
    testsupport::RunFrames(3);
    EXPECT_EQ(ran, std::vector<std::string>{"S"});
    engine::Input::InjectKeyPress(engine::Key::F);
    engine::Input::InjectKeyPress(engine::Key::S);
    testsupport::RunFrames(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"S", "S", "F"})) << "in the order the keys were registered";
    engine::Input::InjectKeyPress(engine::Key::A);
    testsupport::RunFrames(3);
    EXPECT_EQ(ran.size(), 3u) << "a key nobody registered does nothing";
}

TEST_F(DeveloperKeysTest, AnEngineResetForgetsTheKeys) {
    DeveloperKeys::Register(engine::Key::S, [this] { ran.push_back("S"); });
    testsupport::ResetWorld();
    engine::GameObject::Create("Runner").AddComponent<KeyRunner>();
    engine::Input::InjectKeyPress(engine::Key::S);
    testsupport::RunFrames(3);
    EXPECT_TRUE(ran.empty());
}

}  // namespace
