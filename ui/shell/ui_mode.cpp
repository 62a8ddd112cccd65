/*
 * Switches sub-pages inside a mode page by moving them between child groups, and builds the
 * templates of the mode pages. The base mode swaps at once: it finds the requested object among
 * the hidden children by its full name, parks the shown one and brings the new one in. The home
 * mode hands a sub-page request to the home navigation instead, and its select handler runs the
 * slide, passing the leaving page through a third group. Requests are heard between Activate and
 * Deactivate, and the first Activate of the home mode also records its pages.
 */
#include "ui/shell/ui_mode.h"

#include <vector>

#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/shell/home_navigation.h"
#include "ui/shell/ui_main.h"
#include "ui/widgets/ui_localization.h"

namespace {

engine::Transform* ChildNamed(const engine::Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (engine::Transform* child : parent->children())
        if (child->gameObject().name() == name) return child;
    return nullptr;
}

constexpr const char* kGroupCache = "GroupCache";

}  // namespace

// ---------------------------------------------------------------- UIMode

void UIMode::Start() {
    if (groupActive) groupActive->gameObject().SetActive(true);
    if (groupInactive) groupInactive->gameObject().SetActive(false);
}

// The event manager was given a pointer to this object, so the listener has to go before the
// object does.
void UIMode::OnDestroy() { Deactivate(); }

void UIMode::Activate() {
    EventManager::StartListening<ModeSubPageArgs>(ModeEvents::EVENT_MODE_ON_SUBPAGE_UI, this, &UIMode::OpenSubPage);
}

void UIMode::Deactivate() {
    EventManager::StopListening<ModeSubPageArgs>(ModeEvents::EVENT_MODE_ON_SUBPAGE_UI, this, &UIMode::OpenSubPage);
}

void UIMode::OpenSubPage(ModeSubPageArgs* args) {
    if (!args) return;
    // The full name holds the mode too: mode Battle and page Shop give UIModeBattle_Shop, so a
    // page of another mode is not found here.
    std::string fullName = UIMain::ModeSubPageAddress(args->modeName, args->targetPage);
    gameObject().SetActive(true);
    engine::Transform* selected = selectedPage.get();
    // The shown page is in the active group, where the search below does not look; without this
    // return a repeated request would end in the warning.
    if (selected && selected->gameObject().name() == fullName) return;
    engine::Transform* target = ChildNamed(groupInactive.get(), fullName);
    if (!target) {
        engine::Log::Warning("mode page '{}' has no sub-page '{}': the shown one stays", name(), fullName);
        return;
    }
    if (selected) selected->SetParent(groupInactive.get(), true);
    selectedPage = target;
    target->SetParent(groupActive.get(), true);
}

void UIModeBattle::OnDebugChangeMode() {
    if (Game* game = Game::Instance()) game->OnChangeState(GameStates::Home);
}

// ---------------------------------------------------------------- UIModeHome

std::string UIModeHome::HomePageName(std::string_view page) {
    return UIMain::ModeSubPageAddress(UIMain::kHomeMode, page);
}

void UIModeHome::Activate() {
    // Without a page manager or a rect the width stays 0 and both slide positions fall on the
    // centre, so pages change without travel. A width of 1080 puts them at -1080 and 1080.
    float width = 0;
    if (UIMain* ui = UIMain::Instance())
        if (auto* root = ui->gameObject().rectTransform()) width = root->rect().width;
    leftPagePos = {-width, 0};
    rightPagePos = {width, 0};
    gameObject().SetActive(true);
    // Once per object: later activations keep the recorded pages, including those OnSelect added,
    // and leave the navigation's order and index alone.
    if (!pagesBuilt_) {
        pagesBuilt_ = true;
        dictPage.clear();
        // Hidden pages come first, then a shown one, then one sliding out; the map keeps insertion
        // order, which becomes the page order of the navigation.
        for (engine::Transform* group : {groupInactive.get(), groupActive.get(), groupCache.get()}) {
            if (!group) continue;
            for (engine::Transform* page : group->children()) dictPage[page->gameObject().name()] = page;
        }
        // An empty page name gives the bare prefix UIModeHome_, so UIModeHome_Shop enters the
        // order as Shop; a child without the prefix keeps its full name.
        std::string prefix = HomePageName("");
        std::vector<std::string> order;
        for (const auto& [key, page] : dictPage)
            order.push_back(key.rfind(prefix, 0) == 0 ? key.substr(prefix.size()) : key);
        HomeNavigation::Init(std::move(order));
        // A new home mode (a fresh start or a restart) has shown no page yet.
        HomeNavigation::lastIndex = -1;
    }
    EventManager::StartListening<HomePageArgs>(HomeEvents::EVENT_HOME_ONSELECT_UI, this, &UIModeHome::OnSelect);
    // OpenSubPage is virtual, so the base class pointer still reaches the home override.
    // Deactivate names the same pointer to match this registration.
    EventManager::StartListening<ModeSubPageArgs>(ModeEvents::EVENT_MODE_ON_SUBPAGE_UI, this, &UIMode::OpenSubPage);
    if (groupInactive) groupInactive->gameObject().SetActive(false);
}

void UIModeHome::Deactivate() {
    EventManager::StopListening<HomePageArgs>(HomeEvents::EVENT_HOME_ONSELECT_UI, this, &UIModeHome::OnSelect);
    EventManager::StopListening<ModeSubPageArgs>(ModeEvents::EVENT_MODE_ON_SUBPAGE_UI, this, &UIMode::OpenSubPage);
}

void UIModeHome::OnDestroy() { Deactivate(); }

void UIModeHome::OpenSubPage(ModeSubPageArgs* args) {
    if (args && args->modeName == UIMain::kHomeMode) HomeNavigation::OnOpen(args->targetPage);
}

