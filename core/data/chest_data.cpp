/*
 * Turns a chest's reward text into a list of item ranges. Each entry is split into a name and a
 * range, then the range into its two bounds, and the first check that fails logs the entry and
 * moves on to the next.
 */
#include "core/data/chest_data.h"

#include <optional>
#include <string_view>

#include "core/data/reward_separators.h"
#include "core/data/text_parse.h"
#include "engine/core/log.h"

void ChestData::Init(std::string_view table) {
    std::vector<RewardRandomArgs> built;
    auto refuse = [&](std::string_view entry, std::string_view why) {
        engine::Log::Error("table {} line {}: chest '{}': the reward '{}' {}; it is left out", table, sourceLine,
                           chestName, entry, why);
    };
    for (std::string_view entry : SplitText(rewardArgs, RewardSeparators::LIST)) {
        auto nameAmount = SplitText(entry, RewardSeparators::NAME_AMOUNT);
        if (nameAmount.size() < 2) {
            refuse(entry, "has no range");
            continue;
        }
        if (IsBlankText(nameAmount[0])) {
            refuse(entry, "names no item");
            continue;
        }
        auto range = SplitText(nameAmount[1], RewardSeparators::RANGE);
        std::optional<int> lo = ParseInt32(range[0]);
        // A range with a single number leaves `hi` empty, so the check below refuses it.
        std::optional<int> hi = range.size() >= 2 ? ParseInt32(range[1]) : std::nullopt;
        if (!lo || !hi) {
            refuse(entry, "has no range of two whole numbers");
            continue;
        }
        // Equal bounds pass: 5 to 5 is kept as a fixed amount.
        if (*lo > *hi) {
            refuse(entry, "has its minimum above its maximum");
            continue;
        }
        built.push_back({std::string(nameAmount[0]), *lo, *hi});
    }
    // Replacing the whole list keeps a second Init from doubling the rewards.
    listRewardRandom = std::move(built);
}
