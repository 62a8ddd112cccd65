/*
 * Steps a headless engine for tests and looks up what it built. Scenes are registered by name
 * before they load, and a wait that stalls or an unknown scene adds a test failure as well as
 * returning false, so callers may ignore the result.
 */
#include "tests/support/harness.h"

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/time/frame_loop.h"

namespace testsupport {

void ResetWorld() { engine::ResetEngine(); }

void RunFrames(int n, float dt) { engine::StepFrames(n, dt); }

// The condition is checked before each step and once more after the last, so one that already
// holds costs no frame. With maxFrames 2 there are up to three checks around two steps.
bool RunUntil(const std::function<bool()>& pred, int maxFrames, std::string_view what, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        engine::Step(dt);
    }
    if (pred()) return true;
    ADD_FAILURE() << "stalled: '" << what << "' did not hold within " << maxFrames << " frames";
    return false;
}

// For "UI/Header/Coins" the root is "UI" and the rest, "Header/Coins", goes to Find. A root with
// the right name but no such child doesn't end the search, since another root may share the name.
engine::GameObject* FindPath(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto* root : engine::SceneManager::GetRootGameObjects()) {
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        if (auto* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

bool LoadScene(std::string_view name) {
    if (!engine::SceneManager::HasScene(name)) {
        ADD_FAILURE() << "no scene registered as '" << name << "'";
        return false;
    }
    return engine::SceneManager::LoadSceneNow(name);
}

bool BuildScene(const std::string& name, std::function<void()> builder) {
    engine::SceneManager::Register(name, std::move(builder));
    return LoadScene(name);
}

engine::GameObject& MakeScreenCanvas(const char* name) {
    auto& ui = engine::GameObject::CreateUI(name);
    ui.AddComponent<engine::Canvas>();
    ui.AddComponent<engine::CanvasScaler>().SetReferenceResolution({1080, 1920});
    return ui;
}

}  // namespace testsupport
