/*
 * Keeps the list of weathers a run can draw from and the scene object that holds the current
 * effect. Init creates that object and must run before StartBattle can place anything.
 * RollRunWeather and RandomWeather return their pick without storing it; StartBattle reads the
 * weather from BattleContext::weatherType, so the caller has to put it there. ClearRoot removes
 * the effect but keeps the root for the next room.
 */
#include "battle/weather/weather_manager.h"

#include <string>

#include "battle/context/battle_context.h"
#include "battle/map/map_control.h"
#include "core/assets/game_assets_manager.h"
#include "core/data/award_info.h"
#include "core/data/game_data.h"
#include "core/save/user_award.h"
#include "core/save/user_save_data.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"

const char* WeatherManager::EffectName(WeatherType type) {
    switch (type) {
        case WeatherType::Snowy:
            return "vfx_weather_snow";
        case WeatherType::Rain:
            return "vfx_weather_rain";
        case WeatherType::Thunder:
            return "vfx_weather_thunder";
        case WeatherType::Wind:
            return "vfx_weather_wind";
        case WeatherType::Sunny:
            break;
    }
    // Sunny and values outside the enum end up here; the result is an empty string, not null.
    return "";
}

WeatherType WeatherManager::WeatherOfAward(std::string_view awardName) {
    if (awardName == WeatherUnlockNames::RAIN) return WeatherType::Rain;
    if (awardName == WeatherUnlockNames::THUNDER) return WeatherType::Thunder;
    if (awardName == WeatherUnlockNames::SNOWY) return WeatherType::Snowy;
    if (awardName == WeatherUnlockNames::WIND) return WeatherType::Wind;
    // An unknown name gives Sunny, which CheckUnlockedWeathers takes to mean that nothing is
    // unlocked.
    return WeatherType::Sunny;
}

void WeatherManager::Init() {
    unlockedWeathers = {WeatherType::Sunny};
    // The map has to exist by now for the root to hang under it; a root created without one is not
    // moved there later.
    engine::Transform* map = MapControl::Instance() ? &MapControl::Instance()->transform() : nullptr;
    if (!map) engine::Log::Warning("no room map: the weather hangs at the top of the scene");
    weather = &engine::GameObject::Create(kRootName, map);
}

void WeatherManager::CheckUnlockedWeathers() {
    const auto& user = GameData::userData;
    // Each link may be null, for instance with no save loaded; the list then stays as it is.
    if (!user || !user->userAward || !user->userAward->awardDict) return;
    const auto& awards = GameData::AllAward();
    // The saved dictionary maps an award key to the indices claimed under it. An award counts when
    // its row exists, its type is UnlockWeather and its index is among those claimed. Keys without
    // a row in the award data are skipped.
    for (const auto& [key, claimed] : *user->userAward->awardDict) {
        auto row = awards.find(key);
        if (row == awards.end()) continue;
        for (const AwardInfo& award : row->second) {
            if (award.awardType != AwardType::UnlockWeather) continue;
            if (std::find(claimed.begin(), claimed.end(), award.index) == claimed.end()) continue;
            WeatherType unlocked = WeatherOfAward(award.name);
            // Appends without looking for duplicates: after Sunny alone, two calls with Rain
            // claimed give Sunny, Rain, Rain, so a uniform pick finds Rain two times in three.
            if (unlocked != WeatherType::Sunny) unlockedWeathers.push_back(unlocked);
        }
    }
}

WeatherType WeatherManager::RandomWeather() {
    CheckUnlockedWeathers();
    if (unlockedWeathers.empty()) unlockedWeathers.push_back(WeatherType::Sunny);  // Init was never called
    WeatherType pick =
        unlockedWeathers[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(unlockedWeathers.size())))];
    engine::Log::Info("the weather of the run: {}", EnumName(pick));
    return pick;
}

WeatherType WeatherManager::RollRunWeather() {
    // RandomWeather appends the claimed weathers again on each call: a run's roll starts from Sunny alone, so
    // the odds do not drift towards the claimed weathers as the runs of a session go by.
    unlockedWeathers = {WeatherType::Sunny};
    CheckUnlockedWeathers();
    const int count = static_cast<int>(unlockedWeathers.size());
    // The index must stay below count, so Range has to exclude its upper bound for integers.
    WeatherType pick =
        count == 1 ? unlockedWeathers[0] : unlockedWeathers[static_cast<size_t>(engine::Random::Range(0, count))];
    engine::Log::Info("the weather of the run: {} (of {})", EnumName(pick), count);
    return pick;
}

void WeatherManager::ClearRoot() {
    if (engine::GameObject* root = weather.get()) engine::DestroyAllChildren(root->transform());
}

void WeatherManager::StartBattle() {
    // Clearing comes before the early returns, so the last room's effect goes even when the new
    // weather is Sunny or its effect cannot be placed.
    ClearRoot();
    WeatherType type = BattleContext::weatherType;
    if (type == WeatherType::Sunny) return;
    engine::GameObject* root = weather.get();
    GameAssetsManager* assets = GameAssetsManager::Instance();
    auto effect = assets ? assets->GetVFXPrefab(EffectName(type)) : nullptr;
    if (!root || !effect) {
        // When both are absent, the message names the root.
        engine::Log::Error("the {} weather shows no effect: {}", EnumName(type),
                           root ? "its effect is not loaded" : "no root");
        return;
    }
    engine::Instantiate(*effect, &root->transform());
}

void WeatherManager::UpdataBattle() { rainDamageTimer -= engine::Time::deltaTime(); }

void WeatherManager::CloseWeather() { ClearRoot(); }
