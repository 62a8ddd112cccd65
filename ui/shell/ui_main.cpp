/*
 * Creates the UI's pages from templates and moves them between the groups under the UI root. Init
 * has to run first: it finds the groups by name, sets up the cache, then creates the bars and the
 * two mode pages. Showing and hiding is done by changing parents, not by rebuilding: OpenUI and
 * CloseUI move cached pages, OnModeUI swaps modes. Templates are awaited, so a coroutine that uses
 * the manager after a wait first tests a Ref to it and cancels or returns when it is gone.
 */
#include "ui/shell/ui_main.h"

#include <fmt/format.h>

#include <stdexcept>
#include <vector>

#include "core/assets/asset_provider.h"
#include "core/flow/game.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/task/cancellation.h"
#include "engine/ui/canvas.h"
#include "ui/shell/ui_cache.h"
#include "ui/shell/ui_debug_panel.h"
#include "ui/shell/ui_footer.h"
#include "ui/shell/ui_header.h"
#include "ui/shell/ui_mode.h"

namespace {

/// The template at `address`; throws when there is none.
engine::Task<std::shared_ptr<const engine::Template>> RequireTemplate(std::string address, const char* what) {
    // The address is held by value across the wait. `what` is a bare pointer and has to stay valid
    // until the task ends, as the literals passed in this code do.
    std::shared_ptr<const engine::Template> templ = co_await AssetProvider::GetPrefabAsync(address);
    if (!templ) throw std::runtime_error(fmt::format("the {} template '{}' is missing", what, address));
    co_return templ;
}

// Looks at direct children only and takes the first match. A null parent gives null, so the result
// of another lookup can be passed straight in.
engine::Transform* ChildNamed(const engine::Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (engine::Transform* child : parent->children())
        if (child->gameObject().name() == name) return child;
    return nullptr;
}

}  // namespace

UIMain& UIMain::Require() {
    UIMain* ui = Instance();
    if (!ui) throw std::runtime_error("the scene has no page manager");
    return *ui;
}

std::string UIMain::PageAddress(std::string_view name) { return std::string(kPagePrefix) + std::string(name); }

std::string UIMain::ModeAddress(std::string_view mode) { return std::string(kModePrefix) + std::string(mode); }

std::string UIMain::ModeSubPageAddress(std::string_view mode, std::string_view page) {
    return ModeAddress(mode) + kSubPageSeparator + std::string(page);
}

engine::Transform* UIMain::Layer(std::string_view name) const { return ChildNamed(&transform(), name); }

// The groups come first because CreateModeUI places its pages in them. A missing group or mode
// template throws and ends the set-up, while a missing bar is only logged.
engine::Task<> UIMain::Init() {
    engine::Ref<UIMain> self = this;
    // CreateModeUI throws for a mode that is already in the map, so entries of an earlier run have
    // to go.
    modePageDict.clear();
    auto find = [this](const char* name) {
        engine::Transform* group = Layer(name);
        if (!group) throw std::runtime_error(fmt::format("the UI root has no '{}' group", name));
        return engine::Ref<engine::Transform>(group);
    };
    groupActive = find(kGroupActive);
    groupInactive = find(kGroupInactive);
    groupOverlay = find(kGroupOverlay);
    groupMode = find(kGroupMode);
    groupModeInactive = find(kGroupModeInactive);
    canvas = GetComponent<engine::Canvas>();
    UICache* cache = GetComponent<UICache>();
    if (!cache) cache = &gameObject().AddComponent<UICache>();
    cache->Init(cacheSize);
    uiCache = cache;
    co_await CreateBars();
    // The manager can be destroyed during any of these waits; the next step would then run on a
    // dead object.
    if (!self) throw engine::OperationCanceled();
    co_await CreateModeUI(kHomeMode);
    if (!self) throw engine::OperationCanceled();
    co_await CreateModeUI(kBattleMode);
    if (!self) throw engine::OperationCanceled();
    // Not awaited, so the start-up does not wait for the debug panel.
    InitDebugger().Forget();
}

engine::Task<> UIMain::CreateBars() {
    engine::Ref<UIMain> self = this;
    for (const char* address : {UIHeader::kTemplateAddress, UIFooter::kTemplateAddress}) {
        engine::Transform* layer = Layer(kLayerBars);
        // A bar that is already there is kept. It is recognised by its object name, which is why
        // the new bar is named after its template address below.
        if (!layer || ChildNamed(layer, address)) continue;
        std::shared_ptr<const engine::Template> templ = co_await AssetProvider::GetPrefabAsync(address);
        if (!self) throw engine::OperationCanceled();
        // Looked up again because the layer may have gone during the load.
        layer = Layer(kLayerBars);
        if (!templ || !layer) {
            engine::Log::Error("the bar '{}' is missing: the home mode shows without it", address);
            continue;
        }
        engine::Instantiate(*templ, layer).SetName(address);
    }
}

