#include "ui/shell/ui_main.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

std::string UIMain::PageAddress(std::string_view name) { return std::string(kPagePrefix) + std::string(name); }

engine::Task<> UIMain::Init() {
    modePageDict.clear();
    auto find = [this](const char* name) {
        engine::Transform* group = transform().Find(name);
        if (!group) throw std::runtime_error(fmt::format("the UI root has no '{}' group", name));
        return engine::Ref<engine::Transform>(group);
    };
    groupActive = find(kGroupActive);
    groupInactive = find(kGroupInactive);
    groupOverlay = find(kGroupOverlay);
    groupMode = find(kGroupMode);
    groupModeInactive = find(kGroupModeInactive);
    // TODO(page manager): add the page cache (10 pages), co_await CreateModeUI of the home and then the
    // battle mode, and start InitDebugger in debug mode.
    co_return;
}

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

engine::Task<> UIMain::OpenUI(std::string_view name, UIPageType pageType, std::function<void()> onComplete) {
    std::string fullName = PageAddress(name);
    try {
        // TODO(page manager): look the page up in the page cache first, and load its template through the
        // asset provider.
        const engine::Template* templ = engine::Templates::Find(fullName);
        if (!templ) {
            engine::Log::Error("page '{}' has no template; nothing opened", fullName);
            co_return;
        }
        engine::GameObject& page = engine::Instantiate(*templ, GetGroup(pageType));
        page.SetName(fullName);
        if (onComplete) onComplete();
    } catch (const std::exception& ex) {
        engine::Log::Error("opening page '{}' failed: {}", fullName, ex.what());
    }
}

void UIMain::OnModeUI(std::string_view targetMode) {
    engine::Transform* shown = groupMode.get();
    engine::Transform* parked = groupModeInactive.get();
    if (!shown || !parked) {
        engine::Log::Warning("mode '{}' asked for before the page manager was set up", targetMode);
        return;
    }
    // TODO(page manager): Deactivate / Activate the mode pages as they move.
    for (engine::Transform* page : std::vector<engine::Transform*>(shown->children())) page->SetParent(parked, true);
    std::string pageName = std::string(kModePrefix) + std::string(targetMode);
    for (engine::Transform* page : parked->children()) {
        if (page->gameObject().name() != pageName) continue;
        page->SetParent(shown, true);
        return;
    }
    engine::Log::Warning("no mode page '{}' to show", pageName);
}
