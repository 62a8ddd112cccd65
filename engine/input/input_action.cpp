/*
 * Builds maps of actions from JSON, then turns the state of keys, fingers and mouse into action
 * callbacks. FromJson resolves each binding path up front. Enabling a map puts it in the shared
 * EnabledMaps list and, the first time, hooks UpdateAll into the Input phase after device events
 * are applied. From there UpdateAll calls Update on the actions of each enabled map. Update gets a
 * value from Evaluate, compares it with the action's stored state and reports transitions through
 * Fire. Listeners run inside that walk and may enable or disable maps, which shapes much of the
 * bookkeeping here.
 */
#include "engine/input/input_action.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/input/finger.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace engine {

namespace {

// Raw pointers, not owned: a map adds itself in Enable and takes itself out in Disable and in its
// destructor, so an entry doesn't outlive its map. Maps update in the order they were enabled.
std::vector<InputActionMap*>& EnabledMaps() {
    static std::vector<InputActionMap*> v;
    return v;
}

// The flag keeps a second Enable from registering the callback again, which would update every
// action twice per frame.
void EnsureHooked() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Input::AddPostProcess([] { InputActionAsset::UpdateAll(); });
}

// The cast to unsigned char is needed because tolower is undefined for negative char values, which
// UTF-8 bytes can be.
std::string Lower(std::string_view s) {
    std::string out;
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// One control: its value now and whether it went down during this frame.
struct ControlValue {
    Vec2 value;
    bool pressedThisFrame = false;
    bool known = true;
};

// Picks the lowest slot with a valid touch, not the earliest touch: with slots 1 and 2 down, slot
// 1 is primary.
const Finger* PrimaryFinger() {
    for (int i = 0; i < Fingers::kMaxFingers; ++i)
        if (Fingers::Get(i).currentTouch().valid) return &Fingers::Get(i);
    return nullptr;
}

ControlValue ReadFingerPress(const Finger* f) {
    if (!f) return {};
    const Touch& t = f->currentTouch();
    // A touch that began and ended within one frame already shows Ended here, so it is recognized
    // by equal start and current times. Its value is then 0 with pressedThisFrame true, which
    // Update turns into a full press.
    bool beganNow = t.valid && t.phase == TouchPhase::Began;
    return {{t.isInProgress ? 1.0f : 0.0f, 0},
            beganNow || (t.valid && t.phase == TouchPhase::Ended && t.startTime == t.time)};
}

// Matching is done on the lowercased path, so case doesn't matter. Anything not recognized keeps
// Kind::Unknown, which makes FromJson drop the binding unless it is a composite.
InputControlRef ResolveControl(std::string_view path) {
    using Kind = InputControlRef::Kind;
    InputControlRef ref;
    std::string p = Lower(path);
    size_t close = p.find('>');
    if (p.size() < 3 || p[0] != '<' || close == std::string::npos) return ref;
    // Skips the '>' and the slash after it: in "<keyboard>/f12" close is 9 and the control starts
    // at 11. The min guards a path that ends at '>', where substr would throw for a start past the
    // end.
    std::string device = p.substr(1, close - 1), control = p.substr(std::min(p.size(), close + 2));
    if (device == "keyboard") {
        if (control == "anykey") {
            ref.kind = Kind::AnyKey;
            return ref;
        }
        Key k = Keyboard::FromName(control);
        if (k == Key::None) return ref;
        ref.kind = Kind::Key;
        ref.key = static_cast<int>(k);
        return ref;
    }
    if (device == "mouse" || device == "pointer" || device == "touchscreen") {
        std::string c = control;
        if (device == "mouse") {
            // Mouse buttons are read through finger slots: left is slot 0, right is slot 1.
            if (c == "leftbutton" || c == "rightbutton") {
                ref.kind = Kind::Press;
                ref.finger = c == "leftbutton" ? 0 : 1;
            } else if (c == "position") {
                ref.kind = Kind::MousePosition;
            }
            return ref;
        }
        if (c.rfind("primarytouch/", 0) == 0) {
            // 13 is the length of "primarytouch/". The finger stays -1, so the primary finger is
            // looked up at each read.
            c = c.substr(13);
        } else if (c.rfind("touch", 0) == 0 && c.size() > 6 && std::isdigit(static_cast<unsigned char>(c[5]))) {
            size_t slash = c.find('/');
            // "touch2/position" gives finger 2 and control "position". With no slash, as in
            // "touch12", the count passed to substr is huge and takes the rest of the text, and
            // the control defaults to press.
            int idx = std::atoi(c.substr(5, slash - 5).c_str());
            ref.finger = idx < Fingers::kMaxFingers ? idx : Fingers::kMaxFingers;  // past the last: no finger
            c = slash == std::string::npos ? "press" : c.substr(slash + 1);
        }
        if (c == "press" || c == "tap" || c == "touchcontact")
            ref.kind = Kind::Press;
        else if (c == "position")
            ref.kind = Kind::Position;
        else if (c == "delta")
            ref.kind = Kind::Delta;
        return ref;
    }
    return ref;
}

// Runs for every binding, composite part or not. An ordinary binding's name usually gives
// Part::None, and Evaluate looks at the part just for composite parts.
InputControlRef::Part ResolvePart(std::string_view name) {
    using Part = InputControlRef::Part;
    std::string part = Lower(name);
    if (part == "up") return Part::Up;
    if (part == "down") return Part::Down;
    if (part == "left") return Part::Left;
    if (part == "right") return Part::Right;
    if (part == "negative") return Part::Negative;
    if (part == "positive") return Part::Positive;
    return Part::None;
}

ControlValue ReadControl(const InputControlRef& ref) {
    using Kind = InputControlRef::Kind;
    // A slot equal to kMaxFingers is the marker ResolveControl leaves for an index out of range.
    // It yields null here instead of reaching Fingers::Get.
    auto finger = [&ref]() -> const Finger* {
        if (ref.finger < 0) return PrimaryFinger();
        return ref.finger < Fingers::kMaxFingers ? &Fingers::Get(ref.finger) : nullptr;
    };
    switch (ref.kind) {
        case Kind::Unknown:
            return {{}, false, false};
        case Kind::AnyKey: {
            // Seeding with the press edge means a key tapped inside one frame still reads as 1 for
            // that frame. The scan starts at 1 to leave out Key::None.
            bool any = Keyboard::AnyKeyPressedThisFrame();
            for (int k = 1; k < static_cast<int>(Key::Count) && !any; ++k)
                any = Keyboard::IsPressed(static_cast<Key>(k));
            return {{any ? 1.0f : 0.0f, 0}, Keyboard::AnyKeyPressedThisFrame()};
        }
        case Kind::Key: {
            auto k = static_cast<Key>(ref.key);
            return {{Keyboard::IsPressed(k) ? 1.0f : 0.0f, 0}, Keyboard::WasPressedThisFrame(k)};
        }
        case Kind::Press:
            return ReadFingerPress(finger());
        case Kind::MousePosition:
            return {Input::mousePosition(), false};
        case Kind::Position: {
            const Finger* f = finger();
            // With no finger to read, the position falls back to the mouse, so a hovering pointer
            // still gives a position.
            return {f ? f->screenPosition() : Input::mousePosition(), false};
        }
        case Kind::Delta: {
            const Finger* f = finger();
            return {f ? f->currentTouch().delta : Vec2{}, false};
        }
    }
    return {{}, false, false};
}

// A missing or unrecognized type becomes Button.
InputActionType ParseType(const std::string& t) {
    std::string l = Lower(t);
    if (l == "value") return InputActionType::Value;
    if (l == "passthrough") return InputActionType::PassThrough;
    return InputActionType::Button;
}

}  // namespace

