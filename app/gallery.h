// `game --gallery DIR`: a headless picture of every page and popup of the game, each in a state a player
// meets it in, named after the page (DIR/Lobby.png, DIR/MsgConfirm.png, DIR/Battle-CardOffer.png), and a
// check of each layout against the 1080 x 1920 screen (app/autoplay/layout_check.h: texts cut off, off the
// screen or over other texts and icons, rows cut off at the top of a list, buttons covered or out of reach,
// stand-ins for missing pictures). The findings go to DIR/layout.txt and standard output.
//   int code = game::WriteGallery("/tmp/gallery", /*seed=*/1);   // 0 when every picture was written
// The pages a service fills are opened as the page preview opens them (sample contents); the battle's
// screens are taken from an autoplayed battle, one picture per screen it meets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/autoplay/layout_check.h"

namespace game {

/// The layout check (app/autoplay/layout_check.h), which the gallery runs on every picture.
using autoplay::CheckLayout;
using autoplay::LayoutIssue;

/// Writes the gallery into `dir` (created when missing); the process exit code (1 when a picture could not
/// be written or a page could not be opened).
int WriteGallery(const std::string& dir, uint64_t seed);

}  // namespace game
