// A text that counts seconds down (or up) once a second, showing a description followed by the time
// ("Ends in 2h 5m"). The time format is empty under a minute, so below that only the description shows.
//   timer.OnCount(3600, 0, "Ends in ");
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

class TextTimerHandler : public engine::Component {
public:
    /// The seconds shown.
    int sec = 0;
    /// Where counting stops.
    int tragetSec = 0;
    /// Put before the time.
    std::string describe;
    engine::Ref<engine::Text> textTimer;

    /// Shows `sec` and counts down once a second (the first tick a second from now) until `tragetSec`.
    void OnCount(int sec, int tragetSec, std::string describe);
    /// The same counting up.
    void OnCountUp(int sec, int tragetSec, std::string describe);
    /// One tick of the countdown: stops at the target, else one second less.
    void IEOnCount();
    /// One tick upwards.
    void IEOnCountUp();
    /// True while a tick is due every second.
    bool counting() const { return mode_ != Mode::None; }

protected:
    void Update() override;
    void OnDisable() override { mode_ = Mode::None; }

private:
    enum class Mode { None, Down, Up };
    void Show();
    void StartTicks(Mode mode);
    Mode mode_ = Mode::None;
    float untilTick_ = 0;
};
