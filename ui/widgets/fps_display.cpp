#include "ui/widgets/fps_display.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"

void FPSDisplay::Start() {
    if (!fpsTextComponent) {
        engine::Log::Warning("the frame-rate display '{}' has no text: switched off", name());
        SetEnabled(false);
        return;
    }
    timeleft = updateInterval;
}

void FPSDisplay::Update() {
    // A paused frame (no scaled time) counts as 0 frames a second instead of dividing by zero; the interval
    // runs on real time so the display keeps updating while paused.
    float dt = engine::Time::deltaTime();
    accum += dt > 0 ? engine::Time::timeScale() / dt : 0;
    ++frames;
    timeleft -= engine::Time::unscaledDeltaTime();
    if (timeleft > 0) return;
    if (fpsTextComponent) fpsTextComponent->SetText(fmt::format("{:.2f}", frames > 0 ? accum / frames : 0.0f));
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
}
