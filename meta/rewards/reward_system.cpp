/*
 * Grants and display are two separate steps here: the grant runs synchronously through ItemSystem,
 * then a detached coroutine picks the view and takes over the callback. A chest joins the same
 * path, its table entry being rolled into a plain reward list first. The page gets its data
 * through an event raised after the page manager has returned it, not through a direct call. The
 * text parsers stand apart and touch neither items nor views.
 */
#include "meta/rewards/reward_system.h"

#include <charconv>

#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/core/random.h"
#include "meta/fx/vfx_control.h"
#include "meta/items/item_system.h"
#include "meta/rewards/reward_events.h"
#include "meta/rewards/ui_reward.h"
#include "ui/shell/ui_main.h"

void RewardSystem::Init() {}

void RewardSystem::Open() {}

// The same list is granted and then shown, so the counts on screen match those passed to GainItem.
// Repeated items are not merged: coins 100 and coins 50 make two GainItem calls and two entries in
// the view. Without an ItemSystem the view and its callback still go ahead.
void RewardSystem::OnReward(const std::vector<RewardArgs>& listRewardArgs, RewardViewType rewardViewType,
                            std::function<void()> callback) {
    ItemSystem* items = ItemSystem::Instance();
    if (!items) engine::Log::Warning("no ItemSystem: {} rewards are shown but not granted", listRewardArgs.size());
    for (const RewardArgs& reward : listRewardArgs)
        if (items) items->GainItem(reward.reward, reward.num);
    OnRewardView(listRewardArgs, rewardViewType, std::move(callback));
}

void RewardSystem::OnRewardView(const std::vector<RewardArgs>& listRewardArgs, RewardViewType rewardViewType,
                                std::function<void()> callback) {
    engine::TaskOwnerScope scope(this);
    ShowRoutine(listRewardArgs, rewardViewType, std::move(callback)).Forget();
}

// List and callback are taken by value because the coroutine can outlive the call that started it;
// references to the caller's arguments could dangle after the co_await.
engine::Task<> RewardSystem::ShowRoutine(std::vector<RewardArgs> listRewardArgs, RewardViewType rewardViewType,
                                         std::function<void()> callback) {
    switch (rewardViewType) {
        case RewardViewType::Overlay: {
            UIMain* ui = UIMain::Instance();
            engine::GameObject* page = nullptr;
            if (ui) page = co_await ui->OpenUI(UIReward::kPageName, UIPageType::Overlay);
            // Covers both a missing UIMain and an OpenUI that gave no page. Neither argument has
            // been moved from yet, so the count can be logged and the callback run.
            if (!page) {
                engine::Log::Error("the reward page could not open; {} rewards are not shown", listRewardArgs.size());
                if (callback) callback();
                co_return;
            }
            RewardViewArgs args;
            args.listRewardArgs = std::move(listRewardArgs);
            args.callbackClose = std::move(callback);
            // The arguments live in this coroutine and end with it, so a listener must copy what
            // it keeps, as UIReward::OnOpen does with callbackClose.
            EventManager::TriggerEvent(RewardEvents::EVENT_REWARD_OPEN_UI, &args);
            co_return;
        }
        case RewardViewType::Flyer:
            if (VFXControl* vfx = VFXControl::Instance()) {
                vfx->OnUIReawerdVFX(listRewardArgs, std::move(callback));
            } else {
                engine::Log::Warning("no VFXControl: {} rewards do not fly", listRewardArgs.size());
                if (callback) callback();
            }
            co_return;
        case RewardViewType::None:
            co_return;
    }
}

void RewardSystem::OnOpenChest(std::string_view chestName, std::function<void()> callback) {
    const auto& chests = GameData::AllChest();
    auto it = chests.find(std::string(chestName));
    // A table entry holding a null chest is treated like an unknown name.
    if (it == chests.end() || !it->second) {
        engine::Log::Error("no chest '{}' in the chest table: nothing granted", chestName);
        if (callback) callback();
        return;
    }
    OnReward(GetRandomReward(it->second->listRewardRandom), RewardViewType::Overlay, std::move(callback));
}

std::vector<RewardArgs> RewardSystem::GetRandomReward(const std::vector<RewardRandomArgs>& listRewardRandom) {
    std::vector<RewardArgs> rewards;
    rewards.reserve(listRewardRandom.size());
    for (const RewardRandomArgs& entry : listRewardRandom)
        rewards.push_back({entry.reward, engine::Random::Range(entry.min, entry.max)});
    return rewards;
}

std::optional<RewardArgs> RewardSystem::ConvertRewardStreamToArgs(std::string_view text) {
    std::string_view separator = RewardSeparators::NAME_AMOUNT;
    size_t at = text.find(separator);
    if (at == std::string_view::npos) {
        engine::Log::Error("the reward text '{}' has no '{}' between the item and its count", text, separator);
        return std::nullopt;
    }
    std::string_view id = text.substr(0, at);
    std::string_view rest = text.substr(at + separator.size());
    // Without a second separator find gives npos and substr keeps the whole rest.
    std::string_view count = rest.substr(0, rest.find(separator));  // parts after the count are ignored
    // std::from_chars accepts a minus but no leading plus, so "+150" is read as 150 only because
    // the sign is dropped here.
    if (!count.empty() && count.front() == '+') count.remove_prefix(1);
    int num = 0;
    auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), num);
    // The number must fill the whole part: "12x" stops before the x and is refused, as is a value
    // too large for int.
    if (count.empty() || error != std::errc{} || end != count.data() + count.size()) {
        engine::Log::Error("the reward text '{}' has no whole count", text);
        return std::nullopt;
    }
    return RewardArgs{std::string(id), num};
}

std::optional<std::vector<RewardArgs>> RewardSystem::ConverRewardStreamToRewardArgsList(
    const std::vector<std::string>& texts) {
    std::vector<RewardArgs> rewards;
    rewards.reserve(texts.size());
    for (const std::string& text : texts) {
        std::optional<RewardArgs> reward = ConvertRewardStreamToArgs(text);
        // One bad text discards the rewards already read, so a caller never gets a partial list.
        if (!reward) return std::nullopt;
        rewards.push_back(std::move(*reward));
    }
    return rewards;
}
