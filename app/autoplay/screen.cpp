#include "app/autoplay/screen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

#include "battle/camera/utility_color.h"
#include "battle/units/unit_types.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/reset_on_engine_reset.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "meta/popups/message_manager.h"
#include "ui/shell/ui_main.h"

namespace autoplay {

namespace {

/// The object the field keeps its pawns under.
constexpr const char* kPawnHolderName = "UnitGroup";

/// The UI root's layers and groups that hold pages, front to back (tips, effects and the bars hold none).
constexpr std::array<const char*, 7> kPageHolders = {
    UIMain::kLayerTutorial, UIMain::kLayerStatic, UIMain::kLayerMessage, UIMain::kLayerPopup,
    UIMain::kGroupOverlay,  UIMain::kGroupActive, UIMain::kGroupMode};

/// The components a look asks the objects it walks for, each found once per object and its set of components:
/// a look walks the same UI again and again, and finding a component by its type is the dearest part of it.
/// Each is found when first asked for: the walk asks every object for its button and canvas, but only a few for
/// their texts, graphics, sprites or handlers, and an object seen for the first time (a page just opened) would
/// otherwise pay for all of them.
struct ComponentsSeen {
    enum : uint8_t { kButton = 1, kCanvas = 2, kText = 4, kGraphic = 8, kSprite = 16, kHandlers = 32 };
    uint32_t version = 0;
    uint8_t known = 0;
    engine::Button* button = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Text* text = nullptr;
    engine::Graphic* graphic = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    /// Its components that take taps and presses, enabled or not.
    std::vector<engine::Component*> clickHandlers, downHandlers;
};

template <class T>
struct SeenField;
template <>
struct SeenField<engine::Button> {
    static constexpr auto member = &ComponentsSeen::button;
    static constexpr uint8_t bit = ComponentsSeen::kButton;
};
template <>
struct SeenField<engine::Canvas> {
    static constexpr auto member = &ComponentsSeen::canvas;
    static constexpr uint8_t bit = ComponentsSeen::kCanvas;
};
template <>
struct SeenField<engine::Text> {
    static constexpr auto member = &ComponentsSeen::text;
    static constexpr uint8_t bit = ComponentsSeen::kText;
};
template <>
struct SeenField<engine::Graphic> {
    static constexpr auto member = &ComponentsSeen::graphic;
    static constexpr uint8_t bit = ComponentsSeen::kGraphic;
};
template <>
struct SeenField<engine::SpriteRenderer> {
    static constexpr auto member = &ComponentsSeen::sprite;
    static constexpr uint8_t bit = ComponentsSeen::kSprite;
};

/// Keyed by instance id, never reused within a run: an entry of a destroyed object is only stale, never wrong.
std::unordered_map<uint64_t, ComponentsSeen>& SeenCache() {
    static engine::ResetOnEngineReset<std::unordered_map<uint64_t, ComponentsSeen>> cache;
    return *cache;
}

/// Objects come and go (pawns, list cells): the stale entries are dropped now and then, all at once, between
/// looks (an entry stays where it is while a look holds it).
void ForgetStaleSeen() {
    constexpr size_t kMaxEntries = 8192;
    if (SeenCache().size() >= kMaxEntries) SeenCache().clear();
}

/// The object's entry, emptied when its components have changed since it was filled.
ComponentsSeen& Seen(const engine::GameObject& go) {
    auto [it, added] = SeenCache().try_emplace(go.GetInstanceID());
    ComponentsSeen& seen = it->second;
    if (added || seen.version != go.componentsVersion()) {
        seen.version = go.componentsVersion();
        seen.known = 0;
    }
    return seen;
}

/// go.GetComponent<T>() through the cache.
template <class T>
T* SeenComponent(const engine::GameObject& go, ComponentsSeen& seen) {
    if (!(seen.known & SeenField<T>::bit)) {
        seen.*SeenField<T>::member = go.GetComponent<T>();
        seen.known |= SeenField<T>::bit;
    }
    return seen.*SeenField<T>::member;
}
template <class T>
T* SeenComponent(const engine::GameObject& go) {
    return SeenComponent<T>(go, Seen(go));
}

const std::vector<engine::Component*>& SeenHandlers(const engine::GameObject& go,
                                                    std::vector<engine::Component*> ComponentsSeen::*kind) {
    ComponentsSeen& seen = Seen(go);
    if (!(seen.known & ComponentsSeen::kHandlers)) {
        seen.clickHandlers.clear();
        seen.downHandlers.clear();
        for (engine::Component* c : go.GetAllComponents()) {
            if (dynamic_cast<engine::IPointerClickHandler*>(c)) seen.clickHandlers.push_back(c);
            if (dynamic_cast<engine::IPointerDownHandler*>(c)) seen.downHandlers.push_back(c);
        }
        seen.known |= ComponentsSeen::kHandlers;
    }
    return seen.*kind;
}

/// EventSystem::GetEventHandler through the cache: the nearest object at or above `go` with an enabled
/// handler of the kind.
engine::GameObject* HandlerAt(engine::GameObject* go, std::vector<engine::Component*> ComponentsSeen::*kind) {
    for (engine::GameObject* g = go; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        for (engine::Component* c : SeenHandlers(*g, kind))
            if (c->isActiveAndEnabled()) return g;
    return nullptr;
}

/// GetComponentInChildren (active objects only, self first, depth first) through the cache.
template <class T>
T* FirstBelow(const engine::GameObject& go) {
    if (!go.activeInHierarchy()) return nullptr;
    if (T* found = SeenComponent<T>(go)) return found;
    for (engine::Transform* child : go.transform().children())
        if (T* found = FirstBelow<T>(child->gameObject())) return found;
    return nullptr;
}

/// GetComponentInParent<Canvas> (active objects only, self first) through the cache.
engine::Canvas* CanvasAt(const engine::GameObject& go) {
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        if (t->gameObject().activeInHierarchy())
            if (engine::Canvas* canvas = SeenComponent<engine::Canvas>(t->gameObject())) return canvas;
    return nullptr;
}

/// The dialogs that tell the player something went wrong.
bool IsErrorDialogName(std::string_view name) {
    return name == MessageManager::kGenericDialog || name == MessageManager::kTimeoutDialog ||
           name == MessageManager::kUpdateDialog;
}

/// The front-most active child of a holder (later children draw over earlier ones), null when none.
engine::GameObject* FrontChild(engine::Transform& holder) {
    const auto& children = holder.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->gameObject().activeSelf()) return &(*it)->gameObject();
    return nullptr;
}

/// A page that shows nothing (a fully faded group, an empty holder object) is not in front.
bool Shows(const engine::GameObject& page) {
    if (!page.activeInHierarchy()) return false;
    if (auto* group = page.GetComponent<engine::CanvasGroup>(); group && group->alpha() <= 0.01f) return false;
    // A holder whose parts are all switched off (the acting overlay while nothing acts) shows nothing.
    return FirstBelow<engine::Graphic>(page) != nullptr;
}

/// The sub-page of a mode page that sits on the screen: the active child whose centre is nearest the
/// middle of the screen (the home pages slide side by side).
engine::GameObject* ShownSubPage(engine::GameObject& mode) {
    engine::GameObject* best = nullptr;
    float bestDistance = 1e9f;
    std::vector<engine::Transform*> stack(mode.transform().children().begin(), mode.transform().children().end());
    // Sub-pages are the mode's children or grandchildren named "<mode>_<page>".
    std::string prefix = mode.name() + UIMain::kSubPageSeparator;
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        engine::GameObject& go = t->gameObject();
        if (!go.activeInHierarchy()) continue;
        if (go.name().rfind(prefix, 0) == 0) {
            engine::Vec2 c = engine::RectTransformUtility::ScreenCenterOf(go, CanvasAt(go));
            float d = std::abs(c.x - kScreenWidth / 2) + std::abs(c.y - kScreenHeight / 2);
            if (d < bestDistance) bestDistance = d, best = &go;
            continue;
        }
        if (t->parent() == &mode.transform())
            for (engine::Transform* child : t->children()) stack.push_back(child);
    }
    return best;
}

void CollectTexts(const engine::GameObject& go, std::string& out) {
    if (!go.activeInHierarchy()) return;
    if (auto* text = go.GetComponent<engine::Text>(); text && text->isActiveAndEnabled()) {
        std::string shown = text->displayedText();
        if (!shown.empty()) {
            if (!out.empty()) out += " | ";
            out += shown;
        }
    }
    for (engine::Transform* child : go.transform().children()) CollectTexts(child->gameObject(), out);
}

/// The names from below the walk's root down to the object, joined by "/".
std::string JoinPath(const std::vector<const std::string*>& names) {
    size_t size = 0;
    for (const std::string* name : names) size += name->size() + 1;
    std::string path;
    path.reserve(size);
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) path += '/';
        path += *names[i];
    }
    return path;
}

