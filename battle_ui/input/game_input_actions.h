// The game's input actions: three action maps (UI, Touch, Debug) with their actions and five control schemes,
// built from a description embedded in the program. Each owner makes its own set and switches it as a whole;
// the lobby's input controller listens to Debug/Screenshot, the battle drag input only enables and disables.
//   GameInputActions actions;                               // throws when the description lacks a map or action
//   actions.Debug().Screenshot().performed.AddListener(this, &Shooter::OnShot);
//   actions.Enable();
// A map view's callback operations hook every handler of an interface to its action's started, performed
// and canceled notifications at once (one handler per action, in the map's order).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_action.h"

class GameInputActions {
public:
    using Context = engine::InputAction::CallbackContext;

    /// A control scheme of the description, by name.
    struct ControlScheme {
        std::string name;
        int index = -1;
    };

    struct IUIActions {
        virtual ~IUIActions() = default;
        virtual void OnNavigate(Context& context) = 0;
        virtual void OnSubmit(Context& context) = 0;
        virtual void OnCancel(Context& context) = 0;
        virtual void OnPoint(Context& context) = 0;
        virtual void OnClick(Context& context) = 0;
        virtual void OnScrollWheel(Context& context) = 0;
        virtual void OnMiddleClick(Context& context) = 0;
        virtual void OnRightClick(Context& context) = 0;
        virtual void OnTrackedDevicePosition(Context& context) = 0;
        virtual void OnTrackedDeviceOrientation(Context& context) = 0;
    };
    struct ITouchActions {
        virtual ~ITouchActions() = default;
        virtual void OnTouchInput(Context& context) = 0;
    };
    struct IDebugActions {
        virtual ~IDebugActions() = default;
        virtual void OnScreenshot(Context& context) = 0;
    };

    /// The embedded description (the engine's input-action JSON).
    static const char* const kDescription;
    static constexpr const char* kKeyboardMouseScheme = "KeyboardMouse";
    static constexpr const char* kGamepadScheme = "Gamepad";
    static constexpr const char* kTouchScheme = "Touch";
    static constexpr const char* kJoystickScheme = "Joystick";
    static constexpr const char* kXRScheme = "XR";

    /// The callbacks of one map: its actions in order, the handler of each, and the registered instances.
    template <class I>
    struct MapCallbacks {
        using Handler = void (I::*)(Context&);
        engine::InputActionMap* map = nullptr;
        std::vector<engine::InputAction*> actions;
        std::vector<Handler> handlers;
        std::vector<I*> instances;

        /// Nothing for null or an instance already listed; else lists it and hooks each handler to the
        /// started, performed and canceled notifications of its action.
        void AddCallbacks(I* instance);
        /// Unhooks the instance's handlers (the list keeps it).
        void UnregisterCallbacks(I* instance);
        /// Drops a listed instance from the list and unhooks it.
        void RemoveCallbacks(I* instance);
        /// Unhooks and drops every listed instance, then adds `instance`.
        void SetCallbacks(I* instance);
    };

    /// A view on one map.
    template <class I>
    class MapView {
    public:
        explicit MapView(MapCallbacks<I>& callbacks) : c_(&callbacks) {}
        engine::InputActionMap* Get() const { return c_->map; }
        operator engine::InputActionMap*() const { return c_->map; }
        void Enable() const { c_->map->Enable(); }
        void Disable() const { c_->map->Disable(); }
        bool enabled() const { return c_->map->enabled(); }
        void AddCallbacks(I* instance) const { c_->AddCallbacks(instance); }
        void UnregisterCallbacks(I* instance) const { c_->UnregisterCallbacks(instance); }
        void RemoveCallbacks(I* instance) const { c_->RemoveCallbacks(instance); }
        void SetCallbacks(I* instance) const { c_->SetCallbacks(instance); }
        /// The registered instances.
        const std::vector<I*>& callbackInterfaces() const { return c_->instances; }

    protected:
        engine::InputAction& At(size_t i) const { return *c_->actions[i]; }

    private:
        MapCallbacks<I>* c_;
    };

