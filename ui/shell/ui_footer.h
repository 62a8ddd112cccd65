// The footer bar of the home mode: one tab per home page, as the features registered them (FooterTabs),
// with their badges. It only reacts to its events (FooterControl raises them); a tapped tab opens its home
// page (HomePageOpener). The selected tab is wider and shows its highlight and label, its icon lifted.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "ui/shell/footer_events.h"

class UIFooter : public engine::Component {
public:
    /// Template address of the footer bar.
    static constexpr const char* kTemplateAddress = "UIFooter";
    /// A tab is named the tab prefix + its page name, with children of these names.
    static constexpr const char* kTabPrefix = "Tab_";
    static constexpr const char* kHighlight = "Highlight";
    static constexpr const char* kLabel = "Label";
    static constexpr const char* kIcon = "Icon";
    /// A tab's sub-panel is named the sub-panel prefix + its page name.
    static constexpr const char* kSubPanelPrefix = "Sub_";
    /// The badges the footer keeps a field for, by their object names (FooterTab::badge).
    static constexpr const char* kUnitRedDot = "UnitRedDot";
    static constexpr const char* kTalentRedDot = "TalentRedDot";
    static constexpr const char* kUpgradeRedDot = "UpgradeRedDot";

    /// Parent of the tab objects (a horizontal layout).
    engine::Ref<engine::Transform> groupTab;
    /// Parent of the tabs' sub-panels.
    engine::Ref<engine::Transform> groupSub;
    float originalTabWidth = 186;
    float selectedTabWidth = 290;
    float footerHeight = 220;
    engine::Ref<engine::GameObject> UnitRedDot;
    engine::Ref<engine::GameObject> TalentRedDot;
    /// A badge that nothing drives.
    engine::Ref<engine::GameObject> UpgradeRedDot;

    void OnShow(FooterArgs* args);
    void OnHide(FooterArgs* args);
    void OnSelect(FooterArgs* args);
    void OnRefresh(FooterArgs* args);
    /// Shows each badge exactly when its tab's query says so; a badge without a query is left alone.
    void SetBadges();
    /// The badge field named `badge` (kUnitRedDot and the others), or null for any other name.
    engine::Ref<engine::GameObject>* BadgeField(std::string_view badge);
    /// The page whose tab is selected last, or empty.
    const std::string& selectedTab() const { return selected_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    friend void BuildUIFooter(engine::GameObject& root);
    struct Badge {
        engine::Ref<engine::GameObject> dot;
        std::function<bool()> query;
    };
    std::string selected_;
    /// The badges with a query, left to right.
    std::vector<Badge> badges_;
};

/// Builds the footer bar's template into `root`.
void BuildUIFooter(engine::GameObject& root);
