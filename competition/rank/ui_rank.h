// The rank road page: one node per rank, rank 0 (where every player starts) at the bottom and the top rank
// at the top, each showing its icon, name and threshold, its reward, and whether it is locked or claimed;
// tapping a node claims it. The view shows whole nodes, scrolled to the player's claims. A normal page opened by RankSystem::Open; it rebuilds its nodes on EVENT_RANK_INIT_UI and refills
// them on EVENT_RANK_REFRESH_UI.
#pragma once

#include <string>
#include <vector>

#include "competition/rank/rank_events.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "ui/shell/ui_base.h"

namespace engine {
class Image;
class ScrollRect;
class Text;
}  // namespace engine

class RankNodeView : public engine::Component {
public:
    /// Template address of a node.
    static constexpr const char* kTemplateAddress = "RankNodeView";

    RankNodeView() { wantsFrameCalls_ = false; }

    engine::Ref<engine::GameObject> objBall;
    engine::Ref<engine::GameObject> objReward;
    engine::Ref<engine::GameObject> objLock;
    engine::Ref<engine::GameObject> objClaimed;
    engine::Ref<engine::Image> imgBall;
    engine::Ref<engine::Image> imgRank;
    engine::Ref<engine::Text> textRank;
    engine::Ref<engine::Text> textTrophyNeed;
    RankNodeArgs args;

    /// Shows the node.
    void Init(const RankNodeArgs& node);
    /// The node's button: claims its reward.
    void OnClaim();
};

class UIRank : public UIBase {
public:
    /// Height of one node on the road, in canvas units: the road's view shows kNodesInView whole nodes.
    static constexpr float kNodeStep = 238;
    static constexpr int kNodesInView = 5;

    UIRank() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Transform> container;
    std::string nodeTemplate = RankNodeView::kTemplateAddress;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<engine::Ref<RankNodeView>> listRankNodeView;

    /// Builds a node view per node and scrolls to the player's rank (0 at the bottom, the top rank at 1).
    void OnInit(RankRefreshArgs* args);
    /// Refills the kept node views.
    void OnRefresh(RankRefreshArgs* args);

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// Builds the rank page's template into `root`.
void BuildUIRank(engine::GameObject& root);
/// Builds a node's template into `root`.
void BuildRankNodeView(engine::GameObject& root);
