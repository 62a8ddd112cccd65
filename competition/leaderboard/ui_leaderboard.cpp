#include "competition/leaderboard/ui_leaderboard.h"

#include <algorithm>
#include <cmath>

#include "competition/common/competition_ui.h"
#include "competition/leaderboard/leaderboard_system.h"
#include "competition/rank/rank_system.h"
#include "competition/rank/trophy_helper.h"
#include "core/acting/acting_system.h"
#include "core/assets/game_assets_manager.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/task/cancellation.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

namespace {

// Texts of the page (data/localization/<language>/Text.csv).
constexpr const char* kYourRank = "leaderboard/your_rank";
constexpr const char* kTabMain = "leaderboard/tab_main";
constexpr const char* kTabSummary = "leaderboard/tab_summary";
constexpr const char* kTabLead = "leaderboard/tab_lead";
constexpr const char* kEmptyTab = "leaderboard/empty_tab";
constexpr const char* kRankRoad = "leaderboard/rank_road";

void StopActing() {
    if (ActingSystem* acting = ActingSystem::Instance()) acting->StopActing();
}

/// Scroll position of window row `index` in a window of `rows` rows (1 is the top).
float ScrollPosition(int index, int rows) {
    return rows > 1 ? 1.0f - static_cast<float>(index) / static_cast<float>(rows - 1) : 1.0f;
}

constexpr float kRowHeight = 130;
constexpr float kRowSpacing = 10;

/// `position` moved to the nearest one at which the top of the view falls between two of the `rows` rows, so
/// that at rest no row is cut off at the top of the list (its height holds whole rows, so none at its foot).
float OnWholeRows(const engine::ScrollRect* scroll, float position, int rows) {
    const engine::RectTransform* view = scroll ? scroll->viewport() : nullptr;
    if (!view) return position;
    const float pitch = kRowHeight + kRowSpacing;
    const float range = static_cast<float>(rows) * pitch + kRowSpacing - view->rect().height;
    if (range <= 0) return position;
    float offset = std::clamp(std::round((1 - position) * range / pitch) * pitch, 0.0f, range);
    return 1 - offset / range;
}

}  // namespace

// ---------------------------------------------------------------- row

void LeaderboardViewSlot::Init(const LeaderboardEntry& entry, int rank) {
    args = entry;
    isPlayer = entry.isPlayer;
    if (leaderboardRank) leaderboardRank->SetText(std::to_string(rank));
    if (trophy) trophy->SetText(std::to_string(entry.trophy));
    if (objIsPlayer) objIsPlayer->SetActive(entry.isPlayer);
    // Every row shows its flag, the player's own included (their flag as the profile has it now).
    if (imgFlag) imgFlag->gameObject().SetActive(true);
    if (entry.isPlayer) {
        // The player's row always shows the profile as it is now.
        if (nickname) nickname->SetText(TrophyHelper::GetPlayerName());
        ui::AssignIcon(TrophyHelper::GetPlayerAvatar(), imgAvatar.get());
        ui::AssignSprite(kFlagIconPrefix + TrophyHelper::GetPlayerFlag(), imgFlag.get());
    } else {
        if (nickname) nickname->SetText(entry.nickname);
        ui::AssignIcon(entry.avatar, imgAvatar.get());
        ui::AssignSprite(kFlagIconPrefix + entry.flag, imgFlag.get());
    }
    bool podium = rank >= 1 && rank <= 3;
    if (imgTop3) {
        imgTop3->gameObject().SetActive(podium);
        if (podium) ui::AssignSprite(kTop3IconPrefix + std::to_string(rank), imgTop3.get());
    }
}

// ---------------------------------------------------------------- main view

LeaderboardWindow LeaderboardViewMain::WindowFor(int playerIndex, int boardSize) {
    LeaderboardWindow window;
    window.count = std::clamp(boardSize, 0, kWindowRows);
    int a = std::max(playerIndex, 0);
    window.start = a - kRowsAbove < 0 ? 0 : std::min(a - kRowsAbove, boardSize - window.count);
    window.start = std::max(window.start, 0);
    window.scrollTarget = ScrollPosition(a - window.start, window.count);
    return window;
}