// ------------------------------------------------------------------ InputAction

float InputAction::CallbackContext::ReadValueFloat() const { return action ? action->ReadValueFloat() : 0; }
// Reads the action's value at the time of the call, not a copy taken when the event fired.
Vec2 InputAction::CallbackContext::ReadValueVec2() const { return action ? action->ReadValueVec2() : Vec2{}; }
bool InputAction::CallbackContext::ReadValueAsButton() const { return action && action->IsPressed(); }

bool InputAction::enabled() const { return map_ && map_->enabled(); }
void InputAction::Enable() {
    if (map_) map_->Enable();
}
void InputAction::Disable() {
    if (map_) map_->Disable();
}

// phase_ and performedFrame_ are set before the listeners run, so phase() and
// WasPerformedThisFrame() are already right inside a callback. Canceled is momentary: afterwards
// the action rests at Waiting, ready to start again.
void InputAction::Fire(InputActionPhase phase) {
    phase_ = phase;
    CallbackContext ctx{this, phase, Time::unscaledTimeAsDouble()};
    if (phase == InputActionPhase::Started) started.Invoke(ctx);
    if (phase == InputActionPhase::Performed) {
        performedFrame_ = frame_;
        performed.Invoke(ctx);
    }
    if (phase == InputActionPhase::Canceled) {
        canceled.Invoke(ctx);
        phase_ = InputActionPhase::Waiting;
    }
}

