#include "startup/game_scene.h"

#include <memory>

#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "engine/core/scene.h"
#include "startup/game_flow.h"
#include "startup/init_manager.h"
#include "startup/register.h"
#include "ui/shell/ui_root.h"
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

    // The UI root: canvas, the page manager's groups and the layers in their drawing order (ui_root.h).
    BuildUIRoot(engine::GameObject::CreateUI(kUIRootName));

    engine::GameObject::Create("TutSystem").AddComponent<TutSystem>();
}

void RegisterGameScene() {
    engine::SceneManager::Register(kGameSceneName, [] { BuildGameScene(); });
    RegisterSubsystemTemplates();
    Game::SetFlow(std::make_unique<StartupGameFlow>());
}

}  // namespace game