LeaderboardWalk LeaderboardViewMain::PlanWalk(int newPlace, int rankChange, int rowCount) {
    LeaderboardWalk walk;
    const int last = std::max(rowCount - 1, 0);
    walk.newPlace = std::clamp(newPlace, 0, last);
    const int64_t old = static_cast<int64_t>(walk.newPlace) - rankChange;
    walk.oldPlace = static_cast<int>(std::clamp<int64_t>(old, 0, last));
    const int p = walk.newPlace, t = walk.oldPlace;
    // The rows between the two places, the one next to the old place first.
    if (t < p)
        for (int i = t; i < p; ++i) walk.steps.push_back(i);
    else
        for (int i = t; i > p; --i) walk.steps.push_back(i);
    walk.scrollFrom = ScrollPosition(t, rowCount);
    walk.scrollTo = ScrollPosition(p, rowCount);
    walk.scrollDuration = static_cast<float>(std::min(std::abs(static_cast<double>(rankChange)) * 0.1, 1.0));
    return walk;
}

void LeaderboardViewMain::Refresh(const LeaderboardMainArgs& mainArgs) {
    args = mainArgs;
    const int rank = TrophyHelper::GetPlayerRank();
    ui::AssignIcon(TrophyHelper::GetRankIcon(rank), imgRank.get());
    if (textRank) textRank->SetText(competition_ui::UpperCase(TrophyHelper::GetRankDisplayName(rank)));

    if (top) {
        int i = 0;
        for (engine::Transform* child : top->children()) {
            auto* slot = child->gameObject().GetComponent<LeaderboardViewSlot>();
            bool shown = i < static_cast<int>(args.top3.size());
            child->gameObject().SetActive(shown);
            if (slot && shown) slot->Init(args.top3[static_cast<size_t>(i)], i + 1);
            if (++i == 3) break;
        }
    }

    if (!container) return;
    // The old rows leave the layout at once and the object tree at the end of the frame.
    for (engine::Transform* child : container->children()) {
        child->gameObject().SetActive(false);
        engine::Object::Destroy(&child->gameObject());
    }
    const LeaderboardRows empty;
    const LeaderboardRows& rows = args.leaderboard ? *args.leaderboard : empty;
    auto player = std::find_if(rows.begin(), rows.end(), [](const LeaderboardEntry& e) { return e.isPlayer; });
    int a = player == rows.end() ? 0 : static_cast<int>(player - rows.begin());
    LeaderboardWindow window = WindowFor(a, static_cast<int>(rows.size()));
    expectedRows_ = window.count;
    const engine::Template* templ = engine::Templates::Find(rowTemplate);
    if (!templ) {
        engine::Log::Error("no leaderboard row template '{}'", rowTemplate);
        expectedRows_ = 0;
        return;
    }
    for (int i = window.start; i < window.start + window.count; ++i) {
        engine::GameObject& go = engine::Instantiate(*templ, container.get());
        if (auto* slot = go.GetComponent<LeaderboardViewSlot>()) slot->Init(rows[static_cast<size_t>(i)], i + 1);
    }
    if (scrollRect) {
        engine::ScrollRect* scroll = scrollRect.get();
        engine::Tween::KillAll(scroll);
        engine::Tween::To([scroll] { return scroll->verticalNormalizedPosition(); },
                          [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); },
                          OnWholeRows(scroll, window.scrollTarget, window.count), kRefreshScrollDuration)
            .SetTarget(scroll);
    }
}

void LeaderboardViewMain::UpdateLeaderboard(const LeaderboardMainArgs& mainArgs) { UpdateRoutine(mainArgs).Forget(); }

