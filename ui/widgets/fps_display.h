// Shows the frame rate, averaged over `updateInterval` seconds of real time; 0 while the game is paused.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

class FPSDisplay : public engine::Component {
public:
    float updateInterval = 0.5f;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    engine::Ref<engine::Text> fpsTextComponent;

protected:
    void Start() override;
    void Update() override;
};
