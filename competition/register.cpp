#include "competition/register.h"

#include "competition/leaderboard/leaderboard_system.h"
#include "engine/core/scene.h"
#include "ui/shell/shell_texts.h"
#include "ui/shell/ui_main.h"
#include "ui/shell/ui_mode.h"

namespace competition {

void RegisterTemplates() {
    // The leaderboard page comes with the leaderboard feature; until then an empty home page with its title.
    engine::Templates::Register(UIMain::ModeSubPageAddress(UIMain::kHomeMode, LeaderboardSystem::kPageName),
                                [](engine::GameObject& root) { BuildEmptySubPage(root, ShellTexts::HOME_LEADERBOARD); },
                                /*ui=*/true);
}

}  // namespace competition
