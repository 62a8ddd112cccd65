// What the two movers share: units and bullets move by a direction and a speed that a mover applies in every
// physics step, never through the physics engine's velocities.
#pragma once

#include "engine/core/math.h"

class IMoveVelocity {
public:
    virtual ~IMoveVelocity() = default;
    virtual void Init() = 0;
    virtual void SetVelocity(engine::Vec3 velocityVector) = 0;
    virtual void SetMoveSpeed(float speed) = 0;
    virtual void Disable() = 0;
    virtual void Enable() = 0;
};
