/*
 * Parses the embedded JSON into an engine asset and resolves its maps and actions by name once, in
 * the constructor, so that later access goes by index. For each map, FindMap fills two parallel
 * lists, action i and handler i, which the callback operations walk together and the header's map
 * views index into. The lists hold raw pointers into the asset, so they are of use only while it
 * lives. Control schemes are resolved later, on first request, and their positions are cached.
 */
#include "battle_ui/input/game_input_actions.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

// Bindings for the devices the game has (mouse, keyboard, touch screen); the gamepad, joystick and XR
// bindings stay in the description for the schemes that name them and are skipped by the engine.
const char* const GameInputActions::kDescription = R"json({
  "name": "GameInputActions",
  "maps": [
    {
      "name": "UI",
      "actions": [
        {"name": "Navigate", "type": "PassThrough"},
        {"name": "Submit", "type": "Button"},
        {"name": "Cancel", "type": "Button"},
        {"name": "Point", "type": "PassThrough"},
        {"name": "Click", "type": "PassThrough"},
        {"name": "ScrollWheel", "type": "PassThrough"},
        {"name": "MiddleClick", "type": "PassThrough"},
        {"name": "RightClick", "type": "PassThrough"},
        {"name": "TrackedDevicePosition", "type": "PassThrough"},
        {"name": "TrackedDeviceOrientation", "type": "PassThrough"}
      ],
      "bindings": [
        {"name": "WASD", "path": "2DVector", "isComposite": true, "action": "Navigate"},
        {"name": "up", "path": "<Keyboard>/w", "isPartOfComposite": true, "groups": "KeyboardMouse"},
        {"name": "down", "path": "<Keyboard>/s", "isPartOfComposite": true, "groups": "KeyboardMouse"},
        {"name": "left", "path": "<Keyboard>/a", "isPartOfComposite": true, "groups": "KeyboardMouse"},
        {"name": "right", "path": "<Keyboard>/d", "isPartOfComposite": true, "groups": "KeyboardMouse"},
        {"name": "Arrows", "path": "2DVector", "isComposite": true, "action": "Navigate"},
        {"name": "up", "path": "<Keyboard>/upArrow", "isPartOfComposite": true, "groups": "KeyboardMouse"},
        {"name": "down", "path": "<Keyboard>/downArrow", "isPartOfComposite": true, "groups": "KeyboardMouse"},
        {"name": "left", "path": "<Keyboard>/leftArrow", "isPartOfComposite": true, "groups": "KeyboardMouse"},
        {"name": "right", "path": "<Keyboard>/rightArrow", "isPartOfComposite": true, "groups": "KeyboardMouse"},
        {"path": "<Gamepad>/leftStick", "action": "Navigate", "groups": "Gamepad"},
        {"path": "<Joystick>/stick", "action": "Navigate", "groups": "Joystick"},
        {"path": "<Keyboard>/enter", "action": "Submit", "groups": "KeyboardMouse"},
        {"path": "<Gamepad>/buttonSouth", "action": "Submit", "groups": "Gamepad"},
        {"path": "<Keyboard>/escape", "action": "Cancel", "groups": "KeyboardMouse"},
        {"path": "<Gamepad>/buttonEast", "action": "Cancel", "groups": "Gamepad"},
        {"path": "<Mouse>/position", "action": "Point", "groups": "KeyboardMouse"},
        {"path": "<Touchscreen>/primaryTouch/position", "action": "Point", "groups": "Touch"},
        {"path": "<Mouse>/leftButton", "action": "Click", "groups": "KeyboardMouse"},
        {"path": "<Touchscreen>/primaryTouch/tap", "action": "Click", "groups": "Touch"},
        {"path": "<Mouse>/scroll", "action": "ScrollWheel", "groups": "KeyboardMouse"},
        {"path": "<Mouse>/middleButton", "action": "MiddleClick", "groups": "KeyboardMouse"},
        {"path": "<Mouse>/rightButton", "action": "RightClick", "groups": "KeyboardMouse"},
        {"path": "<XRController>/devicePosition", "action": "TrackedDevicePosition", "groups": "XR"},
        {"path": "<XRController>/deviceRotation", "action": "TrackedDeviceOrientation", "groups": "XR"}
      ]
    },
    {
      "name": "Touch",
      "actions": [{"name": "TouchInput", "type": "PassThrough"}],
      "bindings": [
        {"path": "<Touchscreen>/primaryTouch/position", "action": "TouchInput", "groups": "Touch"},
        {"path": "<Mouse>/position", "action": "TouchInput", "groups": "KeyboardMouse"}
      ]
    },
    {
      "name": "Debug",
      "actions": [{"name": "Screenshot", "type": "Button"}],
      "bindings": [{"path": "<Keyboard>/f12", "action": "Screenshot", "groups": "KeyboardMouse"}]
    }
  ],
  "controlSchemes": [
    {"name": "KeyboardMouse", "bindingGroup": "KeyboardMouse"},
    {"name": "Gamepad", "bindingGroup": "Gamepad"},
    {"name": "Touch", "bindingGroup": "Touch"},
    {"name": "Joystick", "bindingGroup": "Joystick"},
    {"name": "XR", "bindingGroup": "XR"}
  ]
})json";

