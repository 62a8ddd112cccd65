#include "lobby/register.h"

#include "engine/core/scene.h"
#include "lobby/cards/card_system.h"
#include "lobby/home/lobby_system.h"
#include "lobby/talents/talent_system.h"
#include "ui/shell/shell_texts.h"
#include "ui/shell/ui_main.h"
#include "ui/shell/ui_mode.h"

namespace lobby {

void RegisterTemplates() {
    // The lobby (card grid, race bonds, chapters), the talent page and the card page come with their
    // features. Until then each is an empty home page showing its title, so the home carousel, the footer
    // tabs and the start-up have the pages they expect.
    auto empty = [](const char* page, const char* title) {
        engine::Templates::Register(UIMain::ModeSubPageAddress(UIMain::kHomeMode, page),
                                    [title](engine::GameObject& root) { BuildEmptySubPage(root, title); },
                                    /*ui=*/true);
    };
    empty(TalentSystem::kPageName, ShellTexts::HOME_TALENT);
    empty(LobbySystem::kPageName, ShellTexts::HOME_LOBBY);
    empty(CardSystem::kPageName, ShellTexts::HOME_CARD);
}

}  // namespace lobby
