#include "core/data/chest_data.h"

#include <optional>
#include <stdexcept>
#include <string_view>

#include "core/data/reward_separators.h"
#include "core/data/text_parse.h"

void ChestData::Init() {
    std::vector<RewardRandomArgs> built;
    for (std::string_view entry : SplitText(rewardArgs, RewardSeparators::LIST)) {
        auto nameAmount = SplitText(entry, RewardSeparators::NAME_AMOUNT);
        if (nameAmount.size() < 2)
            throw std::runtime_error("chest " + chestName + ": reward entry '" + std::string(entry) + "' has no range");
        auto range = SplitText(nameAmount[1], RewardSeparators::RANGE);
        std::optional<int> lo = ParseInt32(range[0]);
        std::optional<int> hi = range.size() >= 2 ? ParseInt32(range[1]) : std::nullopt;
        if (!lo || !hi)
            throw std::runtime_error("chest " + chestName + ": reward range '" + std::string(nameAmount[1]) +
                                     "' is not two integers");
        if (*lo > *hi)
            throw std::runtime_error("chest " + chestName + ": reward range '" + std::string(nameAmount[1]) +
                                     "' has its minimum above its maximum");
        built.push_back({std::string(nameAmount[0]), *lo, *hi});
    }
    listRewardRandom = std::move(built);
}
