// The doors between rooms: the exits offered after each room, the player's choice, and the Random rooms.
// Until the special rooms exist, doors lead to monster rooms (and from room 4 on to elite rooms), and the
// last room is the boss.
#include "battle/context/battle_context.h"
#include "battle/map/map_control.h"
#include "battle/rooms/door_component.h"
#include "battle/run/battle_system.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

void BattleSystem::DetermineDoors() {
    // True in the room just before the last: with BattleRoomMax 10 it holds while battleRoom is 9.
    // The only offer is then the Top door to the boss, and the second choice is None.
    if (BattleContext::battleRoom + 1 == BattleContext::BattleRoomMax) {
        BattleContext::UpdateBattleData(
            BattleDataUpdateType::DoorState,
            DoorStateData(BattleContext::OpenDoorType(), false, DoorChoice(DoorType::Top, BattleRoomType::Boss),
                          DoorChoice(DoorType::None, BattleRoomType::None)));
        return;
    }
    BattleRoomType a = DetermineNextRoomType();
    BattleRoomType b = DetermineNextRoomType();
    // Two equal draws collapse into one Top door, so a pair of doors always differs in room type.
    // Before room 4 both draws are Monster, which gives one door; from room 4 on, one door comes
    // up with a chance of 0.6 * 0.6 + 0.4 * 0.4 = 52 %.
    if (a == b)
        BattleContext::UpdateBattleData(BattleDataUpdateType::DoorState,
                                        DoorStateData(DoorType::Bottom, false, DoorChoice(DoorType::Top, a),
                                                      DoorChoice(DoorType::None, BattleRoomType::None)));
    else
        BattleContext::UpdateBattleData(BattleDataUpdateType::DoorState,
                                        DoorStateData(DoorType::Bottom, true, DoorChoice(DoorType::Top_Left, a),
                                                      DoorChoice(DoorType::Top_Right, b)));
}

BattleRoomType BattleSystem::DetermineNextRoomType() {
    if (BattleContext::battleRoom < 4) return BattleRoomType::Monster;
    return engine::Random::Range(0.0f, 1.0f) < 0.6f ? BattleRoomType::Monster : BattleRoomType::Elite;
}

void BattleSystem::DetermineRoomType(DoorType selectedDoorType) {
    // Only the doors on the map are handled here. The room type comes from the choices stored in
    // the context, so the run advances without a map or a matching door too.
    if (MapControl* map = MapControl::Instance())
        if (DoorComponent* door = map->FindDoor(selectedDoorType, false)) {
            door->Select();
            map->CloseOtherDoors(door);
        }
    DoorChoice chosen;
    if (selectedDoorType == BattleContext::DoorChoice1().doorType)
        chosen = BattleContext::DoorChoice1();
    else if (selectedDoorType == BattleContext::DoorChoice2().doorType)
        chosen = BattleContext::DoorChoice2();
    else {
        // A door that matches neither choice leaves the room type as it was, but the round still
        // advances so that the run does not stall here.
        engine::Log::Warning("door {} was not offered", EnumName(selectedDoorType));
        OnNextRound();
        return;
    }
    // Written before OnNextRound, so anything that call reads from the context already describes
    // the chosen room.
    BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType, BattleRoomData(chosen.roomType, chosen.doorType));
    OnNextRound();
}

void BattleSystem::SpecialProcess() {
    // Other room types pass through untouched. A Random room becomes a Monster room and keeps the
    // current close door.
    if (BattleContext::RoomType() != BattleRoomType::Random) return;
    BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType,
                                    BattleRoomData(BattleRoomType::Monster, BattleContext::CloseDoorType()));
}