void UIModeHome::OnSelect(HomePageArgs* args) {
    if (!args) return;
    std::string key = HomePageName(args->targetPage);
    gameObject().SetActive(true);
    auto it = dictPage.find(key);
    engine::Transform* page = it == dictPage.end() ? nullptr : it->second.get();
    if (!page) {
        // A sub-page created after the first activation (a feature that creates its page later) joins the
        // pages, last in their order.
        page = ChildNamed(groupInactive.get(), key);
        if (page) {
            dictPage[key] = page;
            HomeNavigation::listModeHome.push_back(args->targetPage);
        }
    }
    engine::Transform* selected = selectedPage.get();
    // Null is tested first: with no page shown and none found both are null, and the request must
    // still reach the warning.
    if (selected && selected == page) return;
    if (!page) {
        // Sliding the shown page out with nothing coming in would leave an empty screen.
        engine::Log::Warning("the home mode has no page '{}': the shown one stays", args->targetPage);
        return;
    }
    if (selected) {
        // The old page leaves the active group before its slide starts; ResetPagePosition moves it
        // on to the hidden group when the slide ends.
        cachePage = selected;
        selected->SetParent(groupCache.get(), true);
        AnimatePageExit(selected, args->isMovingLeft);
    }
    selectedPage = page;
    AnimatePageEnter(page, args->isMovingLeft);
}

// The slides run on unscaled time, like every animation of the shell: they play the same at any game speed.
void UIModeHome::AnimatePageExit(engine::Transform* page, bool isMovingLeft) {
    if (!page) return;
    engine::Tween::KillAll(page);
    // The slide may outlive the mode or the page, so the callback holds references it can test
    // instead of raw pointers.
    engine::Ref<UIModeHome> self = this;
    engine::Ref<engine::Transform> leaving = page;
    engine::Tween::LocalMoveX(*page, isMovingLeft ? leftPagePos.x : rightPagePos.x, fadeInDuration)
        .SetEase(engine::Ease::Linear)
        .SetUnscaled()
        .OnComplete([self, leaving] {
            if (self) self->ResetPagePosition(leaving.get());
        });
}

void UIModeHome::AnimatePageEnter(engine::Transform* page, bool isMovingLeft) {
    if (!page) return;
    // The side opposite to the exit: moving left at a width of 1080, the new page goes from 1080
    // to 0 while the old one goes from 0 to -1080. The shared duration and linear ease keep their
    // edges together.
    engine::Vec2 start = isMovingLeft ? rightPagePos : leftPagePos;
    page->SetLocalPosition({start.x, start.y, 0});
    page->SetParent(groupActive.get(), true);
    // A page chosen again while still sliding out has its exit slide running; left alive, that
    // slide would drag it away and then park the page now selected.
    engine::Tween::KillAll(page);
    engine::Tween::LocalMoveX(*page, 0, fadeInDuration).SetEase(engine::Ease::Linear).SetUnscaled();
}

void UIModeHome::ResetPagePosition(engine::Transform* page) {
    if (!page) return;
    page->SetParent(groupInactive.get(), true);
    page->SetLocalPosition({0, 0, 0});
}

void UIModeHome::OnDebugChangeMode() {
    if (Game* game = Game::Instance()) game->OnChangeState(GameStates::Battle);
}

// ---------------------------------------------------------------- templates

namespace {

constexpr engine::Color kDebugSwitch = engine::Color::FromBytes(120, 120, 140, 200);

// The shown and the hidden sub-page groups every mode page has (the hidden one inactive from the start).
void BuildGroups(engine::GameObject& root, UIMode& mode) {
    mode.groupActive = &ui::Child(root, UIMain::kGroupActive).transform();
    engine::GameObject& hidden = ui::Child(root, UIMain::kGroupInactive);
    hidden.SetActive(false);
    mode.groupInactive = &hidden.transform();
}

// A developer's switch between the modes, only in debug mode.
template <class Mode>
void AddDebugSwitch(engine::GameObject& root, Mode& mode) {
    // The flag is read when the page is built, so changing it later neither adds nor removes the
    // button.
    Game* game = Game::Instance();
    if (!game || !game->isDebugMode) return;
    engine::GameObject& button = engine::GameObject::CreateUI("BtnDebugMode", &root.transform());
    ui::Place(button, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {90, 90});
    ui::Panel(button, "btn_debug", kDebugSwitch);
    engine::Ref<Mode> target = &mode;
    ui::MakeButton(button).onClick.AddListener([target] {
        if (target) target->OnDebugChangeMode();
    });
}

}  // namespace

void BuildUIModeHome(engine::GameObject& root) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::kHome);
    auto& mode = root.AddComponent<UIModeHome>();
    // The page sliding out is drawn behind the one sliding in.
    mode.groupCache = &ui::Child(root, kGroupCache).transform();
    BuildGroups(root, mode);
    // Added after the groups, so the button draws over the pages and takes touches first.
    AddDebugSwitch(root, mode);
}

void BuildUIModeBattle(engine::GameObject& root) {
    ui::Stretch(root);
    auto& mode = root.AddComponent<UIModeBattle>();
    BuildGroups(root, mode);
    AddDebugSwitch(root, mode);
}

void BuildEmptySubPage(engine::GameObject& root, const char* titleKey) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::kPage);
    // Below the header bar's place, so the title reads when the bars are shown.
    engine::GameObject& title = engine::GameObject::CreateUI("Title", &root.transform());
    ui::Place(title, {0.5f, 1}, {0.5f, 1}, {0, -220}, {0, 110}, /*stretchX=*/true);
    ui::LocalizedLabel(title, "Text", titleKey, ui::theme::kFontTitle, engine::TextAnchor::MiddleCenter,
                       ui::theme::kPageTextSoft);
}