// Leaves the frame stamps and the cached keyboard reading alone. Disable overrides the Waiting
// phase set here.
void InputAction::ResetState() {
    value_ = {};
    pressed_ = false;
    phase_ = InputActionPhase::Waiting;
}

// Of all bindings, the one with the largest magnitude supplies the value, and on a tie the earlier
// one stays. pressedThisFrame is true if any control went down, even one whose value lost.
Vec2 InputAction::Evaluate(bool& pressedThisFrame) const {
    using Part = InputControlRef::Part;
    Vec2 best;
    pressedThisFrame = false;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const InputBinding& b = bindings_[i];
        // Parts are read by the loop of the composite before them, so counting them here would
        // apply them twice.
        if (b.isPartOfComposite) continue;
        Vec2 v;
        if (b.isComposite) {
            float up = 0, down = 0, left = 0, right = 0, neg = 0, pos = 0;
            // A composite owns the unbroken run of parts right after it, so binding order matters.
            for (size_t j = i + 1; j < bindings_.size() && bindings_[j].isPartOfComposite; ++j) {
                ControlValue cv = ReadControl(bindings_[j].control);
                pressedThisFrame = pressedThisFrame || cv.pressedThisFrame;
                float x = cv.value.x;
                switch (bindings_[j].control.part) {
                    case Part::Up: up = std::max(up, x); break;
                    case Part::Down: down = std::max(down, x); break;
                    case Part::Left: left = std::max(left, x); break;
                    case Part::Right: right = std::max(right, x); break;
                    case Part::Negative: neg = std::max(neg, x); break;
                    case Part::Positive: pos = std::max(pos, x); break;
                    case Part::None: break;
                }
            }
            // Opposite directions cancel out: left and right together give 0. Up and left give
            // (-1, 1), which is not scaled to length 1.
            v = b.control.axis1D ? Vec2{pos - neg, 0} : Vec2{right - left, up - down};
        } else {
            ControlValue cv = ReadControl(b.control);
            if (!cv.known) continue;
            pressedThisFrame = pressedThisFrame || cv.pressedThisFrame;
            v = cv.value;
        }
        if (v.sqrMagnitude() > best.sqrMagnitude()) best = v;
    }
    return best;
}

void InputAction::Update(int frame) {
    frame_ = frame;
    bool downNow = false;
    Vec2 v;
    // The saved reading holds the down flag as well as the value. That works because
    // Keyboard::BeginFrame raises the version when it clears edges: a press read at version 8 is
    // read again at 9, now without the edge.
    if (keyboardOnly_ && readAtVersion_ == Keyboard::version()) {
        v = readValue_;
        downNow = readDown_;
    } else {
        v = Evaluate(downNow);
        if (keyboardOnly_) {
            readAtVersion_ = Keyboard::version();
            readValue_ = v;
            readDown_ = downNow;
        }
    }
    Vec2 old = value_;
    value_ = v;
    if (type_ == InputActionType::Button) {
        // A two-axis value counts by its length, so (0.4, 0.4), about 0.57, is pressed.
        bool pressed = v.magnitude() >= 0.5f;
        if (pressed && !pressed_) {
            pressed_ = true;
            pressedFrame_ = frame;
            Fire(InputActionPhase::Started);
            Fire(InputActionPhase::Performed);
        } else if (!pressed && pressed_) {
            pressed_ = false;
            releasedFrame_ = frame;
            Fire(InputActionPhase::Canceled);
        } else if (!pressed && downNow) {
            // Pressed and released inside one frame: still a press.
            pressedFrame_ = releasedFrame_ = frame;
            Fire(InputActionPhase::Started);
            Fire(InputActionPhase::Performed);
            Fire(InputActionPhase::Canceled);
        }
        return;
    }
    bool nonZero = v.sqrMagnitude() > 0;
    // For Value and PassThrough any nonzero value counts as pressed, without the 0.5 threshold of
    // buttons.
    pressed_ = nonZero;
    if (type_ == InputActionType::PassThrough) {
        // A return to zero is also reported as Performed. The phase then stays at Performed, so
        // disabling the map later sends Canceled.
        if (v != old) Fire(InputActionPhase::Performed);
        return;
    }
    // The test is on the phase, not on the old value. A Value action whose control is already held
    // when its map is enabled has that value stored by Enable, yet still starts on its next
    // Update.
    if (nonZero && (phase_ == InputActionPhase::Waiting || phase_ == InputActionPhase::Canceled)) {
        pressedFrame_ = frame;
        Fire(InputActionPhase::Started);
        Fire(InputActionPhase::Performed);
    } else if (nonZero && v != old) {
        Fire(InputActionPhase::Performed);
    } else if (!nonZero && (phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed)) {
        releasedFrame_ = frame;
        Fire(InputActionPhase::Canceled);
    }
}

