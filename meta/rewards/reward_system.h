// Rewards: grants a list of rewards to the player at once and shows it, on the reward page or as icons
// flying to their counters; rolls chest contents; reads reward texts ("item_coin:150").
//   RewardSystem::Instance()->OnReward({{ItemNames::COIN, 150}, {ItemNames::GEM, 3}}, RewardViewType::Overlay,
//                                      [] { if (auto* s = GameSaver::Instance()) s->OnSave(); });
//   RewardSystem::Instance()->OnOpenChest(ChestNames::CHEST_LEVEL1);
// The grant happens before anything is shown; the callback runs when the view ends (the page is closed, the
// flight is over), also while the game is paused. With RewardViewType::None nothing is shown and the
// callback never runs. A reward page that cannot open runs the callback at once (logged), so no flow waits
// for a page that never comes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/singleton.h"
#include "core/data/chest_data.h"
#include "core/data/reward_args.h"
#include "engine/task/task.h"

class RewardSystem : public Singleton<RewardSystem> {
public:
    RewardSystem() { wantsFrameCalls_ = false; }

    /// Does nothing.
    void Init();
    /// Does nothing.
    void Open();
    /// Grants every reward in order (ItemSystem::GainItem; unknown ids are logged and skipped), then shows the
    /// list as `rewardViewType` says; returns before the view exists.
    void OnReward(const std::vector<RewardArgs>& listRewardArgs,
                  RewardViewType rewardViewType = RewardViewType::Overlay, std::function<void()> callback = {});
    /// Shows the list without granting it.
    void OnRewardView(const std::vector<RewardArgs>& listRewardArgs,
                      RewardViewType rewardViewType = RewardViewType::Overlay, std::function<void()> callback = {});
    /// Rolls the chest's rewards and grants them on the reward page. An unknown chest grants nothing and
    /// runs the callback (logged).
    void OnOpenChest(std::string_view chestName, std::function<void()> callback = {});

    /// One reward per entry, in order: a count drawn from [min, max) (min when max <= min).
    static std::vector<RewardArgs> GetRandomReward(const std::vector<RewardRandomArgs>& listRewardRandom);
    /// "item_coin:150" as a reward; nothing (logged) when the text has no separator or no decimal count.
    static std::optional<RewardArgs> ConvertRewardStreamToArgs(std::string_view text);
    /// One reward per text, in order; nothing when any text is not a reward.
    static std::optional<std::vector<RewardArgs>> ConverRewardStreamToRewardArgsList(
        const std::vector<std::string>& texts);

private:
    engine::Task<> ShowRoutine(std::vector<RewardArgs> listRewardArgs, RewardViewType rewardViewType,
                               std::function<void()> callback);
};