/// The UI as one look found it, for the ray tests of all its buttons (the storage is kept between looks).
engine::RaycastScene& LookScene() {
    static engine::ResetOnEngineReset<engine::RaycastScene> scene;
    return *scene;
}

engine::GameObject* TapTarget(const engine::RaycastScene& scene, engine::Vec2 p) {
    engine::RaycastResult front;
    if (!engine::UISystem::RaycastFront(scene, p, front) || !front.gameObject) return nullptr;
    engine::GameObject* hit = front.gameObject;
    if (engine::GameObject* click = HandlerAt(hit, &ComponentsSeen::clickHandlers)) return click;
    return HandlerAt(hit, &ComponentsSeen::downHandlers);
}

/// The walk over the UI: the nearest canvas above and the names on the way down come along with it, so
/// a button found asks no parent for them.
struct ButtonWalk {
    const engine::GameObject& root;
    std::vector<ScreenButton>& out;
    std::vector<const std::string*> names;
    /// The UI for the ray tests, taken when the first button asks for one, each root canvas when a test first
    /// reaches it (the walk changes nothing).
    const engine::RaycastScene* scene = nullptr;
    const engine::RaycastScene& Scene() {
        if (!scene) {
            engine::RaycastScene& look = LookScene();
            engine::UISystem::CaptureRaycastScene(look, /*lazily=*/true);
            scene = &look;
        }
        return *scene;
    }
};