// A type other than Mode and Overlay goes to the active group. The result is null until Init has
// found the groups.
engine::Transform* UIMain::GetGroup(UIPageType pageType) const {
    switch (pageType) {
        case UIPageType::Mode:
            return groupMode.get();
        case UIPageType::Overlay:
            return groupOverlay.get();
        default:
            return groupActive.get();
    }
}

engine::Task<engine::GameObject*> UIMain::OpenUI(std::string_view name, UIPageType pageType,
                                                 std::function<void()> onComplete) {
    // The name becomes an owned string before the coroutine starts, so the caller's view need not
    // outlive this call.
    return OpenRoutine(PageAddress(name), pageType, std::move(onComplete));
}

// Waits if the page is being created, then returns the cached object or makes a new one.
// `onComplete` runs only for a newly made page, not for a cached one. Errors are logged and give
// null; a cancellation is passed on to the caller.
engine::Task<engine::GameObject*> UIMain::OpenRoutine(std::string fullName, UIPageType pageType,
                                                      std::function<void()> onComplete) {
    engine::Ref<UIMain> self = this;
    try {
        // Another call is creating this page: wait for it and open the object it made.
        if (IsLoading(fullName)) {
            // Named, not built inside the co_await: g++ 12 destroys such a temporary twice.
            std::function<bool()> loaded = [self, fullName] { return !self || !self->IsLoading(fullName); };
            // The wait also ends when the manager is gone. If the other call failed, the cache has
            // no page afterwards and this call goes on to load it itself.
            co_await engine::WaitUntil(loaded);
            if (!self) co_return nullptr;
        }
        engine::Transform* group = GetGroup(pageType);
        if (!group || !uiCache) {
            engine::Log::Error("page '{}' asked for before the page manager was set up", fullName);
            co_return nullptr;
        }
        if (engine::GameObject* cached = uiCache->Get(fullName)) {
            // Brings a closed page back from the inactive group, and moves an open one if it is
            // now asked for with another type.
            cached->transform().SetParent(group, true);
            co_return cached;
        }

        // The name stays marked until the page is in the cache: a second OpenUI meanwhile (from another
        // task, or from the page's own Awake) waits and then finds this object.
        struct LoadingMark {
            engine::Ref<UIMain> owner;
            std::string name;
            // Covers the early returns and exceptions below: a name left in the set would keep
            // later calls for this page waiting forever.
            ~LoadingMark() {
                if (owner) owner->loadingPages_.erase(name);
            }
        } mark{self, fullName};
        loadingPages_.insert(fullName);
        std::shared_ptr<const engine::Template> templ = co_await AssetProvider::GetPrefabAsync(fullName);
        if (!self) co_return nullptr;
        if (!templ) {
            engine::Log::Error("page '{}' has no template: nothing was opened", fullName);
            co_return nullptr;
        }
        group = GetGroup(pageType);  // the load may have taken frames
        engine::GameObject& page = engine::Instantiate(*templ, group);
        page.SetName(fullName);
        if (uiCache) uiCache->Add(fullName, &page);
        // Unmarked before the callback, so that an OpenUI for the same page from inside it finds
        // the cached object at once.
        loadingPages_.erase(fullName);
        if (onComplete) onComplete();
        co_return &page;
    } catch (const engine::OperationCanceled&) {
        // Caught ahead of the general handler, so that a cancelled task is not logged as a failed
        // page.
        throw;
    } catch (const std::exception& ex) {
        engine::Log::Error("opening page '{}' failed: {}", fullName, ex.what());
        co_return nullptr;
    }
}

// Going from home to battle deactivates and parks the home page, then activates the battle page
// and moves it into the shown group. Asking for the mode already shown takes the same path, so its
// Deactivate and Activate both run.
void UIMain::OnModeUI(std::string_view targetMode) {
    engine::Transform* shown = groupMode.get();
    engine::Transform* parked = groupModeInactive.get();
    if (!shown || !parked) {
        engine::Log::Warning("mode '{}' asked for before the page manager was set up", targetMode);
        return;
    }
    std::string pageName = ModeAddress(targetMode);
    if (!ChildNamed(shown, pageName) && !ChildNamed(parked, pageName)) {
        // Parking the shown mode first would leave the player on an empty screen.
        engine::Log::Warning("no mode page '{}': the shown mode stays", pageName);
        return;
    }
    // Walks a copy, since SetParent changes the child list during the loop.
    for (engine::Transform* page : std::vector<engine::Transform*>(shown->children())) {
        if (UIMode* mode = page->gameObject().GetComponent<UIMode>()) mode->Deactivate();
        page->SetParent(parked, true);
    }
    engine::Transform* target = ChildNamed(parked, pageName);
    if (!target) return;  // a Deactivate handler destroyed it
    // Activate runs while the page is still parked, so what it sets up is in place before the page
    // enters the shown group.
    if (UIMode* mode = target->gameObject().GetComponent<UIMode>()) mode->Activate();
    target->SetParent(shown, true);
}

