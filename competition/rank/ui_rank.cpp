/*
 * Shows the rank road and passes claims on to RankSystem. The init event makes UIRank drop its
 * nodes, instantiate one RankNodeView per payload entry and set the scroll position; the refresh
 * event only refills the kept views, so it does nothing before an init has built them. A tap runs
 * the other way: the node's button calls OnClaim, which hands the node's stored rank to
 * RankSystem. The two Build functions at the end assemble the templates and set the references the
 * views work through.
 */
#include "competition/rank/ui_rank.h"

#include <algorithm>
#include <cmath>

#include "competition/common/competition_ui.h"
#include "competition/rank/rank_system.h"
#include "competition/rank/trophy_helper.h"
#include "core/events/event_manager.h"
#include "core/save/user_trophy_data.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui/common/common_utility.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

namespace {
// Texts of the page (data/localization/<language>/Text.csv).
constexpr const char* kTitle = "rank/title";
constexpr const char* kClaimed = "rank/claimed";
}  // namespace

// ---------------------------------------------------------------- node

void RankNodeView::Init(const RankNodeArgs& node) {
    // Kept because OnClaim takes its rank from here; a refill replaces it together with the
    // visible state.
    args = node;
    // Rank 0 is a rank of its own here (Wood, where every player starts): its node shows like the others, so the
    // road starts where the player stands.
    ui::AssignIcon(TrophyHelper::GetRankIcon(node.rank), imgRank.get());
    if (textRank) textRank->SetText(competition_ui::UpperCase(TrophyHelper::GetRankDisplayName(node.rank)));
    if (textTrophyNeed) textTrophyNeed->SetText(std::to_string(node.trophyNeed));
    if (objReward) objReward->SetActive(node.nodeType == RankNodeType::Reward);
    if (objLock) objLock->SetActive(!node.isUnlock);
    if (objClaimed) objClaimed->SetActive(node.isClaimed);
}

// The tap is forwarded whatever the node's lock or claimed state, and the view does not change
// here: its look changes when Init runs again with new arguments.
void RankNodeView::OnClaim() {
    if (RankSystem* ranks = RankSystem::Instance()) ranks->ClaimNode(args.rank);
}

// ---------------------------------------------------------------- page

void UIRank::Awake() {
    EventManager::StartListening<RankRefreshArgs>(RankEvents::EVENT_RANK_INIT_UI, this, &UIRank::OnInit);
    EventManager::StartListening<RankRefreshArgs>(RankEvents::EVENT_RANK_REFRESH_UI, this, &UIRank::OnRefresh);
}

void UIRank::OnDestroy() {
    // Each call repeats the event, receiver and method given in Awake, so a destroyed page is no
    // longer called.
    EventManager::StopListening<RankRefreshArgs>(RankEvents::EVENT_RANK_INIT_UI, this, &UIRank::OnInit);
    EventManager::StopListening<RankRefreshArgs>(RankEvents::EVENT_RANK_REFRESH_UI, this, &UIRank::OnRefresh);
}

