// The stored game speed: 0, 1 and 2 give time scales 1, 1.5 and 2 during a battle.
#pragma once

enum class SpeedType { x1 = 0, x2 = 1, x3 = 2 };