// ---------------------------------------------------------------- map callbacks

template <class I>
void GameInputActions::MapCallbacks<I>::AddCallbacks(I* instance) {
    // The check against the list keeps a second call with the same instance from hooking its
    // handlers again.
    if (!instance || std::find(instances.begin(), instances.end(), instance) != instances.end()) return;
    instances.push_back(instance);
    // One handler serves all three phases of its action, so an implementation that cares about the
    // phase has to read it from the context it receives.
    for (size_t i = 0; i < actions.size(); ++i) {
        actions[i]->started.AddListener(instance, handlers[i]);
        actions[i]->performed.AddListener(instance, handlers[i]);
        actions[i]->canceled.AddListener(instance, handlers[i]);
    }
}

// Leaves the instance in the list, and AddCallbacks returns early for a listed one. To hook it
// again, call SetCallbacks, or RemoveCallbacks followed by AddCallbacks.
template <class I>
void GameInputActions::MapCallbacks<I>::UnregisterCallbacks(I* instance) {
    if (!instance) return;
    for (size_t i = 0; i < actions.size(); ++i) {
        actions[i]->started.RemoveListener(instance, handlers[i]);
        actions[i]->performed.RemoveListener(instance, handlers[i]);
        actions[i]->canceled.RemoveListener(instance, handlers[i]);
    }
}

template <class I>
void GameInputActions::MapCallbacks<I>::RemoveCallbacks(I* instance) {
    // Null is never listed, because AddCallbacks refuses it, so a null argument ends here as not
    // found.
    auto it = std::find(instances.begin(), instances.end(), instance);
    if (it == instances.end()) return;
    instances.erase(it);
    UnregisterCallbacks(instance);
}

template <class I>
void GameInputActions::MapCallbacks<I>::SetCallbacks(I* instance) {
    // UnregisterCallbacks does not change the list, which makes it fit for this loop;
    // RemoveCallbacks would erase from the vector being iterated.
    for (I* old : instances) UnregisterCallbacks(old);
    // Emptied before the add, or AddCallbacks would take an instance that was listed before for a
    // duplicate and leave it unhooked. With null, the map ends up with no listeners from this
    // list.
    instances.clear();
    AddCallbacks(instance);
}

// The member templates are defined in this source file while the header only declares them, so
// other sources link against these instantiations. A map with a new interface needs its own line
// here.
template struct GameInputActions::MapCallbacks<GameInputActions::IUIActions>;
template struct GameInputActions::MapCallbacks<GameInputActions::ITouchActions>;
template struct GameInputActions::MapCallbacks<GameInputActions::IDebugActions>;

// ---------------------------------------------------------------- the asset

template <class I>
void GameInputActions::FindMap(MapCallbacks<I>& callbacks, const char* mapName,
                               std::initializer_list<const char*> actionNames,
                               std::initializer_list<typename MapCallbacks<I>::Handler> handlers) {
    // Both lists must have the same length and order: the callback loops run to the number of
    // actions and use the same index for the handlers.
    callbacks.map = asset_->FindActionMap(mapName);
    if (!callbacks.map) throw std::runtime_error(fmt::format("the input actions have no map '{}'", mapName));
    for (const char* name : actionNames) {
        engine::InputAction* action = callbacks.map->FindAction(name);
        if (!action) throw std::runtime_error(fmt::format("the input map '{}' has no action '{}'", mapName, name));
        // The position in the list becomes the index used by the view's accessors. "Point" is the
        // fourth UI name, so it is stored at 3, where Point() reads it with At(3).
        callbacks.actions.push_back(action);
    }
    callbacks.handlers.assign(handlers.begin(), handlers.end());
}

