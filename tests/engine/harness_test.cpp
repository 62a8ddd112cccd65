// The headless harness itself: the stall detector, scenes by name, temporary folders.
#include "tests/support/harness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/platform/paths.h"
#include "engine/time/time.h"
#include "tests/support/temp_dir.h"

namespace {

class HarnessTest : public testsupport::EngineTest {};

TEST_F(HarnessTest, RunUntilStepsUntilThePredicateHolds) {
    // The fixture starts each test at frame 0, so this predicate first holds after seven steps,
    // inside the limit of 10.
    EXPECT_TRUE(testsupport::RunUntil([] { return engine::Time::frameCount() == 7; }, 10, "seven frames"));
    EXPECT_EQ(engine::Time::frameCount(), 7);
    EXPECT_TRUE(testsupport::RunUntil([] { return true; }, 0));  // already true: no frame needed
}

TEST_F(HarnessTest, RunUntilReportsAStallByName) {
    // The macro passes only if its statement raises exactly one non-fatal failure containing this
    // text; the count below shows that all 5 frames were spent first.
    EXPECT_NONFATAL_FAILURE(testsupport::RunUntil([] { return false; }, 5, "door opened"),
                            "stalled: 'door opened' did not hold within 5 frames");
    EXPECT_EQ(engine::Time::frameCount(), 5);
}

TEST_F(HarnessTest, ScenesByName) {
    ASSERT_TRUE(testsupport::BuildScene("Arena", [] {
        auto& root = engine::GameObject::Create("Arena");
        engine::GameObject::Create("Door", &root.transform());
    }));
    EXPECT_NE(testsupport::FindPath("Arena/Door"), nullptr);
    EXPECT_NONFATAL_FAILURE(testsupport::LoadScene("Nowhere"), "no scene registered as 'Nowhere'");
}

// The inner block ends the folder's lifetime before the last check, so the path is copied out
// beforehand: the object that held it is gone by then.
TEST(TempDirTest, PointsTheFoldersIntoItAndIsRemoved) {
    std::string path;
    {
        testsupport::TempDir dir;
        path = dir.path();
        EXPECT_TRUE(std::filesystem::is_directory(path));
        EXPECT_EQ(engine::Paths::persistentDataPath(), dir.dataDir());
        EXPECT_EQ(engine::Paths::configPath(), dir.configDir());
        // Nothing here creates "deep" or "inside", so the helper has to make the missing parent
        // folders itself.
        std::string file = dir.WriteFile("deep/inside/file.txt", "x");
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
