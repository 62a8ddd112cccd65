// The kinds of rooms, doors and offers of a battle run, and the run-wide enumerations the battle state holds.
#pragma once

#include "core/data/enum_info.h"
#include "core/data/game_enums.h"

#define BATTLE_ROOM_TYPE_VALUES(X) \
    X(None, 0) X(Campfire, 1) X(Monster, 2) X(Boss, 3) X(Elite, 4) X(Random, 5) X(Special, 6)
GAME_ENUM(BattleRoomType, BATTLE_ROOM_TYPE_VALUES)

/// Where a door sits: the entrance of every room is at the bottom, one exit at the top or two at its sides.
#define DOOR_TYPE_VALUES(X) X(None, 0) X(Top, 1) X(Top_Left, 2) X(Top_Right, 3) X(Bottom, 4)
GAME_ENUM(DoorType, DOOR_TYPE_VALUES)

#define WEATHER_TYPE_VALUES(X) X(Sunny, 0) X(Snowy, 1) X(Rain, 2) X(Thunder, 3) X(Wind, 4)
GAME_ENUM(WeatherType, WEATHER_TYPE_VALUES)

#define AI_DIFFICULTY_VALUES(X) X(TUT, 0) X(Fool, 1) X(Easy, 2) X(Medium, 3) X(Hard, 4) X(Boss, 5)
GAME_ENUM(AIDifficulty, AI_DIFFICULTY_VALUES)

/// The kinds of BattleContext::UpdateBattleData.
enum class BattleDataUpdateType { AIDifficulty = 0, RoomType = 1, DoorState = 2, BaseData = 3, MyArray = 4, EnemyArray = 5, SpecialType = 6 };

/// One offered door: where it is and the type of the room behind it.
struct DoorChoice {
    DoorType doorType = DoorType::None;
    BattleRoomType roomType = BattleRoomType::None;

    DoorChoice() = default;
    DoorChoice(DoorType doorType, BattleRoomType roomType) : doorType(doorType), roomType(roomType) {}
    bool operator==(const DoorChoice&) const = default;
};
