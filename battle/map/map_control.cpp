#include "battle/map/map_control.h"

#include "battle/map/map_data.h"
#include "battle/rooms/door_component.h"
#include "battle/terrain/env_vfx_control.h"
#include "battle/terrain/terrain_control.h"
#include "battle/run/battle_system.h"
#include "battle/context/battle_context.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/time/time.h"

namespace {
constexpr engine::Vec2 kDoorSize{1.2f, 0.6f};
constexpr int kDoorOrder = 2;

engine::Vec3 DoorPosition(DoorType type) {
    switch (type) {
        case DoorType::Bottom: return MapControl::kBottomDoor;
        case DoorType::Top_Left: return MapControl::kTopLeftDoor;
        case DoorType::Top_Right: return MapControl::kTopRightDoor;
        default: return MapControl::kTopDoor;
    }
}
}  // namespace

void MapControl::Init() {
    engine::GameObject& terrain = engine::GameObject::Create(kTerrainRoot, &transform());
    terrain.AddComponent<TerrainControl>().Init();
    terrainRoot_ = &terrain.transform();
    engine::GameObject& doors = engine::GameObject::Create("Doors", &transform());
    doorRoot_ = &doors.transform();
    engine::GameObject& scenery = engine::GameObject::Create("MapData", &transform());
    MapData& data = scenery.AddComponent<MapData>();
    for (const char* name : {"CardChest", "ItemChest", "Npc"}) {
        engine::GameObject& child = engine::GameObject::Create(name, &scenery.transform());
        child.transform().SetLocalPosition({0, 0.6f, 0});
        if (std::string_view(name) != "Npc") {
            auto& sr = child.AddComponent<engine::SpriteRenderer>();
            sr.SetSprite(engine::Sprites::Load(std::string("map_") + name));
            sr.SetSortingOrder(kDoorOrder);
            child.transform().SetLocalScale({0.5f, 0.5f, 1});
            child.SetActive(false);
        }
        if (std::string_view(name) == "CardChest") data.cardChest = &child.transform();
        if (std::string_view(name) == "ItemChest") data.itemChest = &child.transform();
        if (std::string_view(name) == "Npc") data.npc = &child.transform();
    }
    mapData = &data;
    engine::GameObject& effects = engine::GameObject::Create(kEnvVfxRoot, &transform());
    effects.AddComponent<EnvVfxControl>().Init();
    envVfxRoot_ = &effects.transform();
}

void MapControl::AddDoor(DoorType type, bool isEntrance, BattleRoomType roomType) {
    if (!doorRoot_) Init();
    engine::GameObject& go = engine::GameObject::Create(isEntrance ? "DoorEnter" : "DoorExit", doorRoot_.get());
    go.transform().SetPosition(DoorPosition(type));
    auto& area = go.AddComponent<engine::BoxCollider2D>();
    area.SetSize(kDoorSize);
    area.SetIsTrigger(true);
    auto& sr = go.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(engine::Sprites::Load(isEntrance ? "map_door_bottom" : "map_door_top"));
    sr.SetSortingOrder(kDoorOrder);
    go.transform().SetLocalScale({0.9f, 0.45f, 1});
    auto& door = go.AddComponent<DoorComponent>();
    door.Initialize(type, isEntrance, roomType);
    doorList.push_back(&door);
}

engine::Task<> MapControl::RefreshMap(std::string mapName, BattleRoomType roomType, BattleSpecialType) {
    Clear();
    engine::Log::Info("room map '{}' for a {} room", mapName, EnumName(roomType));
    AddDoor(DoorType::Bottom, true, roomType);
    if (roomType != BattleRoomType::Boss) {
        for (DoorChoice choice : {BattleContext::DoorChoice1(), BattleContext::DoorChoice2()})
            if (choice.doorType != DoorType::None && choice.doorType != DoorType::Bottom)
                AddDoor(choice.doorType, false, choice.roomType);
    }
    if (MapData* data = mapData.get()) {
        data->HideChest();
        if (roomType == BattleRoomType::Campfire || roomType == BattleRoomType::Monster) data->ShowChest(true, true);
        if (roomType == BattleRoomType::Elite) data->ShowChest(false, true);
    }
    co_return;
}

engine::Task<> MapControl::AnimateAndWait(std::vector<DoorComponent*> doors, bool isOpen) {
    std::vector<engine::Task<>> waits;
    for (DoorComponent* door : doors) {
        waits.push_back(isOpen ? door->WaitForOpenComplete() : door->WaitForCloseComplete());
        if (isOpen)
            door->OnOpen();
        else
            door->OnClose();
    }
    if (waits.empty()) co_return;
    co_await engine::WhenAny(std::move(waits));
}

engine::Task<> MapControl::DoorsAnimationAsync(bool isEntrance, bool isOpen) {
    std::vector<DoorComponent*> doors;
    for (auto& d : doorList)
        if (DoorComponent* door = d.get(); door && door->IsEntrance() == isEntrance) doors.push_back(door);
    co_await AnimateAndWait(std::move(doors), isOpen);
}

engine::Task<> MapControl::AllDoorsAnimationAsync(bool isOpen) {
    std::vector<DoorComponent*> doors;
    for (auto& d : doorList)
        if (DoorComponent* door = d.get()) doors.push_back(door);
    co_await AnimateAndWait(std::move(doors), isOpen);
}

void MapControl::CloseOtherDoors(const DoorComponent* keep) {
    for (auto& d : doorList)
        if (DoorComponent* door = d.get(); door && door != keep && door->isOpen()) door->OnClose();
}

DoorComponent* MapControl::FindDoor(DoorType type, bool isEntrance) const {
    for (auto& d : doorList)
        if (DoorComponent* door = d.get(); door && door->doorType() == type && door->IsEntrance() == isEntrance)
            return door;
    return nullptr;
}

void MapControl::Clear() {
    for (auto& d : doorList)
        if (DoorComponent* door = d.get()) engine::Object::DestroyImmediate(&door->gameObject());
    doorList.clear();
    if (MapData* data = mapData.get()) data->HideChest();
    if (engine::Transform* effects = envVfxRoot_.get()) engine::DestroyAllChildren(*effects);
}

// ---------------------------------------------------------------- chests

void MapData::ShowChest(bool isCardChest, bool) {
    if (auto* c = cardChest.get()) c->gameObject().SetActive(isCardChest);
    if (auto* c = itemChest.get()) c->gameObject().SetActive(!isCardChest);
}

void MapData::HideChest() {
    if (auto* c = cardChest.get()) c->gameObject().SetActive(false);
    if (auto* c = itemChest.get()) c->gameObject().SetActive(false);
    opening_ = 0;
}

void MapData::OpenChest(bool isCardChest) {
    ShowChest(isCardChest, true);
    opening_ = kOpenSeconds;
}

void MapData::Update() {
    if (opening_ <= 0) return;
    if ((opening_ -= engine::Time::deltaTime()) > 0) return;
    opening_ = 0;
    if (BattleSystem* battle = BattleSystem::Instance()) battle->OnOpenChest();
}