engine::Task<> LeaderboardViewMain::UpdateRoutine(LeaderboardMainArgs mainArgs) {
    if (ActingSystem* acting = ActingSystem::Instance()) acting->OnActing();
    std::function<void()> done = mainArgs.doneCallback;
    engine::Ref<LeaderboardViewMain> self = this;
    try {
        // Waits for the rows of the last Refresh: the replaced ones leave at the end of its frame.
        int waited = 0;
        while (self && container && container->childCount() != expectedRows_ && waited < kMaxRowWaitFrames) {
            co_await engine::NextFrame();
            ++waited;
        }
        if (!self || !container || container->childCount() != expectedRows_ || expectedRows_ == 0) {
            engine::Log::Warning("the leaderboard rows did not arrive; the walk is skipped");
        } else {
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*container->gameObject().rectTransform());
            std::vector<engine::Ref<engine::Transform>> rows;
            int p = -1;
            for (engine::Transform* child : container->children()) {
                auto* slot = child->gameObject().GetComponent<LeaderboardViewSlot>();
                if (p < 0 && slot && slot->IsPlayer()) p = static_cast<int>(rows.size());
                rows.emplace_back(child);
            }
            LeaderboardWalk walk = PlanWalk(std::max(p, 0), mainArgs.rankChange, static_cast<int>(rows.size()));
            engine::Log::Info("leaderboard walk over {} rows", rows.size());
            engine::Log::Info("leaderboard walk from place {} to {}", walk.oldPlace, walk.newPlace);

            if (scrollRect) {
                engine::ScrollRect* scroll = scrollRect.get();
                engine::Tween::KillAll(scroll);
                scroll->SetVerticalNormalizedPosition(walk.scrollFrom);
                engine::Tween::To([scroll] { return scroll->verticalNormalizedPosition(); },
                                  [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); },
                                  OnWholeRows(scroll, walk.scrollTo, static_cast<int>(rows.size())),
                                  walk.scrollDuration)
                    .SetDelay(walk.scrollDelay)
                    .SetTarget(scroll);
            }
            if (layout) layout->SetEnabled(false);
            // The content keeps its height while its rows move by hand: sized by the switched-off layout it would
            // shrink to nothing, and the scroll could not follow the player's row.
            engine::Ref<engine::ContentSizeFitter> fitter =
                container->gameObject().GetComponent<engine::ContentSizeFitter>();
            if (fitter) fitter->SetEnabled(false);

            engine::Ref<engine::Transform> player = rows[static_cast<size_t>(walk.newPlace)];
            // The old order: the player's row back at its old place, the rows between one place nearer.
            for (auto it = walk.steps.rbegin(); it != walk.steps.rend(); ++it)
                if (player && rows[static_cast<size_t>(*it)])
                    SwapTransformStatic(*player, *rows[static_cast<size_t>(*it)]);
            co_await engine::NextFrame();
            for (int step : walk.steps) {
                if (player && rows[static_cast<size_t>(step)])
                    SwapTransform(*player, *rows[static_cast<size_t>(step)], kStepDuration);
                co_await engine::Delay(kStepDuration);
            }
            co_await engine::Delay(kEndPause);
            if (self && layout) layout->SetEnabled(true);
            if (self && fitter) fitter->SetEnabled(true);
        }
    } catch (const engine::OperationCanceled&) {
        engine::Log::Warning("the leaderboard walk was cut short");
    }
    try {
        if (done) done();
    } catch (...) {
        StopActing();
        throw;
    }
    StopActing();
}

void LeaderboardViewMain::SwapTransformStatic(engine::Transform& a, engine::Transform& b) {
    engine::Vec3 pa = a.localPosition();
    a.SetLocalPosition(b.localPosition());
    b.SetLocalPosition(pa);
}

void LeaderboardViewMain::SwapTransform(engine::Transform& a, engine::Transform& b, float animationDuration) {
    engine::Vec3 pa = a.localPosition(), pb = b.localPosition();
    engine::Tween::KillAll(&a);
    engine::Tween::KillAll(&b);
    engine::Tween::LocalMove(a, pb, animationDuration);
    engine::Tween::LocalMove(b, pa, animationDuration);
}

void LeaderboardViewMain::Open() { gameObject().SetActive(true); }

void LeaderboardViewMain::Close() { gameObject().SetActive(false); }

// ---------------------------------------------------------------- page

void UILeaderboard::Awake() {
    EventManager::StartListening<LeaderboardTabArgs>(LeaderboardEvents::EVENT_LEADERBOARD_TAB_UI, this,
                                                     &UILeaderboard::OnTab);
    EventManager::StartListening<LeaderboardRefreshArgs>(LeaderboardEvents::EVENT_LEADERBOARD_REFRESH_UI, this,
                                                         &UILeaderboard::OnRefresh);
    EventManager::StartListening<LeaderboardMainArgs>(LeaderboardEvents::EVENT_LEADERBOARD_UPDATE_UI, this,
                                                      &UILeaderboard::OnUpdateLeaderboard);
}

void UILeaderboard::OnDestroy() {
    EventManager::StopListening<LeaderboardTabArgs>(LeaderboardEvents::EVENT_LEADERBOARD_TAB_UI, this,
                                                    &UILeaderboard::OnTab);
    EventManager::StopListening<LeaderboardRefreshArgs>(LeaderboardEvents::EVENT_LEADERBOARD_REFRESH_UI, this,
                                                        &UILeaderboard::OnRefresh);
    EventManager::StopListening<LeaderboardMainArgs>(LeaderboardEvents::EVENT_LEADERBOARD_UPDATE_UI, this,
                                                     &UILeaderboard::OnUpdateLeaderboard);
}

