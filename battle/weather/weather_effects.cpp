/*
 * Builds one particle template for each weather other than Sunny from a small table of stream
 * values. RegisterWeatherEffects pairs each weather with its Stream and registers a builder under
 * WeatherManager::EffectName, the same name StartBattle later asks for. BuildStream turns the
 * values into a looping particle system when the template is built.
 */
#include "battle/weather/weather_effects.h"

#include "battle/weather/weather_manager.h"
#include "core/assets/view_asset_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"

namespace {

struct Stream {
    engine::Vec3 from;  // where the stream starts, in the room
    float rotation;     // of the emitter: 0 blows up, 180 falls, -90 blows to the right
    float radius, arc;
    engine::FloatRange speed, lifetime, size;
    float rate;
    engine::Color color;
    uint32_t seed;
};

void BuildStream(engine::GameObject& root, const char* name, const Stream& s) {
    root.SetName(name);
    root.transform().SetLocalPosition(s.from);
    root.transform().SetLocalRotation(s.rotation);
    auto& fx = root.AddComponent<engine::ParticleSystem>();
    fx.main.looping = true;
    fx.main.duration = 1;
    fx.main.startSpeed = s.speed;
    fx.main.startLifetime = s.lifetime;
    fx.main.startSize = s.size;
    fx.main.startColor = s.color;
    // The cap must stay above rate times longest lifetime, or emission would stall: rain needs 120
    // * 2.4 = 288, thunder 336, snow 480 and wind 144.
    fx.main.maxParticles = 600;
    fx.main.randomSeed = s.seed;
    fx.emission.rateOverTime = s.rate;
    fx.shape.radius = s.radius;
    fx.shape.arc = s.arc;
    // Particles keep full alpha for 85% of their life, then fade out: one that lives 2 s starts to
    // fade at 1.7 s.
    fx.colorOverLifetime = {
        {0, engine::Color::white()}, {0.85f, engine::Color::white()}, {1, engine::Color::white().WithAlpha(0)}};
    fx.renderer.sortingOrder = MapSorting::EFFECT + 10;  // over the units
}

}  // namespace

void RegisterWeatherEffects() {
    // Streams start above the view (or left of it) and cross the whole room within their lives.
    const Stream rain{{0, 15, 0}, 180, 7, 6, {9, 11}, {2.2f, 2.4f}, {0.04f, 0.07f}, 120, {0.6f, 0.75f, 1, 0.7f}, 11};
    const Stream thunder{{0, 15, 0}, 180, 7, 10, {10, 13}, {1.9f, 2.1f}, {0.05f, 0.08f}, 160, {0.55f, 0.6f, 0.8f, 0.8f},
                         13};
    const Stream snow{{0, 15, 0}, 180, 7, 40, {0.8f, 1.4f}, {18, 24}, {0.06f, 0.14f}, 20, {1, 1, 1, 0.9f}, 17};
    const Stream wind{{-10, 1, 0}, -90, 8, 12, {5, 7}, {3.2f, 3.6f}, {0.03f, 0.06f}, 40, {1, 1, 1, 0.45f}, 19};
    struct Entry {
        WeatherType type;
        Stream stream;
    };
    for (const Entry& e : {Entry{WeatherType::Rain, rain}, Entry{WeatherType::Thunder, thunder},
                           Entry{WeatherType::Snowy, snow}, Entry{WeatherType::Wind, wind}}) {
        const char* name = WeatherManager::EffectName(e.type);
        Stream stream = e.stream;
        // The builder captures name and stream by value, because the loop's copies are gone by the
        // time it may run.
        engine::Templates::Register(name,
                                    [name, stream](engine::GameObject& root) { BuildStream(root, name, stream); });
    }
}
