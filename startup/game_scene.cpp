#include "startup/game_scene.h"

#include <memory>

#include "battle/camera/camera_control.h"
#include "battle/camera/utility_color.h"
#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "core/save/game_saver.h"
#include "engine/core/scene.h"
#include "engine/time/reset_on_engine_reset.h"
#include "meta/register.h"
#include "startup/game_flow.h"
#include "startup/init_manager.h"
#include "startup/register.h"
#include "tutorial/tut_system.h"
#include "ui/register.h"
#include "ui/shell/ui_root.h"

namespace game {

namespace {
bool& DebugMode() {
    static engine::ResetOnEngineReset<bool> debugMode;
    return *debugMode;
}
}  // namespace

void SetDebugMode(bool on) { DebugMode() = on; }

void BuildGameScene() {
    // The bus comes first so that every other component of the scene finds it when it wakes up.
    engine::GameObject& kept = engine::GameObject::Create(Game::kKeptRootName);
    kept.AddComponent<EventManager>();
    Game& game = kept.AddComponent<Game>();
    game.isDebugMode = DebugMode();
    game.isLog = true;

    engine::GameObject::Create("InitManager").AddComponent<InitManager>();

    // The battle camera at its fight framing, and the side colours of the pawns.
    CameraControl& camera = CameraControl::BuildRig();
    if (engine::Transform* rig = camera.cameraContainer.get()) rig->gameObject().AddComponent<UtilityColor>();

    // The UI root: canvas, the page manager's groups and the layers in their drawing order (ui_root.h).
    UIMain& ui = BuildUIRoot(engine::GameObject::CreateUI(kUIRootName));
    meta::AttachSceneLayers(ui);

    // Every save request of the game goes through it; its action handler stays unsubscribed.
    engine::GameObject::Create("GameSaver").AddComponent<GameSaver>();

    engine::GameObject::Create("TutSystem").AddComponent<TutSystem>();
}

void RegisterGameScene() {
    engine::SceneManager::Register(kGameSceneName, [] { BuildGameScene(); });
    RegisterSubsystemTemplates();
    Game::SetFlow(std::make_unique<StartupGameFlow>());
}

}  // namespace game
