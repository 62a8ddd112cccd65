/*
 * Keeps registered templates and scene builders in one shared registry and turns them into live
 * objects in the World. Instantiate and LoadSceneNow run builders inside a BuildScope and log what
 * they throw instead of passing it on. LoadScene just records a name, which pendingLoad exposes;
 * LoadSceneNow clears that request, destroys the old roots, runs the builder and then tells the
 * listeners.
 */
#include "engine/core/scene.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/time/frame_loop.h"

namespace engine {

namespace {
struct Registry {
    std::map<std::string, Template, std::less<>> templates;
    std::map<std::string, SceneBuilder, std::less<>> scenes;
    std::string active;
    std::optional<std::string> pending;
    std::map<int, std::function<void(const std::string&)>> loadedListeners;
    int nextListener = 1;
};
Registry& R() {
    static Registry r;
    static const bool hooked = [] {
        // Registered templates, scenes and listeners are wiring and stay; a scene load asked for by a run
        // that ended before it happened does not happen in the next.
        FrameLoop::AddResetHook([] {
            R().pending.reset();
            R().active.clear();
        });
        return true;
    }();
    (void)hooked;
    return r;
}
}  // namespace

void Templates::Register(std::string address, TemplateBuilder build, bool ui) {
    Template t{address, std::move(build), ui};
    R().templates[std::move(address)] = std::move(t);
}

// The pointer leads into the map: registering other addresses leaves it valid, registering this
// one again overwrites what it points at, and Unregister ends its life.
const Template* Templates::Find(std::string_view address) {
    auto it = R().templates.find(address);
    return it == R().templates.end() ? nullptr : &it->second;
}

std::vector<std::string> Templates::Addresses() {
    std::vector<std::string> out;
    for (auto& [k, v] : R().templates) out.push_back(k);
    return out;
}

void Templates::Unregister(std::string_view address) {
    auto it = R().templates.find(address);
    if (it != R().templates.end()) R().templates.erase(it);
}

BuildScope::BuildScope() { World::Get().BeginBuild(); }
BuildScope::~BuildScope() { World::Get().EndBuild(); }

GameObject& Instantiate(const Template& templ, Transform* parent) {
    BuildScope scope;
    GameObject& root = World::Get().NewObject(templ.address, templ.ui, parent);
    // A null builder is allowed and yields a bare root. If a builder throws, the root is still
    // returned with whatever was added up to then.
    if (templ.build) {
        try {
            templ.build(root);
        } catch (const std::exception& ex) {
            Log::Error("template '{}' failed to build: {}", templ.address, ex.what());
        } catch (...) {
            Log::Error("template '{}' failed to build: unknown exception", templ.address);
        }
    }
    return root;
}

GameObject& Instantiate(const Template& templ, Transform* parent, Vec3 position, float rotation) {
    // Nested around the scope of the inner Instantiate, so Awake and OnEnable wait until position
    // and rotation are set.
    BuildScope scope;
    GameObject& root = Instantiate(templ, parent);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    return root;
}

GameObject* Instantiate(std::string_view address, Transform* parent) {
    const Template* t = Templates::Find(address);
    if (!t) {
        Log::Error("no template registered at '{}'", address);
        return nullptr;
    }
    return &Instantiate(*t, parent);
}

void SceneManager::Register(std::string name, SceneBuilder build) { R().scenes[std::move(name)] = std::move(build); }

bool SceneManager::HasScene(std::string_view name) { return R().scenes.find(name) != R().scenes.end(); }

void SceneManager::LoadScene(std::string_view name) { R().pending = std::string(name); }

std::optional<std::string> SceneManager::pendingLoad() { return R().pending; }

bool SceneManager::LoadSceneNow(std::string_view name) {
    auto it = R().scenes.find(name);
    // Cleared before the builder and listeners run, so a LoadScene call made by them survives as
    // the next request. An unknown name uses up the request too, but leaves the current scene
    // standing.
    R().pending.reset();
    if (it == R().scenes.end()) {
        Log::Error("no scene registered as '{}'", name);
        return false;
    }
    for (auto* root : World::Get().Roots())
        if (root->IsAlive() && !root->dontDestroyOnLoad()) Object::DestroyImmediate(root);
    // Set before the builder runs, so code in it already sees the new name.
    R().active = std::string(name);
    {
        // Closes before the listeners are called, so the new objects have had Awake and OnEnable
        // by then, unless a caller holds an outer scope.
        BuildScope scope;
        try {
            it->second();
        } catch (const std::exception& ex) {
            Log::Error("scene '{}' failed to build: {}", name, ex.what());
        } catch (...) {
            Log::Error("scene '{}' failed to build: unknown exception", name);
        }
    }
    // Iterates a copy, because a listener may add or remove listeners. One removed during the
    // round is still called; one added waits for the next load.
    auto listeners = R().loadedListeners;
    for (auto& [id, l] : listeners) {
        try {
            l(R().active);
        } catch (const std::exception& ex) {
            Log::Error("scene-loaded listener of '{}' threw: {}", name, ex.what());
        } catch (...) {
            Log::Error("scene-loaded listener of '{}' threw an unknown exception", name);
        }
    }
    return true;
}

const std::string& SceneManager::activeSceneName() { return R().active; }

std::vector<GameObject*> SceneManager::GetRootGameObjects() { return World::Get().Roots(); }

int SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    int id = R().nextListener++;
    R().loadedListeners[id] = std::move(listener);
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) { R().loadedListeners.erase(id); }

void DontDestroyOnLoad(GameObject& go) {
    // LoadSceneNow checks the flag on roots, so a nested object has to mark its topmost ancestor,
    // which keeps the whole tree.
    Transform* root = go.transform().root();
    root->gameObject().dontDestroyOnLoad_ = true;
}

namespace {
GameObject* FindIn(Transform& t, std::string_view name) {
    // An inactive object ends the search of its branch, since nothing below it can be active in
    // the hierarchy.
    if (!t.gameObject().activeInHierarchy()) return nullptr;
    if (t.gameObject().name() == name) return &t.gameObject();
    for (auto* c : t.children())
        if (auto* f = FindIn(*c, name)) return f;
    return nullptr;
}
}  // namespace

GameObject* FindObjectByName(std::string_view name) {
    for (auto* root : World::Get().Roots())
        if (auto* f = FindIn(root->transform(), name)) return f;
    return nullptr;
}

}  // namespace engine
