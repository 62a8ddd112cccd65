// The weather of a battle run (BattleContext::weatherType) and its effect over the room map: every room's
// set-up places the weather's effect anew, and the end of the battle clears it. The weathers a player may
// meet are Sunny plus those the claimed awards unlock: each run rolls one of them when it loads
// (RollRunWeather), so a weather award claimed on the award track shows its banner and effect in later runs.
// Nothing in the fight reads the weather.
//   WeatherManager::Instance()->StartBattle();       // the room is built: the effect of the run's weather
//   WeatherType w = WeatherManager::Instance()->RollRunWeather();
#pragma once

#include <vector>

#include "battle/context/battle_types.h"
#include "core/base/singleton.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

class WeatherManager : public Singleton<WeatherManager> {
public:
    static constexpr const char* kRootName = "Weather";

    std::vector<WeatherType> unlockedWeathers;
    engine::Ref<engine::GameObject> weather;
    /// Counted down during a fight; nothing reads it.
    float rainDamageTimer = 1;

    WeatherManager() { wantsFrameCalls_ = false; }

    /// unlockedWeathers = [Sunny]; the weather root under the room map.
    void Init();
    /// Clears the root and places the effect of BattleContext::weatherType (none for Sunny).
    void StartBattle();
    /// The fight starts.
    void OnBattle() { rainDamageTimer = 1; }
    /// A frame of the fight.
    void UpdataBattle();
    /// Removes the weather's effect.
    void CloseWeather();
    /// Appends the weathers of the claimed weather awards (again on every call).
    void CheckUnlockedWeathers();
    /// CheckUnlockedWeathers, then a uniform pick among unlockedWeathers (logged).
    WeatherType RandomWeather();
    /// The weather of a new run: a uniform pick among Sunny and the weathers claimed so far, each once however
    /// many runs came before (unlockedWeathers is built afresh). With Sunny alone nothing is drawn from the
    /// random source.
    WeatherType RollRunWeather();
    /// Does nothing.
    void SetWeatherData() {}

    /// The effect template of a weather; empty for Sunny.
    static const char* EffectName(WeatherType type);
    /// The weather an award of that name unlocks, or Sunny for a name that unlocks none.
    static WeatherType WeatherOfAward(std::string_view awardName);

private:
    void ClearRoot();
};