    class UIActions : public MapView<IUIActions> {
    public:
        using MapView::MapView;
        engine::InputAction& Navigate() const { return At(0); }
        engine::InputAction& Submit() const { return At(1); }
        engine::InputAction& Cancel() const { return At(2); }
        engine::InputAction& Point() const { return At(3); }
        engine::InputAction& Click() const { return At(4); }
        engine::InputAction& ScrollWheel() const { return At(5); }
        engine::InputAction& MiddleClick() const { return At(6); }
        engine::InputAction& RightClick() const { return At(7); }
        engine::InputAction& TrackedDevicePosition() const { return At(8); }
        engine::InputAction& TrackedDeviceOrientation() const { return At(9); }
    };
    class TouchActions : public MapView<ITouchActions> {
    public:
        using MapView::MapView;
        engine::InputAction& TouchInput() const { return At(0); }
    };
    class DebugActions : public MapView<IDebugActions> {
    public:
        using MapView::MapView;
        engine::InputAction& Screenshot() const { return At(0); }
    };

    /// Builds the asset from the embedded description and finds every map and action by name; throws
    /// std::runtime_error when one is missing.
    GameInputActions();
    ~GameInputActions();
    GameInputActions(const GameInputActions&) = delete;
    GameInputActions& operator=(const GameInputActions&) = delete;

    /// Destroys the asset (after it, every operation but this one is an error).
    void Dispose();
    engine::InputActionAsset* asset() const { return asset_.get(); }

    // ---- forwarded to the asset ----
    void Enable() { asset_->Enable(); }
    void Disable() { asset_->Disable(); }
    bool enabled() const { return asset_->enabled(); }
    const std::vector<std::string>& controlSchemes() const { return asset_->controlSchemes(); }
    /// True when `action` belongs to this asset.
    bool Contains(const engine::InputAction* action) const;
    /// Every action of every map, in order.
    std::vector<engine::InputAction*> actions() const;
    /// Every binding of every action, in order.
    std::vector<engine::InputBinding> bindings() const;
    /// An action by "Map/Action" or by name; null when missing, or std::runtime_error with `throwIfNotFound`.
    engine::InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;

    // ---- maps ----
    UIActions UI() { return UIActions(m_UI); }
    TouchActions Touch() { return TouchActions(m_Touch); }
    DebugActions Debug() { return DebugActions(m_Debug); }

    // ---- control schemes: each looked up on first use and kept ----
    const ControlScheme& KeyboardMouseScheme() { return Scheme(m_KeyboardMouseSchemeIndex, kKeyboardMouseScheme); }
    const ControlScheme& GamepadScheme() { return Scheme(m_GamepadSchemeIndex, kGamepadScheme); }
    const ControlScheme& TouchScheme() { return Scheme(m_TouchSchemeIndex, kTouchScheme); }
    const ControlScheme& JoystickScheme() { return Scheme(m_JoystickSchemeIndex, kJoystickScheme); }
    const ControlScheme& XRScheme() { return Scheme(m_XRSchemeIndex, kXRScheme); }
    /// How many scheme searches have run (each scheme searches once).
    int schemeSearches() const { return schemeSearches_; }

private:
    const ControlScheme& Scheme(int& cachedIndex, const char* name);
    template <class I>
    void FindMap(MapCallbacks<I>& callbacks, const char* mapName, std::initializer_list<const char*> actionNames,
                 std::initializer_list<typename MapCallbacks<I>::Handler> handlers);

    std::unique_ptr<engine::InputActionAsset> asset_;
    MapCallbacks<IUIActions> m_UI;
    MapCallbacks<ITouchActions> m_Touch;
    MapCallbacks<IDebugActions> m_Debug;
    int m_KeyboardMouseSchemeIndex = -1;
    int m_GamepadSchemeIndex = -1;
    int m_TouchSchemeIndex = -1;
    int m_JoystickSchemeIndex = -1;
    int m_XRSchemeIndex = -1;
    std::vector<ControlScheme> schemes_;
    int schemeSearches_ = 0;
};
