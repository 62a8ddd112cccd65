#include "battle/weather/weather_manager.h"

void WeatherManager::Init() {
    // TODO(weather): unlockedWeathers = [Sunny] and the weather root under the room map.
}