void UILeaderboard::OnRefresh(LeaderboardRefreshArgs* refresh) {
    if (!refresh) return;
    if (mainView) mainView->Refresh(refresh->mainArgs);
    if (summaryView) summaryView->args = refresh->summaryArgs;
    if (leadView) leadView->args = refresh->leadArgs;
}

void UILeaderboard::OnUpdateLeaderboard(LeaderboardMainArgs* update) {
    if (!update) return;
    if (!mainView) {
        // Nothing to animate: the board's own follow-up still runs.
        if (update->doneCallback) update->doneCallback();
        return;
    }
    mainView->UpdateLeaderboard(*update);
}

void UILeaderboard::Reset() {
    if (mainView) mainView->Close();
    if (summaryView) summaryView->Close();
    if (leadView) leadView->Close();
    for (auto* tab : {tabMain.get(), tabSummary.get(), tabLead.get()})
        if (tab) tab->SetActive(false);
}

void UILeaderboard::OnTab(LeaderboardTabArgs* tab) {
    Reset();
    if (!tab) return;
    switch (tab->tabType) {
        case LeaderboardTabType::Main:
            if (mainView) mainView->Open();
            if (tabMain) tabMain->SetActive(true);
            break;
        case LeaderboardTabType::Summary:
            if (summaryView) summaryView->Open();
            if (tabSummary) tabSummary->SetActive(true);
            break;
        case LeaderboardTabType::Lead:
            if (leadView) leadView->Open();
            if (tabLead) tabLead->SetActive(true);
            break;
    }
}

void UILeaderboard::OnTabMain() {
    if (auto* board = LeaderboardSystem::Instance()) board->OnTab(LeaderboardTabType::Main);
}

void UILeaderboard::OnTabSummary() {
    if (auto* board = LeaderboardSystem::Instance()) board->OnTab(LeaderboardTabType::Summary);
}

void UILeaderboard::OnTabLead() {
    if (auto* board = LeaderboardSystem::Instance()) board->OnTab(LeaderboardTabType::Lead);
}

void UILeaderboard::OnRankRoad() {
    if (RankSystem* ranks = RankSystem::Instance()) ranks->Open().Forget();
}

// ---------------------------------------------------------------- templates

namespace {

using competition_ui::Call;

constexpr float kRowWidth = 1040;
constexpr float kPageTop = 215;       // below the header bar
constexpr float kMainTop = 500;       // where the tab views start
constexpr float kFooterHeight = 220;  // above the footer bar
constexpr float kPodiumHeight = 340;
constexpr int kRowsInView = 6;
/// The rank on a podium badge.
constexpr engine::Color kPodiumRankInk = engine::Color::FromBytes(40, 30, 10);

engine::Text& TextAt(engine::GameObject& parent, std::string name, engine::Vec2 pos, engine::Vec2 size, int fontSize,
                     engine::TextAnchor align, engine::Color color) {
    engine::GameObject& box = ui::Box(parent, name + "Box", pos, size);
    return ui::Label(box, std::move(name), "", fontSize, align, color);
}

/// The player's marker: a brighter background under everything else of the slot.
void PlayerMarker(engine::GameObject& root, LeaderboardViewSlot& slot) {
    engine::GameObject& marker = ui::Child(root, "IsPlayer");
    ui::Panel(marker, "", ui::theme::kRowHighlight);
    marker.SetActive(false);
    slot.objIsPlayer = &marker;
}

/// The margin between a podium name and the sides of its place.
constexpr float kPodiumNameMargin = 30;

/// One podium place: badge, avatar, name and trophies stacked in a column, clear of each other in the lower
/// places too (310 high): the badge and the avatar from the top, the name and the trophies from the bottom.
void BuildPodiumSlot(engine::GameObject& top, const char* name, engine::Vec2 pos, engine::Vec2 size) {
    engine::GameObject& root = ui::Box(top, name, pos, size);
    ui::Panel(root, "", ui::theme::kRow);
    auto& slot = root.AddComponent<LeaderboardViewSlot>();
    PlayerMarker(root, slot);
    const float h = size.y / 2;
    slot.imgTop3 = &ui::Icon(root, "Top3", "icon_top_1", {0, h - 50}, {84, 84});
    slot.leaderboardRank = &TextAt(root, "Rank", {0, h - 56}, {84, 66}, ui::theme::kFontBody,
                                   engine::TextAnchor::MiddleCenter, kPodiumRankInk);
    slot.imgFlag = &ui::Icon(root, "Flag", "icon_flag_world", {size.x / 2 - 55, h - 40}, {72, 48});
    slot.imgAvatar = &ui::Icon(root, "Avatar", "icon_avatar_01", {0, h - 142}, {104, 104});
    engine::GameObject& nameBox =
        ui::Box(root, "NicknameBox", {0, -h + 85}, {size.x - 2 * kPodiumNameMargin, 54});
    slot.nickname = &competition_ui::NameLabel(nameBox, "Nickname", ui::theme::kFontBody, ui::theme::kFontMicro,
                                               engine::TextAnchor::MiddleCenter);
    ui::Icon(root, "IconTrophy", "icon_trophy", {-45, -h + 32}, {46, 46});
    slot.trophy = &TextAt(root, "Trophy", {40, -h + 32}, {120, 50}, ui::theme::kFontMinor,
                          engine::TextAnchor::MiddleLeft, ui::theme::kWindowAccent);
}

void BuildPlaceholderView(engine::GameObject& root, const char* name, engine::GameObject*& out) {
    engine::GameObject& view = competition_ui::TopChild(root, name, {0, -kMainTop}, {kRowWidth, 600});
    ui::Panel(view, "", ui::theme::kWindowView);
    ui::LocalizedLabel(view, "Text", kEmptyTab, ui::theme::kFontSubhead, engine::TextAnchor::MiddleCenter,
                       ui::theme::kWindowTextDim);
    view.SetActive(false);
    out = &view;
}

}  // namespace

