// The tournament's pages with sample contents, for `--page` and the gallery: "MatchFind" (the tournament
// page's first stage: the players-found count, then every avatar dropping in), "Match" (its second stage:
// the first stage's losers falling, the winners advancing), "MatchDuel" (the same stage
// going on into the user's duel) and "TutDule" (the tutorial duel page's clash and stamp). Each scene comes
// to rest on its last picture and stays: the previews hand the pages no continuation, so nothing closes them.
//   game::OpenMatchPreview("MatchDuel");
#pragma once

#include <string_view>

namespace game {

/// Names of the previews.
inline constexpr const char* kMatchFindPreview = "MatchFind";
inline constexpr const char* kMatchPreview = "Match";
inline constexpr const char* kMatchDuelPreview = "MatchDuel";
inline constexpr const char* kTutDuelPreview = "TutDule";

/// Opens the preview `name`; false for a name that is none of them (or without a tournament service).
bool OpenMatchPreview(std::string_view name);

}  // namespace game
