// The battle's calls into sound, screen effects, analytics and the tutorial, in one place: each forwards to
// its service when that service exists and does nothing otherwise (a missing service never stops a fight).
//   BattleHooks::PlaySFX(unit.sfx_fire);
//   BattleHooks::TutTrigger(TutType::Tut2);
#pragma once

#include <string_view>

#include "core/events/tut_events.h"
#include "engine/core/math.h"

namespace BattleHooks {

/// The battle's own sounds and music: clips of the audio table (data/tables/Audio.csv).
inline constexpr std::string_view kBattleStartSound = "battle_start";
inline constexpr std::string_view kCampfireMusic = "music_campfire";
inline constexpr std::string_view kBattleMusic = "music_battle";

/// A sound effect by name through the audio controller (its limits apply); an empty name plays nothing.
void PlaySFX(std::string_view name);
/// The music by name, from its start; it replaces the music playing.
void PlayMusic(std::string_view name);
void StopMusic();
/// A world effect by name at a position; an empty name plays nothing.
void PlayVFX(std::string_view name, engine::Vec3 position);
/// The keys of the properties the analytics reports carry. The third one holds the battle count on a start
/// and the level on a finish.
inline constexpr const char* kPropertyRoom = "room";
inline constexpr const char* kPropertyRank = "trophy_rank";
inline constexpr const char* kPropertyProgress = "progress";
/// The analytics reports of a run's start and end, to the publisher SDK (which times the game and passes it
/// on only when the player agreed to analytics). A failure in the SDK is logged and never reaches the run.
void ReportGameStarted(int level, int room, int rank, int battles);
void ReportGameFinished(bool completed, int score, int level, int room, int rank, int levelProperty);
/// Raises the tutorial trigger with `type`.
void TutTrigger(TutType type);

}  // namespace BattleHooks
