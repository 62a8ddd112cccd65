// The lobby page: the level Play starts (its title, its enemies, or the unit it unlocks), Play, the
// buttons to the leaderboard, the big card and the award track, and the formation grid below them.
// It redraws on the lobby's refresh event (LobbySystem::Refresh).
//   UILobby shows the enemy view for a level, or the unlock view (with the enemies as well) when the
//   level unlocks a unit; the big-card button opens the draw only once enough wins are counted.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/data/level_data.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "lobby/home/lobby_events.h"
#include "ui/shell/ui_base.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UILobbyLevel : public engine::Component {
public:
    UILobbyLevel() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Text> textTitle;

    /// "Level <id>"; a missing level shows the title without a number.
    void Init(const LevelData* levelData);
};

class UILobbyProgress : public engine::Component {
public:
    /// The image child of each slot.
    static constexpr const char* kIconChild = "Icon";
    /// The name child of each enemy slot.
    static constexpr const char* kNameChild = "Name";

    UILobbyProgress() { wantsFrameCalls_ = false; }

    /// One child per enemy slot.
    engine::Ref<engine::Transform> enemyListTrans;
    /// The slot of the unit the level unlocks.
    engine::Ref<engine::Transform> unlock;
    engine::Ref<engine::Text> unlockName;
    /// Distance between the centres of two enemy slots; the shown slots are centred as a row.
    float slotPitch = 0;

    /// The unlocked unit's icon (when `isUnlock`) and one enemy icon per enemy of the level; slots beyond
    /// the level's enemies are hidden and the others centred.
    void Init(const LevelData& levelData, bool isUnlock, const std::string& unlockUnit);
};

/// Idle floating of a group of decorations: every child bobs up and back, all in phase.
class UILobbyFly : public engine::Component {
public:
    UILobbyFly() { wantsFrameCalls_ = false; }

    std::unordered_map<const engine::Transform*, engine::Vec3> originalPositions;
    std::vector<engine::Tween> activeTweens;
    float floatDistance = 20;
    float floatDuration = 2;

    void ResetAndStartAnimation();
    void StopAllAnimations();

protected:
    void Awake() override;
    void OnEnable() override { ResetAndStartAnimation(); }
    void OnDisable() override { StopAllAnimations(); }
};

/// Holders of the pack, promotion and timed-event buttons; nothing fills them yet.
class LobbyGroupLeft : public engine::Component {
public:
    void Init() {}
};
class LobbyGroupRight : public engine::Component {
public:
    void Init() {}
};

class UILobby : public UIBase {
public:
    UILobby() { wantsFrameCalls_ = false; }

    engine::Ref<engine::GameObject> objBtnPlay;
    engine::Ref<UILobbyLevel> uILobbyLevel;
    /// The enemy view and the unlock view.
    engine::Ref<UILobbyProgress> progressCode;
    engine::Ref<UILobbyProgress> progressUnlockCode;
    engine::Sequence unlockSequence;
    /// The big-card button's progress ("3/5") and its face, dimmed until the big card can be claimed.
    engine::Ref<engine::Text> textBigCardProgress;
    engine::Ref<engine::Image> imgBigCard;
    /// The count of the last refresh.
    int bigCardCount = 0;

    void OnRefresh(LobbyRefreshArgs* args);
    void OnPlay();
    void OnOpenLeaderboard();
    /// Claims the big card once kBigCardWins wins are counted; before that a tip says how many are left.
    void OnOpenBigCard();
    void OnOpenAward();
    void OnScroll(ChapterSelectArgs* /*args*/) {}
    engine::Vec3 GetFeatureHubPosition(const std::string& /*itemName*/) const { return {}; }

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// Builds the lobby page's template into `root` (the grid included).
void BuildUILobby(engine::GameObject& root);
