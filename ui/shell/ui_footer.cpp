/*
 * Builds the footer bar from the registered tabs and runs it by events. BuildUIFooter creates one
 * button per tab and collects the badges that have a query; a tap goes to HomePageOpener, and the
 * marking comes back as a select event handled by OnSelect. Builder and handlers find the tab
 * parts by object name, so both must use the same UIFooter constants.
 */
#include "ui/shell/ui_footer.h"

#include <vector>

#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/shell/footer_tabs.h"
#include "ui/shell/home_page_opener.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_dynamic_target_attacher.h"
#include "ui/widgets/ui_localization.h"

namespace {

// Looks at direct children only and gives the first match. A null parent gives null, so callers
// need just one test.
engine::Transform* ChildNamed(const engine::Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (engine::Transform* child : parent->children())
        if (child->gameObject().name() == name) return child;
    return nullptr;
}

// A missing child is skipped, so a tab need not have every part.
void SetChildActive(engine::Transform& tab, const char* child, bool active) {
    if (engine::Transform* t = ChildNamed(&tab, child)) t->gameObject().SetActive(active);
}

// The tab's preferred size to (width, its preferred height); the tab animations run on unscaled time.
void TweenTabWidth(engine::Transform& tab, float width) {
    auto* element = tab.gameObject().GetComponent<engine::LayoutElement>();
    if (!element) return;
    engine::Ref<engine::LayoutElement> ref = element;
    // The tween callbacks run on later frames, when the element may be gone; the reference lets
    // them notice that, where a plain pointer would dangle.
    engine::Tween::KillAll(element);
    // An earlier width tween is ended first so that two do not write the same size. The new one
    // starts from the current width, so a quick change of tabs does not jump.
    engine::Tween::To([ref] { return ref ? engine::Vec2{ref->preferredWidth(), ref->preferredHeight()} : engine::Vec2{}; },
                      [ref](engine::Vec2 v) {
                          if (!ref) return;
                          ref->SetPreferredWidth(v.x);
                          ref->SetPreferredHeight(v.y);
                      },
                      engine::Vec2{width, element->preferredHeight()}, 0.1f)
        .SetEase(engine::Ease::OutSine)
        .SetUnscaled()
        .SetTarget(element);
}

}  // namespace

// Listening lasts until OnDestroy rather than ending in OnHide, because the bar must still hear
// the show event that brings it back.
void UIFooter::Start() {
    EventManager::StartListening<FooterArgs>(FooterEvents::EVENT_SHOW_FOOTER_UI, this, &UIFooter::OnShow);
    EventManager::StartListening<FooterArgs>(FooterEvents::EVENT_HIDE_FOOTER_UI, this, &UIFooter::OnHide);
    EventManager::StartListening<FooterArgs>(FooterEvents::EVENT_ON_SELECT_FOOTER_UI, this, &UIFooter::OnSelect);
    EventManager::StartListening<FooterArgs>(FooterEvents::EVENT_ON_REFRESH_FOOTER_UI, this, &UIFooter::OnRefresh);
}

// Mirrors Start: each key is released with the same object and method, so an event added there
// needs its line here.
void UIFooter::OnDestroy() {
    EventManager::StopListening<FooterArgs>(FooterEvents::EVENT_SHOW_FOOTER_UI, this, &UIFooter::OnShow);
    EventManager::StopListening<FooterArgs>(FooterEvents::EVENT_HIDE_FOOTER_UI, this, &UIFooter::OnHide);
    EventManager::StopListening<FooterArgs>(FooterEvents::EVENT_ON_SELECT_FOOTER_UI, this, &UIFooter::OnSelect);
    EventManager::StopListening<FooterArgs>(FooterEvents::EVENT_ON_REFRESH_FOOTER_UI, this, &UIFooter::OnRefresh);
}

void UIFooter::SetBadges() {
    // The query is called untested because BuildUIFooter adds an entry only when it has one.
    for (const Badge& badge : badges_)
        if (badge.dot) badge.dot->SetActive(badge.query());
}

// Gives the address of the field so that the builder can fill it. Any other name gives null; such
// a badge has no field but is still driven through badges_.
engine::Ref<engine::GameObject>* UIFooter::BadgeField(std::string_view badge) {
    if (badge == kUnitRedDot) return &UnitRedDot;
    if (badge == kTalentRedDot) return &TalentRedDot;
    if (badge == kUpgradeRedDot) return &UpgradeRedDot;
    return nullptr;
}

void UIFooter::OnShow(FooterArgs*) {
    gameObject().SetActive(true);
    // Badges are asked again on showing, since their state may have changed while the bar was
    // hidden.
    SetBadges();
}

void UIFooter::OnHide(FooterArgs*) { gameObject().SetActive(false); }

void UIFooter::OnRefresh(FooterArgs*) { SetBadges(); }

