// Box2D times every step, and every island of every step, for a profile nobody reads: several clock reads
// per island, which in a battle of many separate pawns cost more than the solver. These no-op definitions
// take the place of the library's own (its calls to them go through the dynamic linker), so the step reads
// no clock. b2World::GetProfile therefore reports zeros.
#include <box2d/b2_timer.h>

#include "engine/physics/physics_world.h"

b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }

namespace engine::detail {
// Called by the physics world so that this file is always linked with it.
void UseQuietBox2DTimers() {}
}  // namespace engine::detail