void CollectButtons(engine::GameObject& go, engine::Canvas* canvasAbove, ButtonWalk& walk) {
    if (!go.activeInHierarchy()) return;
    ComponentsSeen& seen = Seen(go);
    engine::Canvas* ownCanvas = SeenComponent<engine::Canvas>(go, seen);
    engine::Canvas* canvas = ownCanvas ? ownCanvas : canvasAbove;
    // The root's own name is left out of the paths below it.
    const bool named = &go != &walk.root;
    if (named) walk.names.push_back(&go.name());
    if (engine::Button* button = SeenComponent<engine::Button>(go, seen); button && button->IsInteractable()) {
        engine::Vec2 c = engine::RectTransformUtility::ScreenCenterOf(go, canvas);
        if (OnScreen(c) && TapTarget(walk.Scene(), c) == &go)
            walk.out.push_back({&go, go.name(), named ? JoinPath(walk.names) : go.name(), c, LabelOf(go)});
    }
    for (engine::Transform* child : go.transform().children()) CollectButtons(child->gameObject(), canvas, walk);
    if (named) walk.names.pop_back();
}

}  // namespace

bool OnScreen(engine::Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= kScreenWidth && p.y <= kScreenHeight; }

std::string LabelOf(const engine::GameObject& go) {
    engine::Text* text = FirstBelow<engine::Text>(go);
    return text ? text->displayedText() : std::string();
}

engine::GameObject* TapTarget(engine::Vec2 p) {
    engine::RaycastResult front;
    if (!engine::UISystem::RaycastFront(p, front) || !front.gameObject) return nullptr;
    engine::GameObject* hit = front.gameObject;
    if (engine::GameObject* click = engine::EventSystem::GetEventHandler<engine::IPointerClickHandler>(hit))
        return click;
    return engine::EventSystem::GetEventHandler<engine::IPointerDownHandler>(hit);
}

bool Touches(engine::Vec2 p, const engine::GameObject& go) {
    engine::RaycastResult front;
    if (!engine::UISystem::RaycastFront(p, front) || !front.gameObject) return false;
    engine::GameObject* hit = front.gameObject;
    return hit == &go || hit->transform().IsChildOf(&go.transform());
}

engine::GameObject* FindActive(engine::GameObject& root, std::string_view name) {
    if (!root.activeInHierarchy()) return nullptr;
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = FindActive(child->gameObject(), name)) return found;
    return nullptr;
}