// Any missing piece throws, so a constructed object has all its maps and actions resolved and the
// accessors need no null checks.
GameInputActions::GameInputActions() {
    asset_ = engine::InputActionAsset::FromJson(kDescription);
    if (!asset_) throw std::runtime_error("the input-action description could not be read");
    // Names, handlers and the At(n) calls in the header share one order. Inserting an action in
    // the middle means shifting all three; "Click" stands at 4 in both lists and in At(4).
    FindMap<IUIActions>(
        m_UI, "UI",
        {"Navigate", "Submit", "Cancel", "Point", "Click", "ScrollWheel", "MiddleClick", "RightClick",
         "TrackedDevicePosition", "TrackedDeviceOrientation"},
        {&IUIActions::OnNavigate, &IUIActions::OnSubmit, &IUIActions::OnCancel, &IUIActions::OnPoint,
         &IUIActions::OnClick, &IUIActions::OnScrollWheel, &IUIActions::OnMiddleClick, &IUIActions::OnRightClick,
         &IUIActions::OnTrackedDevicePosition, &IUIActions::OnTrackedDeviceOrientation});
    FindMap<ITouchActions>(m_Touch, "Touch", {"TouchInput"}, {&ITouchActions::OnTouchInput});
    FindMap<IDebugActions>(m_Debug, "Debug", {"Screenshot"}, {&IDebugActions::OnScreenshot});
}

GameInputActions::~GameInputActions() = default;

// The map structs point into the asset, so they are emptied before it is freed. They are reset in
// place: a MapView taken earlier still refers to the same struct, now with a null map and no
// actions.
void GameInputActions::Dispose() {
    m_UI = {};
    m_Touch = {};
    m_Debug = {};
    asset_.reset();
}

// Compares addresses, so an action of the same name from another GameInputActions does not count.
// After Dispose the answer is false.
bool GameInputActions::Contains(const engine::InputAction* action) const {
    if (!action || !asset_) return false;
    for (auto& map : asset_->actionMaps())
        for (auto& a : map->actions())
            if (a.get() == action) return true;
    return false;
}

// The pointers belong to the asset and dangle once it is destroyed. The asset must exist when this
// is called.
std::vector<engine::InputAction*> GameInputActions::actions() const {
    std::vector<engine::InputAction*> out;
    for (auto& map : asset_->actionMaps())
        for (auto& a : map->actions()) out.push_back(a.get());
    return out;
}

std::vector<engine::InputBinding> GameInputActions::bindings() const {
    std::vector<engine::InputBinding> out;
    // The result is grouped by action, in the order of actions(), which differs from the
    // description wherever one action's bindings are not listed together.
    for (engine::InputAction* a : actions()) out.insert(out.end(), a->bindings().begin(), a->bindings().end());
    return out;
}

engine::InputAction* GameInputActions::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    // A disposed asset is handled like an unknown name: null, or the exception when asked for.
    engine::InputAction* action = asset_ ? asset_->FindAction(nameOrId) : nullptr;
    if (!action && throwIfNotFound) throw std::runtime_error(fmt::format("no input action '{}'", nameOrId));
    return action;
}

// cachedIndex refers to the caller's own member for that scheme, with -1 meaning not searched yet.
// If the asset keeps the description's order, the first TouchScheme() call stores 2 and later
// calls go straight to schemes_[2].
const GameInputActions::ControlScheme& GameInputActions::Scheme(int& cachedIndex, const char* name) {
    if (cachedIndex < 0) {
        // Counted before the outcome is known. A failed search throws with the index still
        // negative, so the next call searches and counts again.
        ++schemeSearches_;
        const auto& names = asset_->controlSchemes();
        auto it = std::find(names.begin(), names.end(), name);
        if (it == names.end()) throw std::runtime_error(fmt::format("no control scheme '{}'", name));
        cachedIndex = static_cast<int>(it - names.begin());
        // The whole list is built by the first successful search, not one entry per scheme. Later
        // searches find the sizes equal and leave it alone, so references returned earlier stay
        // valid.
        if (schemes_.size() < names.size()) {
            schemes_.clear();
            for (size_t i = 0; i < names.size(); ++i) schemes_.push_back({names[i], static_cast<int>(i)});
        }
    }
    return schemes_[static_cast<size_t>(cachedIndex)];
}
