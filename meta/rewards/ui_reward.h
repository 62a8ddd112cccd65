// The reward page: an overlay listing every reward of a grant with its frame, icon and count. It blocks
// touches for its first second, then shows the continue prompt; a tap then closes it and runs the grant's
// callback. That second is real time, so a page opened while the game is paused can still be closed.
//   RewardSystem::Instance()->OnReward(rewards);   // opens it through the page manager and fills it
#pragma once

#include <string>

#include "core/events/event_manager.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "meta/rewards/reward_events.h"
#include "meta/time/coroutine_timer.h"
#include "ui/shell/ui_base.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// One cell of the reward page.
class RewardViewSlot : public engine::Component {
public:
    RewardViewSlot() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> imgFrame;
    engine::Ref<engine::Image> imgItem;
    engine::Ref<engine::Text> textNum;
};

class UIReward : public UIBase {
public:
    UIReward() { wantsFrameCalls_ = false; }

    /// The page's name (its template is the page prefix + this).
    static constexpr const char* kPageName = "Reward";
    /// Address of one cell's template.
    static constexpr const char* kSlotTemplate = "UIRewardSlot";
    /// Frame sprites are this prefix + the rarity in lower case ("reward_frame_epic").
    static constexpr const char* kFramePrefix = "reward_frame_";
    /// The sound the page opens with.
    static constexpr const char* kRewardSfx = "reward";
    /// Seconds before the prompt shows and the page takes its closing tap.
    static constexpr float kBlockSeconds = 1.0f;
    /// Localization keys of its texts.
    static constexpr const char* TEXT_TITLE = "reward/title";
    static constexpr const char* TEXT_CONTINUE = "reward/continue";

    std::string slotTemplate = kSlotTemplate;
    /// The parent of the cells.
    engine::Ref<engine::Transform> container;
    /// Swallows touches until the prompt shows.
    engine::Ref<engine::GameObject> objBlock;
    /// The continue prompt.
    engine::Ref<engine::GameObject> objTextContinue;

    /// Fills the page from the request (see the top of the file).
    void OnOpen(RewardViewArgs* args);
    /// Closes the page (its close control): the grant's callback runs once.
    void OnClose();

    /// The frame sprite of a reward: the prefix and its item's rarity ("common" for an unknown item).
    static std::string FrameSpriteName(const std::string& itemName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    CoroutineTimer::Handle promptTimer_;
};

/// The page's template and one cell's.
void BuildUIReward(engine::GameObject& root);
void BuildRewardViewSlot(engine::GameObject& root);