// ------------------------------------------------------------------ InputActionMap

InputActionMap::~InputActionMap() { std::erase(EnabledMaps(), this); }

void InputActionMap::Enable() {
    // A second call would otherwise put the map in the list twice and reset actions in progress.
    if (enabled_) return;
    EnsureHooked();
    enabled_ = true;
    for (auto& a : actions_) {
        a->ResetState();
        // What is already held when a map is switched on does not count as a fresh press.
        bool ignored;
        // For a button held at this moment pressed_ becomes true, so Update sees no new press.
        // Letting go still fires Canceled.
        a->value_ = a->Evaluate(ignored);
        a->pressed_ =
            a->type_ == InputActionType::Button ? a->value_.magnitude() >= 0.5f : a->value_.sqrMagnitude() > 0;
    }
    EnabledMaps().push_back(this);
}

void InputActionMap::Disable() {
    if (!enabled_) return;
    enabled_ = false;
    // Off the list before any listener runs, so a callback fired below sees the map as disabled
    // and UpdateAll skips it.
    std::erase(EnabledMaps(), this);
    for (auto& a : actions_) {
        // Canceled goes out before ResetState, so listeners can still read the last value here. In
        // Update, by contrast, the value has already changed when Canceled fires.
        if (a->phase_ == InputActionPhase::Started || a->phase_ == InputActionPhase::Performed)
            a->Fire(InputActionPhase::Canceled);
        a->ResetState();
        a->phase_ = InputActionPhase::Disabled;
    }
}

// Ignores case and returns the first match. The map keeps ownership of the action.
InputAction* InputActionMap::FindAction(std::string_view name) {
    std::string n = Lower(name);
    for (auto& a : actions_)
        if (Lower(a->name()) == n) return a.get();
    return nullptr;
}

