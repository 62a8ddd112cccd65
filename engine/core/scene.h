// Templates (object trees built by code, registered under an address) and scenes (registered builders
// of root objects).
//   engine::Templates::Register("Coin", [](engine::GameObject& root) { root.AddComponent<Coin>(); });
//   engine::GameObject& coin = engine::Instantiate(*engine::Templates::Find("Coin"), &parent);
//   engine::SceneManager::Register("Game", [] { BuildGameScene(); });
//   engine::SceneManager::LoadScene("Game");   // replaces the scene at the end of the frame
// While a template or scene is being built, Awake and OnEnable wait until the whole tree exists and its
// fields are wired, then run in the order the components were added.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

using TemplateBuilder = std::function<void(GameObject& root)>;

/// A registered object template: `build` fills the given root object.
struct Template {
    std::string address;
    TemplateBuilder build;
    bool ui = false;  // the root gets a RectTransform
};

class Templates {
public:
    /// Registers (or replaces) the builder under `address`.
    static void Register(std::string address, TemplateBuilder build, bool ui = false);
    /// The template at `address`, or nullptr.
    static const Template* Find(std::string_view address);
    static bool Has(std::string_view address) { return Find(address) != nullptr; }
    static std::vector<std::string> Addresses();
    static void Unregister(std::string_view address);
};

/// Builds a fresh tree from a template under `parent` (local placement zeroed).
GameObject& Instantiate(const Template& templ, Transform* parent = nullptr);
/// Builds a fresh tree at a world position and rotation.
GameObject& Instantiate(const Template& templ, Transform* parent, Vec3 position, float rotation = 0);
/// By address; nullptr (and a logged error) when no template is registered there.
GameObject* Instantiate(std::string_view address, Transform* parent = nullptr);

/// Defers Awake/OnEnable of components added while it lives until the outermost scope closes.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

using SceneBuilder = std::function<void()>;

class SceneManager {
public:
    static void Register(std::string name, SceneBuilder build);
    static bool HasScene(std::string_view name);
    /// Replaces the current scene at the end of the frame: every root object not kept across loads is
    /// destroyed, then the scene's builder runs.
    static void LoadScene(std::string_view name);
    /// The same, right now (start-up and tests).
    static bool LoadSceneNow(std::string_view name);
    static const std::string& activeSceneName();
    /// Root objects of the running world in creation order (kept-across-load objects included).
    static std::vector<GameObject*> GetRootGameObjects();
    /// Called after each scene load with the scene's name.
    static int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
    static void RemoveSceneLoadedListener(int id);
    /// A load requested and not yet done.
    static std::optional<std::string> pendingLoad();
};

/// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject& go);
/// Finds an active root-or-nested object by name (depth-first over the roots); nullptr if none.
GameObject* FindObjectByName(std::string_view name);

}  // namespace engine
