// Every text of the lobby, the collection and the grid exists in English (the other languages fall back to
// it), stat names included.
#include "lobby/common/lobby_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "core/data/enum_info.h"
#include "core/data/game_enums.h"
#include "core/locale/localization.h"
#include "engine/task/task.h"
#include "engine/time/frame_loop.h"
#include "lobby/cards/card_system.h"
#include "lobby/cards/card_texts.h"
#include "lobby/chests/chest_texts.h"
#include "lobby/common/lobby_ui.h"
#include "lobby/grid/lobby_grid_save.h"
#include "lobby/grid/ui_lobby_info.h"

namespace {

// Collects the keys from the text lists and builds the rest from a prefix and a name, then looks
// each one up in the loaded English table. A missing key does not stop the loop, so one run names
// all the gaps.
TEST(LobbyTexts, EnglishHasEveryKey) {
    engine::ResetEngine();
    engine::RunSync(Localization::Load("en"));
    std::vector<std::string> keys;
    for (const char* key : LobbyTexts::kAll) keys.emplace_back(key);
    for (const char* key : CardTexts::kAll) keys.emplace_back(key);
    for (const char* key : CardPageTexts::kAll) keys.emplace_back(key);
    for (const char* key : ChestTexts::kAll) keys.emplace_back(key);
    for (const char* chest : ChestTexts::kTitled) keys.push_back(std::string(ChestTexts::TITLE_PREFIX) + chest);
    for (const char* key : LobbyInfoTexts::kAll) keys.emplace_back(key);
    // Each stat needs two texts, a full and a short one, under its lowercased name. None is
    // skipped because it stands for no stat.
    for (const auto& entry : EnumInfo<PropertyStats>::entries) {
        if (entry.value == PropertyStats::None) continue;
        keys.push_back(LobbyInfoTexts::STAT_PREFIX + lobbyui::Lower(entry.name));
        keys.push_back(lobbygrid::kShortStatPrefix + lobbyui::Lower(entry.name));
    }
    for (const std::string& key : keys) EXPECT_NE(Localization::Find(key), nullptr) << key;
    // Resets again so the loaded language does not carry over into the next test.
    engine::ResetEngine();
}

}  // namespace