// ------------------------------------------------------------------ InputActionAsset

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view json) {
    auto asset = std::make_unique<InputActionAsset>();
    int skipped = 0;
    // Missing required fields such as "maps" or an action's "name" throw, as does malformed text.
    // The handler returns null and the half-built asset is freed.
    try {
        auto j = nlohmann::json::parse(json);
        asset->name_ = j.value("name", std::string{});
        for (auto& m : j.at("maps")) {
            auto map = std::make_unique<InputActionMap>();
            map->name_ = m.at("name").get<std::string>();
            for (auto& a : m.value("actions", nlohmann::json::array())) {
                auto action = std::make_unique<InputAction>();
                action->name_ = a.at("name").get<std::string>();
                action->type_ = ParseType(a.value("type", std::string{"Button"}));
                // The back pointer stays valid when the map moves into the asset, since just the
                // unique_ptr moves. All actions are created before the bindings, which look them
                // up by name.
                action->map_ = map.get();
                map->actions_.push_back(std::move(action));
            }
            InputAction* compositeOwner = nullptr;
            for (auto& b : m.value("bindings", nlohmann::json::array())) {
                InputBinding binding;
                binding.name = b.value("name", std::string{});
                binding.path = b.value("path", std::string{});
                binding.groups = b.value("groups", std::string{});
                binding.isComposite = b.value("isComposite", false);
                binding.isPartOfComposite = b.value("isPartOfComposite", false);
                binding.control = ResolveControl(binding.path);
                binding.control.part = ResolvePart(binding.name);
                binding.control.axis1D = binding.isComposite && Lower(binding.path) == "1daxis";
                // A part goes to the action of the latest composite, whatever its own "action"
                // field says.
                InputAction* target =
                    binding.isPartOfComposite ? compositeOwner : map->FindAction(b.value("action", std::string{}));
                // If the composite's action isn't found this becomes null, and its parts are
                // dropped with it rather than joining an earlier composite.
                if (binding.isComposite) compositeOwner = target;
                if (!target) continue;
                // Composites are exempt because their path, such as "2DVector", names no device
                // and resolves to Unknown.
                if (!binding.isComposite && binding.control.kind == InputControlRef::Kind::Unknown) {
                    ++skipped;  // a device this game does not have
                    continue;
                }
                target->bindings_.push_back(std::move(binding));
            }
            for (auto& action : map->actions_)
                action->keyboardOnly_ =
                    std::all_of(action->bindings_.begin(), action->bindings_.end(), [](const InputBinding& b) {
                        using Kind = InputControlRef::Kind;
                        // A composite's own entry reads no control, so it doesn't count against
                        // the keyboard-only shortcut. Its parts are checked as entries of their
                        // own. One finger or mouse binding turns the shortcut off, because those
                        // change without a new keyboard version.
                        return (b.isComposite && !b.isPartOfComposite) || b.control.kind == Kind::Key ||
                               b.control.kind == Kind::AnyKey;
                    });
            asset->maps_.push_back(std::move(map));
        }
        for (auto& s : j.value("controlSchemes", nlohmann::json::array()))
            asset->schemes_.push_back(s.value("name", std::string{}));
    } catch (const std::exception& ex) {
        Log::Error("input action description is not valid: {}", ex.what());
        return nullptr;
    }
    if (skipped > 0)
        Log::Info("input actions '{}': {} bindings for devices this game does not have were skipped", asset->name_,
                  skipped);
    return asset;
}

// Sends Canceled for actions in progress while all the maps still exist. A map's own destructor
// just leaves the list.
InputActionAsset::~InputActionAsset() { Disable(); }

void InputActionAsset::Enable() {
    for (auto& m : maps_) m->Enable();
}
void InputActionAsset::Disable() {
    for (auto& m : maps_) m->Disable();
}

// An asset without maps counts as disabled.
bool InputActionAsset::enabled() const {
    if (maps_.empty()) return false;
    for (auto& m : maps_)
        if (!m->enabled()) return false;
    return true;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) {
    std::string n = Lower(name);
    for (auto& m : maps_)
        if (Lower(m->name()) == n) return m.get();
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrPath) {
    size_t slash = nameOrPath.find('/');
    // Splits at the first slash. An unknown map gives null, with no fallback to searching the
    // other maps.
    if (slash != std::string_view::npos) {
        InputActionMap* m = FindActionMap(nameOrPath.substr(0, slash));
        return m ? m->FindAction(nameOrPath.substr(slash + 1)) : nullptr;
    }
    for (auto& m : maps_)
        if (InputAction* a = m->FindAction(nameOrPath)) return a;
    return nullptr;
}

void InputActionAsset::UpdateAll() {
    int frame = Time::frameCount();
    // A callback may disable a map: walk a copy, kept between frames so the walk allocates nothing.
    static std::vector<InputActionMap*> maps;
    static bool walking = false;
    std::vector<InputActionMap*> nested;
    // If a listener causes UpdateAll to run again, the inner call uses its own list. Reassigning
    // the static one would break the outer loop that is walking it.
    std::vector<InputActionMap*>& list = walking ? nested : maps;
    list.assign(EnabledMaps().begin(), EnabledMaps().end());
    bool outer = !walking;
    walking = true;
    for (InputActionMap* m : list) {
        // Compares addresses without following the pointer, so a map that an earlier map's
        // callback disabled or destroyed is skipped. Maps enabled during the walk wait for the
        // next call.
        if (std::find(EnabledMaps().begin(), EnabledMaps().end(), m) == EnabledMaps().end()) continue;
        for (auto& a : m->actions()) {
            // Checked before each action, since the previous action's listeners may have disabled
            // this map.
            if (!m->enabled()) break;
            a->Update(frame);
        }
    }
    if (outer) {
        walking = false;
        maps.clear();  // keeps its room, holds no stale maps
    }
}

}  // namespace engine
