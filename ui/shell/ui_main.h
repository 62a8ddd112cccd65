// The page manager: root of every full-screen page, placed on the UI root object of the game scene.
// Pages are templates found by name; opening a page puts it into a visible group, modes swap between the
// mode groups. Not built yet: the page cache and the creation of the mode pages.
//   co_await UIMain::Instance()->OpenUI(UILanding::kPageName, UIPageType::Overlay, {});
//   UIMain::Instance()->OnModeUI(UIMain::kHomeMode);
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/base/singleton.h"
#include "engine/core/transform.h"
#include "engine/task/task.h"
#include "ui/shell/ui_page_type.h"

class UIMain : public Singleton<UIMain> {
public:
    // ---- names of the catalogue ----
    static constexpr const char* kPagePrefix = "UI";
    static constexpr const char* kModePrefix = "UIMode";
    static constexpr const char* kHomeMode = "Home";
    static constexpr const char* kBattleMode = "Battle";
    static constexpr const char* kGroupActive = "GroupActive";
    static constexpr const char* kGroupInactive = "GroupInactive";
    static constexpr const char* kGroupOverlay = "GroupOverlay";
    static constexpr const char* kGroupMode = "GroupMode";
    static constexpr const char* kGroupModeInactive = "GroupModeInactive";

    /// Template address and object name of the page `name` (page prefix + name).
    static std::string PageAddress(std::string_view name);

    /// Visible group of normal pages.
    engine::Ref<engine::Transform> groupActive;
    /// Hidden group where closed pages are parked.
    engine::Ref<engine::Transform> groupInactive;
    /// Visible group of overlay pages.
    engine::Ref<engine::Transform> groupOverlay;
    /// Visible group holding the active mode page.
    engine::Ref<engine::Transform> groupMode;
    /// Hidden group holding the inactive mode pages.
    engine::Ref<engine::Transform> groupModeInactive;
    /// Mode name -> mode page object.
    std::unordered_map<std::string, engine::Ref<engine::Transform>> modePageDict;

    /// Finds the five groups under the UI root (throws when one is missing).
    engine::Task<> Init();
    /// Opens the page `name` in the group of `pageType`; `onComplete` runs when this call created the page.
    /// A page without a template logs an error and opens nothing.
    engine::Task<> OpenUI(std::string_view name, UIPageType pageType, std::function<void()> onComplete);
    /// The group of `pageType`: Mode, Overlay, or the active group for anything else.
    engine::Transform* GetGroup(UIPageType pageType) const;
    /// Shows the mode page of `targetMode` and parks the one shown before.
    void OnModeUI(std::string_view targetMode);
};
