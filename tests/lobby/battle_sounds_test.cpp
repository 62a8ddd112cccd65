// The battle's sounds in the started game: every sound the battle names is a clip of the audio table with a
// file, and a run started from the lobby plays, through the audio controller, its campfire and battle music,
// the battle-start sound, the cards', the units' and a blast's sounds (checked on a recording audio back end).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/cards/battle_hand.h"
#include "battle/context/battle_context.h"
#include "battle/field/battle_field_system.h"
#include "battle/hooks/battle_hooks.h"
#include "battle/run/battle_system.h"
#include "battle/units/pawn_unit.h"
#include "battle/units/unit_types.h"
#include "core/data/game_data.h"
#include "engine/audio/audio_assets.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "meta/audio/audio_control.h"
#include "tests/lobby/lobby_fixture.h"
#include "tests/support/log_recorder.h"

namespace {

// The first test compares names with the loaded tables and needs no battle. The second drives one
// run in a fixed order, campfire, cards, door, fight and blast, and each stage needs the one
// before it. What they share is the audio system's list of recorded voices: Played searches it for
// a clip, and Heard prints it so that a failed check shows what did play. The audio system is
// reached through static calls and is not part of the fixture, so TearDown closes it after each
// test.
class BattleSoundsTest : public lobbytest::LobbyTest {
protected:
    void TearDown() override {
        engine::AudioSystem::Close();
        LobbyTest::TearDown();
    }
    // Both the clip and the kind of voice must match: music is asked for with oneShot false,
    // effects with true. A "hit" recorded as a main voice would not satisfy Played("hit", true).
    static bool Played(const std::string& clip, bool oneShot) {
        const auto& voices = engine::AudioSystem::recorded();
        return std::any_of(voices.begin(), voices.end(),
                           [&](const engine::RecordedVoice& v) { return v.clip == clip && v.oneShot == oneShot; });
    }
    static std::string Heard() {
        std::string all;
        for (const auto& v : engine::AudioSystem::recorded()) all += v.clip + (v.oneShot ? " " : "(main) ");
        return all;
    }
    static BattleSystem& Battle() { return *BattleSystem::Instance(); }
};

TEST_F(BattleSoundsTest, EverySoundTheBattleNamesIsAClipOfTheAudioTableWithAFile) {
    // Loads the tables without starting the game, which is enough for looking up names.
    engine::RunSync(GameData::Init());
    std::vector<std::string> names = {std::string(BattleHooks::kBattleStartSound),
                                      std::string(BattleHooks::kCampfireMusic),
                                      std::string(BattleHooks::kBattleMusic),
                                      UnitNames::BLAST_SOUND,
                                      BattleHand::kCardSound,
                                      BattleHand::kSpawnSound,
                                      BattleHand::kBuffSound};
    // A unit may leave a sound field empty, meaning it has none, so empty names are not looked up.
    // Units that share a sound add it twice, which just repeats the check.
    for (const auto& [unit, row] : GameData::AllUnit())
        for (const std::string* sfx : {&row->sfx_fire, &row->sfx_beHit, &row->sfx_die})
            if (!sfx->empty()) names.push_back(*sfx);
    // The row and the file are checked apart and without stopping, so one run lists each missing
    // piece of each sound.
    for (const std::string& name : names) {
        EXPECT_TRUE(GameData::AllAudio().contains(name)) << name << " has no row in the audio table";
        EXPECT_TRUE(engine::AudioAssets::Exists(name)) << name << " has no sound file";
    }
}

TEST_F(BattleSoundsTest, ARunPlaysItsMusicTheStartTheCardsTheUnitsAndABlast) {
    StartWith([](UserSaveData& save) {
        Own(save, "goblin_bomber");  // it blows up when it falls
        save.userUnit->selectList->push_back("goblin_bomber");
    });
    // Opened after the game has started but before Play is tapped, so the recording covers the run
    // from its first music.
    ASSERT_EQ(engine::AudioSystem::Open(engine::AudioBackend::Recording), engine::AudioBackend::Recording);
    testsupport::LogRecorder log;
    ASSERT_TRUE(testsupport::Tap("UI/GroupMode/UIModeHome/GroupActive/UIModeHome_Lobby/BtnPlay"));
    ASSERT_TRUE(testsupport::RunUntil(
        [] { return BattleSystem::Instance() && Battle().awaitingPlayer() && !Battle().cardList->empty(); }, 900,
        "the campfire's card offer"));
    EXPECT_TRUE(Played(std::string(BattleHooks::kCampfireMusic), false)) << Heard();
    // A reference to the recorder's own list. Its first voice that is not a one-shot is the
    // campfire's music, which must sit in the music group.
    const auto& music = engine::AudioSystem::recorded();
    auto campfire = std::find_if(music.begin(), music.end(), [](const auto& v) { return !v.oneShot; });
    ASSERT_NE(campfire, music.end());
    EXPECT_EQ(campfire->group, "BGM");

    // One card of each sound, played on the party.
    Battle().cardList->clear();
    // These replace whatever the run offered, so the test does not depend on the cards dealt.
    for (const char* card : {"card_copy_common", "card_add_pawn_common", "card_add_buff_common"})
        Battle().AddCard(card, "footman", 0);
    Battle().OnSelect();
    // Collected anew at each call, because cards add pawns and the fight can kill them.
    auto party = [] {
        std::vector<PawnUnit*> pawns;
        for (auto& p : BattleFieldSystem::Instance()->MyUnits)
            if (PawnUnit* pawn = p.get(); pawn && pawn->IsLiving()) pawns.push_back(pawn);
        return pawns;
    };
    ASSERT_FALSE(party().empty());
    // The loop walks a copy, so it stays valid even if using a card changes cardList.
    auto cards = *Battle().cardList;
    for (const auto& card : cards) {
        std::vector<PawnUnit*> pawns = party();
        Battle().UseCard(card, pawns.front()->transform().position(), {pawns.front()});
        testsupport::RunFrames(20);  // 0.1 s apart at least: each sound plays
    }
    for (const char* sound : {BattleHand::kCardSound, BattleHand::kSpawnSound, BattleHand::kBuffSound})
        EXPECT_TRUE(Played(sound, true)) << sound << ": " << Heard();

    // The fight of room 2.
    Battle().OnSelectDoor();
    Battle().DetermineRoomType(BattleContext::DoorChoice1().doorType);
    ASSERT_TRUE(testsupport::RunUntil([] { return Battle().GetState() == BattleState::Play; }, 900, "the fight"));
    testsupport::RunFrames(2);
    EXPECT_TRUE(Played(std::string(BattleHooks::kBattleStartSound), true)) << Heard();
    EXPECT_TRUE(Played(std::string(BattleHooks::kBattleMusic), false)) << Heard();
    ASSERT_TRUE(testsupport::RunUntil([] { return Played("hit", true); }, 600, "a hit's sound")) << Heard();
    // party() holds the living alone: a bomber that fell earlier in the fight leaves this null and
    // the test stops here.
    PawnUnit* bomber = nullptr;
    for (PawnUnit* p : party())
        if (p->data && p->data->unitName == "goblin_bomber") bomber = p;
    ASSERT_NE(bomber, nullptr);
    DamageArgs fatal;
    // Large enough that the fall does not depend on the unit's health or level.
    fatal.damage = 1e9f;
    bomber->TakeDamage(fatal, nullptr);
    EXPECT_TRUE(testsupport::RunUntil([] { return Played(UnitNames::BLAST_SOUND, true); }, 90, "the blast"))
        << Heard();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "not played")) << "every sound asked for is a clip";
}

}  // namespace
