// Input actions: named actions in named maps, bound to controls, built from a JSON description embedded
// in the program. Each frame (after the device events) every enabled action reads its bindings and
// reports started / performed / canceled.
//   Button      pressed: started then performed; released: canceled
//   Value       leaves its default: started, performed; changes: performed; back to default: canceled
//   PassThrough every change: performed
// Description:
//   {"name": "Controls", "maps": [{"name": "Debug",
//     "actions": [{"name": "Screenshot", "type": "Button"}],
//     "bindings": [{"path": "<Keyboard>/f12", "action": "Screenshot"}]}]}
// Controls understood: <Keyboard>/<key> and /anyKey; <Mouse>/leftButton, rightButton, position;
// <Pointer>/press, position; <Touchscreen>/press, position, primaryTouch/press|tap|position,
// touch<N>/press|position; composites "2DVector"/"Dpad" with up/down/left/right parts and "1DAxis" with
// negative/positive parts. Bindings of devices the game does not have (gamepads...) are skipped.
//   auto asset = engine::InputActionAsset::FromJson(kJson);
//   asset->FindAction("Debug/Screenshot")->performed.AddListener([](auto&) { Shot(); });
//   asset->Enable();
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/multicast_event.h"

namespace engine {

class InputAction;
class InputActionMap;

enum class InputActionType { Button, Value, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

/// What a binding's path names, worked out once when the binding is read, so a frame reads controls
/// without parsing text.
struct InputControlRef {
    enum class Kind : uint8_t { Unknown, AnyKey, Key, Press, MousePosition, Position, Delta };
    enum class Part : uint8_t { None, Up, Down, Left, Right, Negative, Positive };
    Kind kind = Kind::Unknown;
    Part part = Part::None;  // a composite's part, from the binding's name
    bool axis1D = false;     // a composite: "1DAxis" rather than a 2D vector
    int key = 0;             // Kind::Key: the engine::Key
    int finger = -1;         // Press, Position, Delta: the finger's slot, -1 for the primary one
};

struct InputBinding {
    std::string name;
    std::string path;
    std::string groups;
    bool isComposite = false;
    bool isPartOfComposite = false;
    InputControlRef control;  // resolved from `path` (and `name`) when the binding is read
};

class InputAction {
public:
    struct CallbackContext {
        InputAction* action = nullptr;
        InputActionPhase phase = InputActionPhase::Waiting;
        double time = 0;
        bool started() const { return phase == InputActionPhase::Started; }
        bool performed() const { return phase == InputActionPhase::Performed; }
        bool canceled() const { return phase == InputActionPhase::Canceled; }
        float ReadValueFloat() const;
        Vec2 ReadValueVec2() const;
        bool ReadValueAsButton() const;
    };

    const std::string& name() const { return name_; }
    InputActionType type() const { return type_; }
    InputActionMap* actionMap() const { return map_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    /// True when its map is enabled.
    bool enabled() const;
    InputActionPhase phase() const { return phase_; }

    MulticastEvent<CallbackContext&> started;
    MulticastEvent<CallbackContext&> performed;
    MulticastEvent<CallbackContext&> canceled;

    /// Current value: 0/1 for buttons, the axis or position otherwise.
    float ReadValueFloat() const { return value_.x; }
    Vec2 ReadValueVec2() const { return value_; }
    bool IsPressed() const { return pressed_; }
    bool WasPressedThisFrame() const { return pressedFrame_ == frame_ && frame_ >= 0; }
    bool WasReleasedThisFrame() const { return releasedFrame_ == frame_ && frame_ >= 0; }
    bool WasPerformedThisFrame() const { return performedFrame_ == frame_ && frame_ >= 0; }
    /// Switches the action's whole map.
    void Enable();
    void Disable();

    // ---- driven once per frame by the input phase ----
    void Update(int frame);

private:
    friend class InputActionMap;
    friend class InputActionAsset;
    void Fire(InputActionPhase phase);
    void ResetState();
    Vec2 Evaluate(bool& pressedThisFrame) const;
    std::string name_;
    InputActionType type_ = InputActionType::Button;
    InputActionMap* map_ = nullptr;
    std::vector<InputBinding> bindings_;
    // Bound to keys only (or to nothing): its value is the same as long as the keyboard's version is, so
    // a frame without key changes reuses the last reading.
    bool keyboardOnly_ = false;
    uint64_t readAtVersion_ = UINT64_MAX;
    Vec2 readValue_;
    bool readDown_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    Vec2 value_;
    bool pressed_ = false;
    int frame_ = -1, pressedFrame_ = -2, releasedFrame_ = -2, performedFrame_ = -2;
};

class InputActionMap {
public:
    const std::string& name() const { return name_; }
    bool enabled() const { return enabled_; }
    void Enable();
    void Disable();
    /// The action called `name`, or null.
    InputAction* FindAction(std::string_view name);
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
    ~InputActionMap();

private:
    friend class InputActionAsset;
    std::string name_;
    bool enabled_ = false;
    std::vector<std::unique_ptr<InputAction>> actions_;
};

class InputActionAsset {
public:
    /// Builds an asset from its JSON description; null (logged) when the text is not a valid description.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view json);
    ~InputActionAsset();

    const std::string& name() const { return name_; }
    void Enable();
    void Disable();
    /// True when every map is enabled.
    bool enabled() const;
    InputActionMap* FindActionMap(std::string_view name);
    /// An action by "Map/Action", or by its name alone (first map that has it).
    InputAction* FindAction(std::string_view nameOrPath);
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
    /// Names of the control schemes the description lists.
    const std::vector<std::string>& controlSchemes() const { return schemes_; }

    /// Reads every enabled action (the input phase calls this).
    static void UpdateAll();

private:
    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<std::string> schemes_;
};

}  // namespace engine
