// Every text of the talent, upgrade, tower and feature pages exists in English (the other languages fall back
// to it), and every language names the pages' titles.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/data/enum_info.h"
#include "core/data/game_enums.h"
#include "core/locale/localization.h"
#include "engine/task/task.h"
#include "engine/time/frame_loop.h"
#include "lobby/features/feature_buttons.h"
#include "lobby/talents/talent_texts.h"
#include "lobby/towers/tower_texts.h"
#include "lobby/upgrades/upgrade_texts.h"

namespace {

std::vector<std::string> TitleKeys() {
    std::vector<std::string> keys = {TalentTexts::TITLE, UpgradeTexts::TITLE, TowerTexts::TITLE};
    for (const char* key : FeatureTexts::kAll) keys.emplace_back(key);
    return keys;
}

TEST(ProgressionTexts, EnglishHasEveryKeyAndEveryLanguageTheTitles) {
    engine::ResetEngine();
    engine::RunSync(Localization::Load("en"));
    std::vector<std::string> keys;
    for (const char* key : TalentTexts::kAll) keys.emplace_back(key);
    for (const char* key : UpgradeTexts::kAll) keys.emplace_back(key);
    for (const char* key : TowerTexts::kAll) keys.emplace_back(key);
    for (const char* key : FeatureTexts::kAll) keys.emplace_back(key);
    for (const auto& entry : EnumInfo<TalentType>::entries) keys.push_back(TalentTexts::TypeKey(entry.value));
    for (const std::string& key : keys) EXPECT_NE(Localization::Find(key), nullptr) << key;

    // The other languages' own tables (a key they lack would read in English): at least the titles.
    for (const char* language : {"de", "es", "fr", "it", "ja", "ko", "nl", "pt", "ru", "th", "zhs", "zht"}) {
        std::ifstream table(std::string(GAME_SOURCE_DIR) + "/data/localization/" + language + "/Text.csv");
        ASSERT_TRUE(table) << language;
        std::set<std::string> own;
        for (std::string line; std::getline(table, line);)
            if (auto comma = line.find(','); comma != std::string::npos && comma + 1 < line.size())
                own.insert(line.substr(0, comma));
        for (const std::string& key : TitleKeys()) EXPECT_TRUE(own.count(key)) << language << " " << key;
    }
    engine::ResetEngine();
}

}  // namespace