void UIFooter::OnSelect(FooterArgs* args) {
    // The null test matters because footer events can come without a payload.
    if (!args || !groupTab) return;
    const std::string& page = args->tabName;
    // A home page without a tab of its own (the upgrades, opened from the lobby) marks no tab.
    engine::Transform* tab = ChildNamed(groupTab.get(), kTabPrefix + page);
    if (!tab) engine::Log::Info("the footer has no tab for '{}': no tab is marked", page);
    // Remembered even when no tab matches, so selected_ names the requested page and not
    // necessarily a marked tab.
    selected_ = page;
    if (tab) TweenTabWidth(*tab, selectedTabWidth);
    // Walks a copy of the child list, so the loop does not depend on the list staying unchanged
    // while tabs are altered. With no matching tab, each one is put back to its unselected look.
    for (engine::Transform* other : std::vector<engine::Transform*>(groupTab->children())) {
        if (other == tab || other->gameObject().name() == kLabel) continue;
        SetChildActive(*other, kHighlight, false);
        SetChildActive(*other, kLabel, false);
        if (engine::Transform* icon = ChildNamed(other, kIcon)) {
            // The raise started by an earlier selection may still be running and would overwrite
            // the reset below.
            engine::Tween::KillAll(icon);
            icon->SetLocalScale({1, 1, 1});
            icon->SetLocalPosition({0, 0, 0});
        }
        TweenTabWidth(*other, originalTabWidth);
    }
    // Without a tab the sub panels are left as they are.
    if (!tab) return;
    // Highlight and label are built hidden, so this is what first makes them visible.
    SetChildActive(*tab, kHighlight, true);
    SetChildActive(*tab, kLabel, true);
    if (engine::Transform* icon = ChildNamed(tab, kIcon))
        engine::Tween::LocalMoveY(*icon, 36, 0.2f).SetEase(engine::Ease::OutBack).SetUnscaled();
    if (!groupSub) return;
    // All panels are hidden before the matching one is shown, so at most one is visible; a page
    // without a panel leaves none.
    for (engine::Transform* sub : groupSub->children()) sub->gameObject().SetActive(false);
    if (engine::Transform* sub = ChildNamed(groupSub.get(), kSubPanelPrefix + page)) {
        sub->gameObject().SetActive(true);
        // The panel is put back to its start position so that it slides in again each time its
        // page is selected.
        sub->SetLocalPosition({0, 0, 0});
        engine::Tween::KillAll(sub);
        engine::Tween::MoveY(*sub, footerHeight, 0.3f).SetEase(engine::Ease::OutSine).SetUnscaled();
    }
}

// ---------------------------------------------------------------- template

namespace {

// The badge starts hidden and is shown only when SetBadges gets true from its query.
engine::GameObject& Badge(engine::GameObject& tab, const std::string& name) {
    engine::GameObject& dot = engine::GameObject::CreateUI(name, &tab.transform());
    ui::Place(dot, {0.5f, 1}, {0.5f, 0.5f}, {52, -40}, {44, 44});
    ui::Panel(dot, "", ui::theme::kBadge);
    dot.SetActive(false);
    return dot;
}

}  // namespace

// Tabs are read once, here, so a feature must register its tab before the footer is built. The
// component is added first because its size fields are used for the layout below.
void BuildUIFooter(engine::GameObject& root) {
    auto& footer = root.AddComponent<UIFooter>();
    ui::Place(root, {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, footer.footerHeight}, /*stretchX=*/true);
    ui::Panel(root, "footer_bg", ui::theme::kFooterBar, /*raycastTarget=*/true);

    footer.groupSub = &ui::Child(root, "GroupSub").transform();
    engine::GameObject& tabs = ui::Child(root, "GroupTab");
    auto& row = tabs.AddComponent<engine::HorizontalLayoutGroup>();
    row.padding = {10, 10, 10, 10};
    row.SetSpacing(4);
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // Without forced expansion the tabs follow their preferred widths, which is what lets the
    // selected one grow when TweenTabWidth changes them.
    row.SetChildForceExpandWidth(false);
    footer.groupTab = &tabs.transform();

    for (const FooterTab& info : FooterTabs::Ordered()) {
        // OnSelect finds the tab by this same prefix and page name, so changing one side alone
        // would leave tabs unmarked.
        engine::GameObject& tab = engine::GameObject::CreateUI(std::string(UIFooter::kTabPrefix) + info.page,
                                                               &tabs.transform());
        auto& element = tab.AddComponent<engine::LayoutElement>();
        element.SetPreferredWidth(footer.originalTabWidth);
        // The 20 taken off matches the row's padding of 10 above and 10 below.
        element.SetPreferredHeight(footer.footerHeight - 20);
        ui::MakeButton(tab);
        tab.AddComponent<ButtonFeedbackHandler>().hapticType = HapticType::Selection;
        // The listener outlives this loop and the list it walks, so it captures its own copy of
        // the page name.
        std::string page = info.page;
        tab.GetComponent<engine::Button>()->onClick.AddListener([page] { HomePageOpener::Open(page); });

        engine::GameObject& highlight = ui::Child(tab, UIFooter::kHighlight);
        ui::Panel(highlight, "tab_highlight_bg", ui::theme::kTabHighlight);
        highlight.SetActive(false);
        engine::Image& icon = ui::Icon(tab, UIFooter::kIcon, info.icon, {0, 0}, {120, 120});
        if (info.dynamicTarget)
            icon.gameObject().AddComponent<UIDynamicTargetAttacher>().targetType = *info.dynamicTarget;
        engine::GameObject& label = engine::GameObject::CreateUI(UIFooter::kLabel, &tab.transform());
        ui::Place(label, {0.5f, 0}, {0.5f, 0}, {0, 8}, {0, 56}, /*stretchX=*/true);
        ui::LocalizedLabel(label, "Text", info.titleKey, ui::theme::kFontMinor, engine::TextAnchor::MiddleCenter,
                           ui::theme::kTextEmphasis);
        label.SetActive(false);

        // This skips the rest of the loop body, so steps meant for every tab belong above it.
        if (info.badge.empty()) continue;
        engine::GameObject& dot = Badge(tab, info.badge);
        if (engine::Ref<engine::GameObject>* field = footer.BadgeField(info.badge)) *field = &dot;
        // A badge without a query never enters badges_, so SetBadges leaves it hidden.
        if (info.badgeQuery) footer.badges_.push_back({&dot, info.badgeQuery});
    }
}
