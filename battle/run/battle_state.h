// States of one battle run.
#pragma once

enum class BattleState { None = 0, Ready = 1, Play = 2, Special = 3, Select = 4, SelectDoor = 5, Leave = 6, End = 7 };
