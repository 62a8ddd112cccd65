// The room map: the doors of the current room (an entrance at the bottom, one exit at the top or two at its
// sides, none in the boss room) with their open and close animations, and the chests of the room.
//   co_await MapControl::Instance()->RefreshMap("map_crypt", BattleRoomType::Monster, BattleSpecialType::Merchant);
//   co_await MapControl::Instance()->DoorsAnimationAsync(/*isEntrance=*/true, /*isOpen=*/true);
// For now the room is the bare field: doors are plain trigger areas and the chests open after a short
// moment; the cells, walls, scenery and door clips come with the room map's own build.
#pragma once

#include <string>
#include <vector>

#include "battle/context/battle_types.h"
#include "core/base/singleton.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/task/task.h"

class DoorComponent;
class MapData;

class MapControl : public Singleton<MapControl> {
public:
    /// Where the doors stand.
    static constexpr engine::Vec3 kBottomDoor{0, -5.7f, 0};
    static constexpr engine::Vec3 kTopDoor{0, 5.7f, 0};
    static constexpr engine::Vec3 kTopLeftDoor{-1.8f, 5.7f, 0};
    static constexpr engine::Vec3 kTopRightDoor{1.8f, 5.7f, 0};
    /// The roots of the terrain layers and of the environment effects, with their controllers.
    static constexpr const char* kTerrainRoot = "terrain";
    static constexpr const char* kEnvVfxRoot = "vfx";

    /// The doors of the current room, entrance first.
    std::vector<engine::Ref<DoorComponent>> doorList;
    engine::Ref<MapData> mapData;

    /// Creates the terrain root (with its controller), the door and chest roots and the environment-effects
    /// root (with its controller).
    void Init();
    /// Rebuilds the room: the entrance, the exits of the offered doors (none in the boss room), the chest.
    engine::Task<> RefreshMap(std::string mapName, BattleRoomType roomType, BattleSpecialType specialType);
    /// Opens or closes the entrance doors (or the exits) and completes when the first has finished; at once
    /// when there is none.
    engine::Task<> DoorsAnimationAsync(bool isEntrance, bool isOpen);
    /// Opens or closes every door and completes when the first has finished.
    engine::Task<> AllDoorsAnimationAsync(bool isOpen);
    /// Closes every door but `keep`.
    void CloseOtherDoors(const DoorComponent* keep);
    /// The first door of the list of that type and kind, or null.
    DoorComponent* FindDoor(DoorType type, bool isEntrance) const;
    /// Removes the doors and the environment effects.
    void Clear();

private:
    engine::Task<> AnimateAndWait(std::vector<DoorComponent*> doors, bool isOpen);
    void AddDoor(DoorType type, bool isEntrance, BattleRoomType roomType);
    engine::Ref<engine::Transform> doorRoot_;
    engine::Ref<engine::Transform> terrainRoot_, envVfxRoot_;
};