engine::Task<> UIMain::CreateModeUI(std::string name) {
    if (modePageDict.contains(name)) throw std::runtime_error(fmt::format("the mode '{}' exists already", name));
    engine::Ref<UIMain> self = this;
    std::string address = ModeAddress(name);
    std::shared_ptr<const engine::Template> templ = co_await RequireTemplate(address, "mode page");
    if (!self) throw engine::OperationCanceled();
    // Tested again because another call for the same mode may have finished during the load; a
    // second page would replace the first in the map.
    if (modePageDict.contains(name)) throw std::runtime_error(fmt::format("the mode '{}' exists already", name));
    engine::GameObject& page = engine::Instantiate(*templ, groupMode.get());
    page.SetName(address);
    // There is no wait between creating and parking the page, so it does not linger beside the
    // shown mode.
    page.transform().SetParent(groupModeInactive.get(), true);
    modePageDict[name] = &page.transform();
}

// The sub-page ends up in the mode page's own child named kGroupInactive. The mode has to be in
// modePageDict by the end of the delay, and a missing mode or group throws.
engine::Task<> UIMain::CreateModeSubPage(std::string name, std::string modeName) {
    engine::Ref<UIMain> self = this;
    std::string address = ModeSubPageAddress(modeName, name);
    std::shared_ptr<const engine::Template> templ = co_await RequireTemplate(address, "sub-page");
    if (!self) throw engine::OperationCanceled();
    engine::GameObject& page = engine::Instantiate(*templ, &transform());
    page.SetName(address);
    // Behind the overlay group while it waits, so it never shows over the loading page.
    if (groupModeInactive) page.transform().SetSiblingIndex(groupModeInactive->GetSiblingIndex() + 1);
    // The page itself can be destroyed during the delay, so it is tested together with the manager
    // afterwards.
    engine::Ref<engine::GameObject> pageRef = &page;
    co_await engine::Delay(0.05f);
    if (!self || !pageRef) throw engine::OperationCanceled();
    auto it = modePageDict.find(modeName);
    engine::Transform* mode = it == modePageDict.end() ? nullptr : it->second.get();
    if (!mode) throw std::runtime_error(fmt::format("no mode '{}' for the sub-page '{}'", modeName, name));
    engine::Transform* hidden = ChildNamed(mode, kGroupInactive);
    if (!hidden)
        throw std::runtime_error(fmt::format("the mode page '{}' has no '{}' group", modeName, kGroupInactive));
    pageRef->transform().SetParent(hidden, true);
}

// Each call makes another instance, which is neither cached nor tracked as loading. Without the
// static layer it goes directly under the manager.
engine::Task<engine::GameObject*> UIMain::CreateStaticPage(std::string name) {
    engine::Ref<UIMain> self = this;
    std::shared_ptr<const engine::Template> templ = co_await RequireTemplate(PageAddress(name), "page");
    if (!self) throw engine::OperationCanceled();
    engine::Transform* layer = Layer(kLayerStatic);
    co_return &engine::Instantiate(*templ, layer ? layer : &transform());
}

engine::Task<engine::GameObject*> UIMain::CreateSecPageUI(std::string name, engine::Transform* parent) {
    engine::Ref<engine::Transform> parentRef = parent;
    std::shared_ptr<const engine::Template> templ = co_await RequireTemplate(PageAddress(name), "page");
    // A null parent is allowed and passed on, while one that was given but destroyed during the
    // load cancels the call. After the wait the raw pointer only tells these cases apart and is
    // not dereferenced.
    if (parent && !parentRef) throw engine::OperationCanceled();
    co_return &engine::Instantiate(*templ, parentRef.get());
}

// Closing only parks the page: object and cache entry are left alone, so a later OpenUI can show
// the same instance again.
void UIMain::CloseUI(engine::Transform* targetPage) {
    if (!targetPage || !groupInactive) return;
    targetPage->SetParent(groupInactive.get(), true);
}

engine::Task<> UIMain::InitDebugger() {
    Game* game = Game::Instance();
    // Outside debug mode the panel's template is not even loaded.
    if (!game || !game->isDebugMode) co_return;
    engine::Ref<UIMain> self = this;
    std::shared_ptr<const engine::Template> templ = co_await RequireTemplate(kDebugPanelName, "debug panel");
    // Init does not await this task, so it ends quietly here instead of throwing a cancellation.
    if (!self) co_return;
    engine::Transform* layer = Layer(kLayerDebug);
    engine::GameObject& panel = engine::Instantiate(*templ, layer ? layer : &transform());
    panel.SetName(kDebugPanelName);
    if (UIDebugPanel* debugger = panel.GetComponent<UIDebugPanel>())
        debugger->Init();
    else
        engine::Log::Error("the debug panel has no debugger component");
}
