// --debug is honoured only by a build with the debug tools; a player's build refuses it with a reason.
#include "app/debug_switch.h"

#include <gtest/gtest.h>

namespace {

TEST(DebugSwitch, RefusedOnlyWhenAskedOfABuildWithoutTheTools) {
    struct Case {
        bool requested, builtIn, refused;
    };
    for (Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, true, false}, Case{true, false, true}}) {
        std::string refusal = game::DebugSwitchRefusal(c.requested, c.builtIn);
        EXPECT_EQ(!refusal.empty(), c.refused) << c.requested << c.builtIn;
        if (c.refused) EXPECT_NE(refusal.find("GAME_DEBUG_TOOLS"), std::string::npos) << refusal;
    }
}

}  // namespace
