// The two mode pages and what they show. A mode page holds its sub-pages in two child groups (shown and
// hidden); the page manager activates one mode page at a time (UIMain::OnModeUI).
//   The battle mode swaps the requested sub-page in on EVENT_MODE_ON_SUBPAGE_UI (ModeNavigation).
//   The home mode slides between its pages like a carousel on EVENT_HOME_ONSELECT_UI (HomeNavigation):
//   the page that leaves slides out by one screen width while the new one slides in from the other side.
// A request for a page the mode does not hold is logged and the shown page stays.
#pragma once

#include <string>
#include <tsl/ordered_map.h>

#include "core/base/singleton.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "ui/shell/home_events.h"
#include "ui/shell/mode_events.h"

class UIMode : public engine::Component {
public:
    /// The sub-page shown now, or none.
    engine::Ref<engine::Transform> selectedPage;
    /// Child group of the hidden sub-pages (an inactive object); named like the root's hidden group.
    engine::Ref<engine::Transform> groupInactive;
    /// Child group of the shown sub-page.
    engine::Ref<engine::Transform> groupActive;

    /// Starts hearing the sub-page request.
    virtual void Activate();
    /// Stops hearing it.
    virtual void Deactivate();
    /// Shows the requested sub-page of this mode.
    virtual void OpenSubPage(ModeSubPageArgs* args);
    /// Does nothing.
    virtual void CloseSubPage() {}

protected:
    void Start() override;
    void OnDestroy() override;
};

class UIModeBattle : public UIMode {
public:
    /// A developer button of the template: back to the home state.
    void OnDebugChangeMode();
};

class UIModeHome : public UIMode {
public:
    /// Slide time in seconds.
    float fadeInDuration = 0.25f;
    /// Child group of the page that slides out.
    engine::Ref<engine::Transform> groupCache;
    /// The page that slid out last.
    engine::Ref<engine::Transform> cachePage;
    /// (-width, 0) and (width, 0) of the UI root, measured on each activation.
    engine::Vec2 leftPagePos;
    engine::Vec2 rightPagePos;
    /// Object name -> home page, built on the first activation, in page order.
    tsl::ordered_map<std::string, engine::Ref<engine::Transform>> dictPage;

    /// The home page object name of the page `page` (home page prefix + page).
    static std::string HomePageName(std::string_view page);

    void Activate() override;
    void Deactivate() override;
    /// The home mode's answer to a sub-page request for itself: the page is brought forward through the
    /// home navigation (with its slide); requests for other modes are ignored.
    void OpenSubPage(ModeSubPageArgs* args) override;
    /// The handler of the home select event.
    void OnSelect(HomePageArgs* args);
    void AnimatePageExit(engine::Transform* page, bool isMovingLeft);
    void AnimatePageEnter(engine::Transform* page, bool isMovingLeft);
    void ResetPagePosition(engine::Transform* page);
    /// A developer button of the template: to the battle state.
    void OnDebugChangeMode();

protected:
    void OnDestroy() override;

private:
    bool pagesBuilt_ = false;
};

/// Builds the home mode page's template into `root`.
void BuildUIModeHome(engine::GameObject& root);
/// Builds the battle mode page's template into `root`.
void BuildUIModeBattle(engine::GameObject& root);
/// An empty sub-page for a feature whose page does not exist yet: a full-screen background with the
/// page's title (the localized `titleKey`). The feature's own template replaces it when it comes.
void BuildEmptySubPage(engine::GameObject& root, const char* titleKey);