void BuildUILeaderboard(engine::GameObject& root) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::kPage);
    auto& page = root.AddComponent<UILeaderboard>();

    // The player's rank; a tap on it opens the rank road, where the ranks reached pay their coins.
    engine::GameObject& banner =
        competition_ui::TopChild(root, UILeaderboard::kRankBannerName, {0, -kPageTop}, {kRowWidth, 150});
    ui::Panel(banner, "", ui::theme::kRow);
    engine::Image& rankIcon = ui::Icon(banner, "ImgRank", "icon_rank_1_Wood", {-kRowWidth / 2 + 90, 0}, {130, 130});
    engine::GameObject& caption = ui::Box(banner, "CaptionBox", {-40, 35}, {kRowWidth - 520, 50});
    ui::LocalizedLabel(caption, "Text", kYourRank, ui::theme::kFontDetail, engine::TextAnchor::MiddleLeft,
                       ui::theme::kWindowTextDim);
    engine::Text& rankName = TextAt(banner, "TextRank", {-40, -25}, {kRowWidth - 520, 80}, 62,
                                    engine::TextAnchor::MiddleLeft, ui::theme::kWindowAccent);
    engine::GameObject& road = ui::Box(banner, "RoadBox", {kRowWidth / 2 - 150, 0}, {260, 110});
    ui::Panel(road, "", ui::theme::kButton);
    ui::LocalizedLabel(road, "Text", kRankRoad, ui::theme::kFontDetail);
    ui::MakeButton(banner).onClick.AddListener(Call(page, &UILeaderboard::OnRankRoad));
    banner.AddComponent<ButtonFeedbackHandler>();

    // The tabs: a button each, with the highlight of the tab shown.
    engine::GameObject& tabs = competition_ui::TopChild(root, "Tabs", {0, -kPageTop - 170}, {kRowWidth, 100});
    struct TabRow {
        const char* name;
        const char* key;
        float x;
        void (UILeaderboard::*onClick)();
        engine::Ref<engine::GameObject>* highlight;
    };
    const TabRow rows[] = {
        {"TabMain", kTabMain, -350, &UILeaderboard::OnTabMain, &page.tabMain},
        {"TabSummary", kTabSummary, 0, &UILeaderboard::OnTabSummary, &page.tabSummary},
        {"TabLead", kTabLead, 350, &UILeaderboard::OnTabLead, &page.tabLead},
    };
    for (const TabRow& row : rows) {
        engine::GameObject& tab = ui::Box(tabs, row.name, {row.x, 0}, {330, 100});
        ui::Panel(tab, "", ui::theme::kButton);
        engine::GameObject& highlight = ui::Child(tab, "Highlight");
        ui::Panel(highlight, "", ui::theme::kRowHighlight);
        highlight.SetActive(row.highlight == &page.tabMain);  // the main tab shows first
        *row.highlight = &highlight;
        ui::LocalizedLabel(tab, "Text", row.key, ui::theme::kFontEntry);
        ui::MakeButton(tab).onClick.AddListener(Call(page, row.onClick));
        tab.AddComponent<ButtonFeedbackHandler>().hapticType = HapticType::Selection;
    }

    // The main tab: podium, then the scrolling window of rows.
    const float mainHeight = 1920 - kMainTop - kFooterHeight;
    engine::GameObject& mainGo = competition_ui::TopChild(root, "MainView", {0, -kMainTop}, {1080, mainHeight});
    auto& mainView = mainGo.AddComponent<LeaderboardViewMain>();
    mainView.imgRank = &rankIcon;
    mainView.textRank = &rankName;

    engine::GameObject& top = competition_ui::TopChild(mainGo, "Top", {0, 0}, {kRowWidth, kPodiumHeight});
    // Child i shows place i + 1: the first in the middle and raised, the second left, the third right.
    BuildPodiumSlot(top, "First", {0, 0}, {340, kPodiumHeight});
    BuildPodiumSlot(top, "Second", {-350, -15}, {330, kPodiumHeight - 30});
    BuildPodiumSlot(top, "Third", {350, -15}, {330, kPodiumHeight - 30});
    mainView.top = &top.transform();

    // The list shows whole rows at its ends: its height holds kRowsInView rows and their spacing exactly.
    constexpr float kListHeight = kRowsInView * (kRowHeight + kRowSpacing) + kRowSpacing;
    static_assert(kPodiumHeight + kRowSpacing + kListHeight <= 1920 - kMainTop - kFooterHeight);
    engine::GameObject& scrollGo =
        competition_ui::TopChild(mainGo, "Scroll", {0, -kPodiumHeight - kRowSpacing}, {kRowWidth, kListHeight});
    ui::Panel(scrollGo, "", ui::theme::kWindowView, /*raycastTarget=*/true);
    scrollGo.AddComponent<engine::RectMask>();
    engine::GameObject& content = engine::GameObject::CreateUI("Container", &scrollGo.transform());
    ui::Place(content, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 0}, /*stretchX=*/true);
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(kRowSpacing);
    column.padding = {0, 0, kRowSpacing, kRowSpacing};
    column.SetChildForceExpandHeight(false);
    column.SetChildControlHeight(true);
    content.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = scrollGo.AddComponent<engine::ScrollRect>();
    scroll.SetContent(content.rectTransform());
    scroll.SetViewport(scrollGo.rectTransform());
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    mainView.container = &content.transform();
    mainView.layout = &column;
    mainView.scrollRect = &scroll;
    page.mainView = &mainView;

    engine::GameObject* summary = nullptr;
    BuildPlaceholderView(root, "SummaryView", summary);
    page.summaryView = &summary->AddComponent<LeaderboardViewSummary>();
    engine::GameObject* lead = nullptr;
    BuildPlaceholderView(root, "LeadView", lead);
    page.leadView = &lead->AddComponent<LeaderboardViewLead>();
}

