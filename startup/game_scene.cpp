#include "startup/game_scene.h"

#include <memory>
#include <string_view>

#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "engine/core/scene.h"
#include "startup/game_flow.h"
#include "startup/init_manager.h"
#include "startup/register.h"
#include "ui/shell/ui_main.h"
#include "ui/tutorial/tut_system.h"

namespace game {

void BuildGameScene() {
    // The bus comes first so that every other component of the scene finds it when it wakes up.
    engine::GameObject& kept = engine::GameObject::Create(Game::kKeptRootName);
    kept.AddComponent<EventManager>();
    Game& game = kept.AddComponent<Game>();
    game.isDebugMode = false;
    game.isLog = true;

    engine::GameObject::Create("InitManager").AddComponent<InitManager>();

    engine::GameObject& ui = engine::GameObject::CreateUI(kUIRootName);
    for (const char* group : {UIMain::kGroupActive, UIMain::kGroupInactive, UIMain::kGroupOverlay, UIMain::kGroupMode,
                              UIMain::kGroupModeInactive}) {
        engine::GameObject& g = engine::GameObject::CreateUI(group, &ui.transform());
        // Parked pages sit in the hidden groups: not drawn, no input.
        std::string_view name = group;
        if (name == UIMain::kGroupInactive || name == UIMain::kGroupModeInactive) g.SetActive(false);
    }
    ui.AddComponent<UIMain>();

    engine::GameObject::Create("TutSystem").AddComponent<TutSystem>();
}

void RegisterGameScene() {
    engine::SceneManager::Register(kGameSceneName, [] { BuildGameScene(); });
    RegisterSubsystemTemplates();
    Game::SetFlow(std::make_unique<StartupGameFlow>());
}

}  // namespace game