void UIRank::OnInit(RankRefreshArgs* refresh) {
    if (!container || !refresh || !refresh->listRankNodeArgs) return;
    // Old nodes and their references go together, before the template lookup: if the template is
    // missing, the road is left empty and OnRefresh has no views to walk.
    engine::DestroyAllChildren(*container);
    listRankNodeView.clear();
    const engine::Template* templ = engine::Templates::Find(nodeTemplate);
    if (!templ) {
        engine::Log::Error("no rank node template '{}'", nodeTemplate);
        return;
    }
    int index = 0;
    for (const RankNodeArgs& node : *refresh->listRankNodeArgs) {
        engine::GameObject& go = engine::Instantiate(*templ, container.get());
        // Named by its rank, so that each node has a path of its own below the page.
        go.SetName("Node" + std::to_string(node.rank));
        // The road climbs: each node one step above the one before, rank 0 at the bottom.
        go.rectTransform()->anchoredPosition = {0, kNodeStep * (static_cast<float>(index) + 0.5f)};
        auto* view = go.GetComponent<RankNodeView>();
        if (view) view->Init(node);
        // Stored even when the component is missing, so that view i keeps matching entry i of the
        // list; OnRefresh skips the null ones.
        listRankNodeView.emplace_back(view);
        ++index;
    }
    // Nine nodes need 9 * 238 = 2142 units. An empty list still gets the height of one node.
    if (auto* content = container->gameObject().rectTransform())
        content->sizeDelta = {content->sizeDelta.x, kNodeStep * static_cast<float>(std::max(index, 1))};
    const UserTrophyData* data = TrophyHelper::GetUserData();
    // Without a save or a claim list the count is taken as 1, which gives position 0, the bottom
    // of the road.
    size_t claimed = data && data->listRankNodeClaimed ? data->listRankNodeClaimed->size() : 1;
    float position = (static_cast<float>(claimed) - 1.0f) / static_cast<float>(TrophyHelper::MAX_RANK);
    // To the nearest whole node, so that no node is cut off at an edge of the view.
    float range = kNodeStep * static_cast<float>(std::max(index - kNodesInView, 0));
    // The scrollable range is the content beyond the view: with 9 nodes, 238 * (9 - 5) = 952
    // units, or four steps. Four claims give 3 / 8 = 0.375, which is 1.5 steps, rounded to 2 and
    // turned back into 0.5. With five nodes or fewer the range is 0, and the test avoids dividing
    // by it.
    if (range > 0) position = std::round(position * range / kNodeStep) * kNodeStep / range;
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(position);
}

void UIRank::OnRefresh(RankRefreshArgs* refresh) {
    if (!refresh || !refresh->listRankNodeArgs) return;
    const RankNodeList& nodes = *refresh->listRankNodeArgs;
    // Views and entries are paired by position, not by rank, and the shorter list ends the loop: a
    // refresh neither adds nor removes nodes, so a changed node list needs the init event.
    for (size_t i = 0; i < listRankNodeView.size() && i < nodes.size(); ++i)
        if (listRankNodeView[i]) listRankNodeView[i]->Init(nodes[i]);
}

// ---------------------------------------------------------------- templates

namespace {

using competition_ui::Call;

constexpr engine::Vec2 kWindowSize{960, 1400};
// 820 by 200 inside a view 900 wide and a step of 238: 40 units stay free on either side and 38
// between neighbours.
constexpr float kNodeWidth = 820;
constexpr float kNodeHeight = 200;
/// Opaque: the reward it marks as claimed does not show through it.
constexpr engine::Color kClaimedMark = engine::Color::FromBytes(40, 110, 60);

}  // namespace

void BuildUIRank(engine::GameObject& root) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kBackdrop, 200), /*raycastTarget=*/true);
    auto& page = root.AddComponent<UIRank>();
    engine::GameObject& window = competition_ui::Window(root, "Window", kWindowSize, kTitle);
    competition_ui::CloseButton(window, Call<UIBase>(page, &UIBase::CloseUI));

    // The view is exactly five steps high (1190 units). OnInit relies on this when it rounds to
    // whole nodes, so the height and kNodesInView have to change together.
    engine::GameObject& scrollGo =
        competition_ui::TopChild(window, "Scroll", {0, -180}, {900, UIRank::kNodeStep * UIRank::kNodesInView});
    // Takes touches itself, so a drag that starts in the gap between two nodes still lands on the
    // scroll view.
    ui::Panel(scrollGo, "", ui::theme::kWindowView, /*raycastTarget=*/true);
    scrollGo.AddComponent<engine::RectMask>();
    engine::GameObject& content = engine::GameObject::CreateUI("Container", &scrollGo.transform());
    // Fixed to the bottom edge, because OnInit measures node positions upwards from there. The
    // height given here lasts only until OnInit sets it from the number of nodes.
    ui::Place(content, {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, UIRank::kNodeStep * TrophyHelper::MAX_RANK},
              /*stretchX=*/true);
    auto& scroll = scrollGo.AddComponent<engine::ScrollRect>();
    scroll.SetContent(content.rectTransform());
    scroll.SetViewport(scrollGo.rectTransform());
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    page.container = &content.transform();
    page.scrollRect = &scroll;
}