void BuildLeaderboardViewSlot(engine::GameObject& root) {
    ui::Place(root, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kRowWidth, kRowHeight});
    ui::Panel(root, "", ui::theme::kRow);
    root.AddComponent<engine::LayoutElement>().SetPreferredHeight(kRowHeight);
    auto& slot = root.AddComponent<LeaderboardViewSlot>();
    PlayerMarker(root, slot);
    const float left = -kRowWidth / 2;
    slot.imgTop3 = &ui::Icon(root, "Top3", "icon_top_1", {left + 70, 0}, {104, 104});
    slot.leaderboardRank = &TextAt(root, "Rank", {left + 70, 0}, {120, 100}, ui::theme::kFontButton,
                                   engine::TextAnchor::MiddleCenter, ui::theme::kWindowText);
    slot.imgAvatar = &ui::Icon(root, "Avatar", "icon_avatar_01", {left + 200, 0}, {104, 104});
    slot.imgFlag = &ui::Icon(root, "Flag", "icon_flag_world", {left + 310, 0}, {84, 56});
    engine::GameObject& nameBox = ui::Box(root, "NicknameBox", {left + 625, 0}, {490, 100});
    slot.nickname = &competition_ui::NameLabel(nameBox, "Nickname", ui::theme::kFontButton, ui::theme::kFontCaption);
    ui::Icon(root, "IconTrophy", "icon_trophy", {left + 900, 0}, {64, 64});
    slot.trophy = &TextAt(root, "Trophy", {left + 990, 0}, {110, 100}, ui::theme::kFontEntry,
                          engine::TextAnchor::MiddleLeft, ui::theme::kWindowAccent);
}
