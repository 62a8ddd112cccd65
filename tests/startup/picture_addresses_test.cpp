// Every picture the game asks for has its generated file: the addresses the tables name (each unit's icon, at
// every stage, and its pawn bodies; items, chests, cards, relics, the marks of a card's buffs) and those the
// features build from fixed names (rooms, ranks, flags, avatars, podium badges, stars), and every sprite the
// registered templates put on their images and sprite renderers. One that falls back to the labelled stand-in
// is named.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/units/unit_types.h"
#include "battle_ui/cards/card_texts.h"
#include "battle_ui/hud/hud_gate_bubble.h"
#include "battle_ui/main/ui_battle_main.h"
#include "competition/leaderboard/ui_leaderboard.h"
#include "competition/profile/profile_system.h"
#include "competition/rank/trophy_helper.h"
#include "core/assets/asset_names.h"
#include "core/data/battle_item_data.h"
#include "core/data/buff_data.h"
#include "core/data/card_data.h"
#include "core/data/chest_data.h"
#include "core/data/enum_info.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/data/unit_args.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/ui/image.h"
#include "lobby/grid/ui_lobby_card_slot.h"
#include "lobby/grid/ui_lobby_info.h"
#include "tests/startup/game_scene_fixture.h"

namespace {

/// A unit's stages, 1 to 4 (kStages; its header's CardTexts is another than the card views').
constexpr int kStages = 4;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class PictureAddresses : public gametest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        RunStartUp();
    }
    /// `address` as the views ask for it; a second look at the same address is not counted again.
    void Want(const std::string& address, const std::string& why) {
        if (asked.insert(address).second && !engine::Sprites::HasFile(address))
            missing.insert(address + " (" + why + ")");
    }
    static std::string Icon(const std::string& name) { return SpriteNames::ICON_PREFIX + name; }
    std::set<std::string> asked, missing;
};

TEST_F(PictureAddresses, EveryAddressTheTablesNameHasItsPicture) {
    ASSERT_FALSE(GameData::AllUnit().empty());
    for (const auto& [name, unit] : GameData::AllUnit()) {
        Want(Icon(unit->unitName), "unit icon");
        for (int stage = 1; stage <= kStages; ++stage)
            Want(Icon(unit->unitName + UILobbyInfo::kIconSeparator + std::to_string(stage)), "unit icon at a stage");
        for (int stage = 1; stage <= kStages; ++stage)
            Want("pawns/" + unit->unitName + "_" + std::to_string(stage), "pawn body");
        if (unit->unitType == UnitType::Boss) Want("pawns/" + unit->unitName + "_B", "boss body");
    }
    for (const auto& [name, item] : GameData::AllItem()) Want(Icon(item->itemName), "item icon");
    for (const auto& [name, chest] : GameData::AllChest()) Want(Icon(chest->chestName), "chest icon");
    for (const auto& [name, card] : GameData::AllCard())
        if (card->cardType != BatteleCardType::Add_Pawn)
            Want(Icon(std::string(CardTexts::CARD_ICON_PREFIX) + Lower(card->cardName)), "card icon");
    for (const auto& [name, buff] : GameData::AllBuff())
        for (const std::string& icon : UILobbyCardSlot::BuffIconNames({buff})) Want(Icon(icon), "buff mark on a card");
    engine::RunSync(GameData::LoadBattleItemCSV());
    ASSERT_FALSE(GameData::AllBattleItemData().listBattleItem.empty());
    for (const auto& item : GameData::AllBattleItemData().listBattleItem) Want(item->itemIcon, "relic icon");
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string all = "no picture for:";
        for (const std::string& m : missing) all += "\n  " + m;
        return all;
    }();
}

TEST_F(PictureAddresses, EveryAddressTheFeaturesBuildHasItsPicture) {
    for (BattleRoomType room : {BattleRoomType::Campfire, BattleRoomType::Monster, BattleRoomType::Boss,
                                BattleRoomType::Elite, BattleRoomType::Random, BattleRoomType::Special}) {
        Want(HudGateBubble::RoomIconName(room), "door bubble");
        Want(Icon(UIBattleMain::RoomIconName(room)), "room icon of the battle's top bar");
    }
    for (int rank = 0; rank <= TrophyHelper::MAX_RANK; ++rank) Want(Icon(TrophyHelper::GetRankIcon(rank)), "rank");
    for (const std::string& flag : ProfileSystem::listFlagPool)
        Want(LeaderboardViewSlot::kFlagIconPrefix + flag, "flag");
    for (const std::string& avatar : ProfileSystem::listAvatarPool) Want(Icon(avatar), "avatar");
    for (int place = 1; place <= 3; ++place)
        Want(LeaderboardViewSlot::kTop3IconPrefix + std::to_string(place), "podium badge");
    for (int stage = 1; stage <= kStages; ++stage)
        Want(Icon(UILobbyInfo::kStarPrefix + std::to_string(stage)), "stage stars");
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string all = "no picture for:";
        for (const std::string& m : missing) all += "\n  " + m;
        return all;
    }();
}

// What the templates put on their images and sprite renderers as they are built (a picture assigned later is
// the tables' and the features' above; the faint placeholder that holds its place is a file of its own).
TEST_F(PictureAddresses, EverySpriteTheTemplatesNameHasItsPicture) {
    engine::GameObject& shelf = engine::GameObject::CreateUI("Shelf");
    shelf.SetActive(false);  // built, never woken
    std::set<std::string> stand;
    int built = 0;
    for (const std::string& address : engine::Templates::Addresses()) {
        const engine::Template* templ = engine::Templates::Find(address);
        if (!templ) continue;
        engine::GameObject& go = engine::Instantiate(*templ, &shelf.transform());
        ++built;
        for (engine::Image* image : go.GetComponentsInChildren<engine::Image>(/*includeInactive=*/true))
            if (image->sprite() && image->sprite()->isPlaceholder())
                stand.insert(address + ": " + image->sprite()->name());
        for (auto* sr : go.GetComponentsInChildren<engine::SpriteRenderer>(/*includeInactive=*/true))
            if (sr->sprite() && sr->sprite()->isPlaceholder()) stand.insert(address + ": " + sr->sprite()->name());
        engine::Object::DestroyImmediate(&go);
    }
    EXPECT_GT(built, 50);
    EXPECT_TRUE(stand.empty()) << [&] {
        std::string all = "stand-ins in the templates:";
        for (const std::string& s : stand) all += "\n  " + s;
        return all;
    }();
}

}  // namespace