void BuildRankNodeView(engine::GameObject& root) {
    ui::Place(root, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {kNodeWidth, kNodeHeight});
    ui::Panel(root, "", ui::theme::kRow);
    auto& view = root.AddComponent<RankNodeView>();
    // The children are placed from the row's centre, so adding this (-410) lets their x be read as
    // a distance from the left edge: the ball's 30 becomes -380.
    const float left = -kNodeWidth / 2;

    engine::GameObject& ball = engine::GameObject::CreateUI("Ball", &root.transform());
    ui::Place(ball, {0.5f, 0.5f}, {0.5f, 0.5f}, {left + 30, 0}, {28, 28});
    view.imgBall = &ui::Panel(ball, "", ui::theme::kWindowAccent);
    view.objBall = &ball;

    view.imgRank = &ui::Icon(root, "ImgRank", "icon_rank_1_Wood", {left + 140, 0}, {160, 160});
    engine::GameObject& nameBox = engine::GameObject::CreateUI("NameBox", &root.transform());
    ui::Place(nameBox, {0.5f, 0.5f}, {0.5f, 0.5f}, {left + 420, 30}, {340, 80});
    view.textRank = &ui::Label(nameBox, "TextRank", "", 54, engine::TextAnchor::MiddleLeft, ui::theme::kWindowAccent);
    engine::GameObject& needBox = engine::GameObject::CreateUI("NeedBox", &root.transform());
    ui::Place(needBox, {0.5f, 0.5f}, {0.5f, 0.5f}, {left + 420, -40}, {340, 60});
    ui::Icon(needBox, "IconTrophy", "icon_trophy", {-150, 0}, {48, 48});
    view.textTrophyNeed =
        &ui::Label(needBox, "TextTrophyNeed", "", 42, engine::TextAnchor::MiddleLeft, ui::theme::kWindowText);
    // The label fills the box less 60 units and moves 30 to the right, so it gives up space on the
    // left only: it starts at -110, clear of the trophy icon that ends at -126.
    ui::Stretch(view.textTrophyNeed->gameObject()).sizeDelta = {-60, 0};
    view.textTrophyNeed->rectTransform().anchoredPosition = {30, 0};

    engine::GameObject& reward = engine::GameObject::CreateUI("Reward", &root.transform());
    ui::Place(reward, {0.5f, 0.5f}, {0.5f, 0.5f}, {left + 700, 0}, {200, 160});
    ui::Icon(reward, "IconCoin", "icon_coin", {0, 25}, {90, 90});
    engine::GameObject& amount = engine::GameObject::CreateUI("AmountBox", &reward.transform());
    ui::Place(amount, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {200, 50});
    // Written once into the template, so every node shows the same amount; Init does not touch it.
    ui::Label(amount, "TextAmount", std::to_string(RankSystem::kNodeCoins), ui::theme::kFontBody,
              engine::TextAnchor::MiddleCenter, ui::theme::kWindowAccent);
    view.objReward = &reward;

    // Same centre as the reward but 10 units larger each way, and created after it, so the mark
    // covers the reward completely when Init shows it.
    engine::GameObject& claimed = engine::GameObject::CreateUI("Claimed", &root.transform());
    ui::Place(claimed, {0.5f, 0.5f}, {0.5f, 0.5f}, {left + 700, 0}, {210, 170});
    ui::Panel(claimed, "", kClaimedMark);
    ui::LocalizedLabel(claimed, "Text", kClaimed, ui::theme::kFontBody);
    claimed.SetActive(false);
    view.objClaimed = &claimed;

    // Over everything of a rank not reached yet.
    engine::GameObject& lock = ui::Child(root, "Lock");
    ui::Panel(lock, "", ui::theme::Alpha(ui::theme::kCover, 170));
    ui::Icon(lock, "IconLock", "icon_lock", {left + 200, -50}, {80, 80});
    lock.SetActive(false);
    view.objLock = &lock;

    // The button sits on the root, which makes the whole row the tap area.
    ui::MakeButton(root).onClick.AddListener(Call(view, &RankNodeView::OnClaim));
    root.AddComponent<ButtonFeedbackHandler>();
}