Screen::Screen() {
    ForgetStaleSeen();
    UIMain* ui = UIMain::Instance();
    if (!ui) return;
    engine::GameObject& root = ui->gameObject();
    root_ = &root;
    for (const char* holderName : kPageHolders) {
        engine::Transform* holder = ui->Layer(holderName);
        if (!holder || !holder->gameObject().activeInHierarchy()) continue;
        engine::GameObject* front = FrontChild(*holder);
        if (!front || !Shows(*front)) continue;
        if (std::string_view(holderName) == UIMain::kLayerTutorial) {
            // The tutorial's hand and mask lie over the page it teaches: that page is the one in front, and
            // the mask leaves only what the tutorial points at within reach.
            tutorial_ = true;
            tutorialObject_ = front;
            continue;
        }
        pageObject_ = front;
        page_ = front->name();
        if (std::string_view(holderName) == UIMain::kGroupMode)
            if (engine::GameObject* sub = ShownSubPage(*front)) {
                page_ += '/';
                page_.append(sub->name(), front->name().size() + 1);
                subPage_ = sub;
            }
        errorDialog_ = std::string_view(holderName) == UIMain::kLayerMessage && IsErrorDialogName(front->name());
        break;
    }
    engine::Transform* above = root.transform().parent();
    ButtonWalk walk{root, buttons_, {}};
    CollectButtons(root, above ? above->gameObject().GetComponentInParent<engine::Canvas>() : nullptr, walk);
}

const std::string& Screen::pageText() const {
    if (!pageText_) {
        pageText_.emplace();
        if (pageObject_) CollectTexts(*pageObject_, *pageText_);
    }
    return *pageText_;
}

const std::string& Screen::tutorialText() const {
    if (!tutorialText_) {
        tutorialText_.emplace();
        if (tutorialObject_) CollectTexts(*tutorialObject_, *tutorialText_);
    }
    return *tutorialText_;
}

const ScreenPawns& Screen::pawns() const {
    if (!pawns_) pawns_ = FindPawns();
    return *pawns_;
}

const ScreenButton* Screen::Button(std::string_view name) const {
    for (const ScreenButton& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}

namespace {
/// True when an object named `part` lies on `path` above its last step (the button's own name).
bool PassesThrough(std::string_view path, std::string_view part) {
    for (size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/')) {
        if (path.substr(0, slash) == part) return true;
        path.remove_prefix(slash + 1);
    }
    return false;
}
}  // namespace

std::vector<const ScreenButton*> Screen::ButtonsUnder(std::string_view part) const {
    std::vector<const ScreenButton*> out;
    for (const ScreenButton& b : buttons_)
        if (PassesThrough(b.path, part)) out.push_back(&b);
    return out;
}

namespace {
struct PawnLook {
    engine::Ref<engine::GameObject> holder;
    int lastLook = -1000;
};

/// The pawns' parent on the field, found once per battle scene (a walk over every object).
engine::GameObject* PawnHolder() {
    static engine::ResetOnEngineReset<PawnLook> look;
    auto& [holder, lastLook] = *look;
    if (holder) return holder.get();
    // Looked for again at most once a second while the field does not exist (in the lobby).
    int frame = engine::Time::frameCount();
    if (frame - lastLook < 60 && frame >= lastLook) return nullptr;
    lastLook = frame;
    for (engine::GameObject* go : engine::World::Get().AllObjects())
        if (go && go->name() == kPawnHolderName) {
            holder = go;
            break;
        }
    return holder.get();
}
}  // namespace

ScreenPawns FindPawns() {
    ScreenPawns pawns;
    engine::Camera* cam = engine::Camera::main();
    engine::GameObject* holder = PawnHolder();
    if (!cam || !holder || !holder->activeInHierarchy()) return pawns;
    const engine::Color own = UtilityColor::SideColor(false), enemy = UtilityColor::SideColor(true);
    auto distance = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    // One mapping for all pawns: WorldToScreenPoint makes it afresh for each point.
    const engine::Affine2D toScreen = cam->worldToScreen();
    // Every look counts the pawns: room for all of them at once rather than growing step by step.
    const size_t most = holder->transform().children().size();
    pawns.all.reserve(most);
    pawns.own.reserve(most);
    for (engine::Transform* child : holder->transform().children()) {
        engine::GameObject* go = &child->gameObject();
        if (!go->activeInHierarchy() || !go->CompareTag(UnitNames::UNIT_TAG)) continue;
        // A standing pawn shows the coloured disk of its side under it; a fallen one has lost it.
        engine::Transform* base = go->transform().Find(UnitNames::BASE);
        engine::SpriteRenderer* disk =
            base && base->gameObject().activeInHierarchy() ? SeenComponent<engine::SpriteRenderer>(base->gameObject())
                                                          : nullptr;
        if (!disk) continue;
        engine::Vec3 world = go->transform().position();
        engine::Vec3 at = toScreen.Apply({world.x, world.y, 0});
        engine::Vec2 p{at.x, at.y};
        if (!OnScreen(p)) continue;
        pawns.all.push_back(p);
        if (distance(disk->color(), own) < distance(disk->color(), enemy)) pawns.own.push_back(p);
    }
    return pawns;
}

}  // namespace autoplay
