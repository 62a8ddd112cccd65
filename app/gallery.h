// `game --gallery DIR`: a headless picture of every page and popup of the game, each in a state a player
// meets it in, named after the page (DIR/Lobby.png, DIR/MsgConfirm.png, DIR/Battle-CardOffer.png), and a
// check of each layout against the 1080 x 1920 screen: texts cut off or wider than their box, texts and
// buttons off the screen, buttons a tap cannot reach. The findings go to DIR/layout.txt and standard output.
//   int code = game::WriteGallery("/tmp/gallery", /*seed=*/1);   // 0 when every picture was written
// The pages a service fills are opened as the page preview opens them (sample contents); the battle's
// screens are taken from an autoplayed battle, one picture per screen it meets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

/// One layout finding: the page, the object's path below it and what is wrong.
struct LayoutIssue {
    std::string page, path, problem;
};

/// Checks what shows of `page` (a page object, or the UI root) against the screen; `checkReach` also
/// checks that a tap reaches every button.
std::vector<LayoutIssue> CheckLayout(const engine::GameObject& page, const std::string& pageName,
                                     bool checkReach = true);

/// Writes the gallery into `dir` (created when missing); the process exit code (1 when a picture could not
/// be written or a page could not be opened).
int WriteGallery(const std::string& dir, uint64_t seed);

}  // namespace game
