// The page manager: root of every full-screen page, on the UI root object of the game scene (built by
// BuildUIRoot, ui_root.h). Pages are templates found by name through the asset provider; a page is
// created once, then only moves between the root's groups: opening puts it into a visible group, its own
// CloseUI parks it in the hidden group. A cache of `cacheSize` pages destroys the least recently opened
// page beyond that, never one on screen. The two mode pages (home and battle) and their sub-pages live
// outside the cache for the whole run.
//   co_await UIMain::Instance()->OpenUI(UILanding::kPageName, UIPageType::Overlay);
//   UIMain::Instance()->OnModeUI(UIMain::kHomeMode);
//   co_await UIMain::Instance()->CreateModeSubPage(kPageName, UIMain::kHomeMode);   // a feature's home page
// Everything runs on the main thread. A second OpenUI of a page whose template is still loading waits for
// that load and then opens the same object, so one name never gives two pages.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/base/singleton.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/task/task.h"
#include "ui/shell/ui_page_type.h"

namespace engine {
class Canvas;
}
class UICache;

class UIMain : public Singleton<UIMain> {
public:
    // ---- names of the catalogue ----
    static constexpr const char* kPagePrefix = "UI";
    static constexpr const char* kModePrefix = "UIMode";
    static constexpr const char* kSubPageSeparator = "_";
    static constexpr const char* kHomeMode = "Home";
    static constexpr const char* kBattleMode = "Battle";
    static constexpr const char* kDebugPanelName = "UIDebugger";
    // The five groups (direct children of the root); the two hidden ones are inactive objects.
    static constexpr const char* kGroupActive = "GroupActive";
    static constexpr const char* kGroupInactive = "GroupInactive";
    static constexpr const char* kGroupOverlay = "GroupOverlay";
    static constexpr const char* kGroupMode = "GroupMode";
    static constexpr const char* kGroupModeInactive = "GroupModeInactive";
    // The layers of the root besides the groups (see ui_root.h for the order they draw in).
    static constexpr const char* kLayerBars = "LayerBars";
    static constexpr const char* kLayerPopup = "LayerPopup";
    static constexpr const char* kLayerMessage = "LayerMessage";
    static constexpr const char* kLayerTip = "LayerTip";
    static constexpr const char* kLayerEffect = "LayerEffect";
    static constexpr const char* kLayerStatic = "LayerStatic";
    static constexpr const char* kLayerTutorial = "LayerTutorial";
    static constexpr const char* kLayerDebug = "LayerDebug";

    /// The page manager; throws std::runtime_error when the scene has none (start-up code that cannot go on
    /// without it).
    static UIMain& Require();

    /// Template address and object name of the page `name` (page prefix + name).
    static std::string PageAddress(std::string_view name);
    /// Of the mode page `mode` (mode prefix + mode).
    static std::string ModeAddress(std::string_view mode);
    /// Of the sub-page `page` of the mode `mode` (mode prefix + mode + separator + page).
    static std::string ModeSubPageAddress(std::string_view mode, std::string_view page);

    /// Capacity handed to the page cache.
    int cacheSize = 10;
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
    /// The root canvas.
    engine::Ref<engine::Canvas> canvas;
    /// The page cache (added to the root by Init).
    engine::Ref<UICache> uiCache;
    /// Mode name -> mode page object.
    std::unordered_map<std::string, engine::Ref<engine::Transform>> modePageDict;

    /// Finds the five groups (throws when one is missing), adds the page cache, creates the header and the
    /// footer in the bars layer, creates the home and then the battle mode page, and starts InitDebugger.
    engine::Task<> Init();
    /// Opens the page `name` in the group of `pageType`: from the cache (a move; `onComplete` does not
    /// run), or created from its template (`onComplete` runs). Gives the page, or null when its template is
    /// missing or creating it failed (logged; the screen stays as it was).
    engine::Task<engine::GameObject*> OpenUI(std::string_view name, UIPageType pageType,
                                             std::function<void()> onComplete = {});
    /// The group of `pageType`: Mode, Overlay, or the active group for anything else.
    engine::Transform* GetGroup(UIPageType pageType) const;
    /// Shows the mode page of `targetMode` (deactivating the one shown before, even when it is the same).
    /// A mode without a page is logged and the shown mode stays.
    void OnModeUI(std::string_view targetMode);
    /// Creates the mode page `name`, parked; fails when its template is missing or the mode exists.
    engine::Task<> CreateModeUI(std::string name);
    /// Creates the sub-page `name` of the mode `modeName` and, 0.05 s later, parks it in that mode page's
    /// hidden sub-page group; fails when the template or the mode page is missing.
    engine::Task<> CreateModeSubPage(std::string name, std::string modeName);
    /// Creates the page `name` in the root's static layer, outside every group and the cache (the acting
    /// overlay); fails when its template is missing.
    engine::Task<engine::GameObject*> CreateStaticPage(std::string name);
    /// Creates the page `name` under `parent`, outside the cache; fails when its template is missing.
    engine::Task<engine::GameObject*> CreateSecPageUI(std::string name, engine::Transform* parent);
    /// Parks `targetPage` in the hidden group.
    void CloseUI(engine::Transform* targetPage);
    /// In debug mode only: creates the debug panel in the debug layer and initialises it.
    engine::Task<> InitDebugger();

    /// A direct child of the root by name (a group or a layer), or null.
    engine::Transform* Layer(std::string_view name) const;
    /// True while the template of the page `fullName` is being loaded by an OpenUI.
    bool IsLoading(std::string_view fullName) const { return loadingPages_.contains(std::string(fullName)); }

private:
    /// The header and the footer, into the bars layer (once).
    engine::Task<> CreateBars();
    engine::Task<engine::GameObject*> OpenRoutine(std::string fullName, UIPageType pageType,
                                                  std::function<void()> onComplete);
    std::unordered_set<std::string> loadingPages_;
};
