/*
 * Draws the exits of a room and turns the player's choice into the type of the next one, with
 * BattleContext as the shared store. DetermineDoors writes the door state, and DetermineRoomType
 * reads it back to find the chosen room type. SpecialProcess then replaces a Random type by a
 * concrete one, and its count of special rooms lowers the chance of Random in later draws.
 */
#include "battle/rooms/door_picker.h"

#include "battle/context/battle_context.h"
#include "battle/map/door_component.h"
#include "battle/map/map_control.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {
constexpr int kSpecialKinds = 6;
}

void DoorPicker::DetermineDoors() {
    // The room before the last has a single exit, to the boss: with BattleRoomMax at 8 that is
    // room 7.
    if (BattleContext::battleRoom + 1 == BattleContext::BattleRoomMax) {
        BattleContext::UpdateBattleData(
            BattleDataUpdateType::DoorState,
            DoorStateData(BattleContext::OpenDoorType(), false, DoorChoice(DoorType::Top, BattleRoomType::Boss),
                          DoorChoice(DoorType::None, BattleRoomType::None)));
        return;
    }
    BattleRoomType a = DetermineNextRoomType();
    BattleRoomType b = DetermineNextRoomType();
    // Two equal draws merge into one top door, so a pair of doors is a choice between different
    // room types.
    if (a == b)
        BattleContext::UpdateBattleData(BattleDataUpdateType::DoorState,
                                        DoorStateData(DoorType::Bottom, false, DoorChoice(DoorType::Top, a),
                                                      DoorChoice(DoorType::None, BattleRoomType::None)));
    else
        BattleContext::UpdateBattleData(BattleDataUpdateType::DoorState,
                                        DoorStateData(DoorType::Bottom, true, DoorChoice(DoorType::Top_Left, a),
                                                      DoorChoice(DoorType::Top_Right, b)));
}

float DoorPicker::RandomRoomChance(int seen) {
    return seen <= 0 ? 0.5f : seen == 1 ? 0.4f : seen == 2 ? 0.3f : 0.2f;
}

BattleRoomType DoorPicker::DetermineNextRoomType() {
    if (engine::Random::Range(0.0f, 1.0f) < RandomRoomChance(BattleContext::specialRoomCount))
        return BattleRoomType::Random;
    // Reached when the Random draw missed. With no special room seen and from room 4 on, the odds
    // are 50% Random, 30% Monster (0.5 * 0.6) and 20% Elite.
    if (BattleContext::battleRoom < 4) return BattleRoomType::Monster;
    return engine::Random::Range(0.0f, 1.0f) < 0.6f ? BattleRoomType::Monster : BattleRoomType::Elite;
}

void DoorPicker::DetermineRoomType(DoorType selectedDoorType) {
    if (MapControl* map = MapControl::Instance()) {
        for (auto& d : map->doorList)
            if (DoorComponent* door = d.get(); door && door->doorType() == selectedDoorType) {
                door->Select();
                map->CloseOtherDoors(door);
                break;
            }
    }
    DoorChoice chosen;
    if (selectedDoorType == BattleContext::DoorChoice1().doorType)
        chosen = BattleContext::DoorChoice1();
    else if (selectedDoorType == BattleContext::DoorChoice2().doorType)
        chosen = BattleContext::DoorChoice2();
    else {
        engine::Log::Warning("door {} was not offered: the room type stays {}", EnumName(selectedDoorType),
                             EnumName(BattleContext::RoomType()));
        return;
    }
    BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType, BattleRoomData(chosen.roomType, chosen.doorType));
}

void DoorPicker::SpecialProcess() {
    if (BattleContext::RoomType() != BattleRoomType::Random) return;
    BattleRoomType resolved;
    // One number decides: below 0.1 gives Elite (10%), from there to 0.3 Monster (20%), the rest a
    // special room (70%).
    float r = engine::Random::Range(0.0f, 1.0f);
    if (r < 0.1f) {
        resolved = BattleRoomType::Elite;
    } else if (r < 0.3f) {
        resolved = BattleRoomType::Monster;
    } else {
        auto draw = [] { return static_cast<BattleSpecialType>(engine::Random::Range(0, kSpecialKinds)); };
        BattleSpecialType special = draw();
        // Never the same special room twice in a row.
        while (special == BattleContext::SpecialType() && BattleContext::battleRoom == BattleContext::SpecialCurrent() + 1)
            special = draw();
        // Up to room 5 a drawn merchant or spring becomes a card chest; room 6 is the first that
        // can keep either.
        if (BattleContext::battleRoom <= 5 &&
            (special == BattleSpecialType::Merchant || special == BattleSpecialType::Spring))
            special = BattleSpecialType::CardChest;
        BattleContext::UpdateBattleData(BattleDataUpdateType::SpecialType,
                                        BattleSpecialData(special, BattleContext::battleRoom));
        // Counted only in this branch: a Random room that turned into a fight does not lower the
        // chance of the next Random door.
        ++BattleContext::specialRoomCount;
        resolved = BattleRoomType::Special;
    }
    BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType,
                                    BattleRoomData(resolved, BattleContext::CloseDoorType()));
}
