// What a player can see and reach on the screen, read from the scene the way the renderer and the touch
// input see it: which page is in front, which buttons a tap would reach, what the texts read, where the
// pawns stand. Nothing here changes the game; acting on what it finds is the player's job (injected taps
// and drags only).
//   autoplay::Screen screen;                                   // one look at the current frame
//   if (auto* play = screen.Button("BtnPlay")) engine::Input::InjectClick(play->centre);
//   fmt::print("{}\n", screen.page());                        // "UIModeHome/Lobby", "MsgGeneric", ...
// A look walks the UI root once (a few thousand objects at most), takes the UI's ray-test targets once (when the
// first active button wants its test) and tests each active button against them; the page's texts and the
// pawns are read only when asked for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace autoplay {

/// The logical screen the game draws into.
inline constexpr float kScreenWidth = 1080, kScreenHeight = 1920;

/// A button a tap would reach now.
struct ScreenButton {
    engine::Ref<engine::GameObject> object;
    std::string name;
    /// Its place below the UI root ("GroupMode/UIModeBattle/.../SelectBtn").
    std::string path;
    engine::Vec2 centre;
    /// The text it shows (its own or the first below it), empty when none.
    std::string label;
};

/// True when `p` lies on the logical screen.
bool OnScreen(engine::Vec2 p);
/// The text shown on `go` or the first text below it; empty when none shows.
std::string LabelOf(const engine::GameObject& go);
/// The object a tap at `p` would press (the nearest click or press handler above the front-most UI
/// graphic there), or null when the tap would reach no UI.
engine::GameObject* TapTarget(engine::Vec2 p);
/// True when the front-most UI graphic at `p` is `go` or lies below it: a finger there touches `go` (the
/// formation cells, which the lobby's input reads without buttons).
bool Touches(engine::Vec2 p, const engine::GameObject& go);
/// The first active object named `name` at or below `root`, depth first; null when none.
engine::GameObject* FindActive(engine::GameObject& root, std::string_view name);

/// Where the standing pawns are on the screen, with their side told by the colour of the disk under them.
struct ScreenPawns {
    std::vector<engine::Vec2> all;
    /// The player's own pawns.
    std::vector<engine::Vec2> own;
};

/// One look at the screen.
class Screen {
public:
    /// Reads the current frame.
    Screen();

    /// The page in front: a dialog, a popup, an overlay page, a normal page, or the mode page with its
    /// shown sub-page ("UIModeHome/Lobby"); "none" before the UI exists.
    const std::string& page() const { return page_; }
    /// The page in front is a dialog that reports a fault (a failure message, a time-out, an update demand).
    bool errorDialog() const { return errorDialog_; }
    /// The tutorial shows its hand or its mask over the page, with this text.
    bool tutorial() const { return tutorial_; }
    const std::string& tutorialText() const;
    /// The text the front page shows, joined by " | " (for a failure message).
    const std::string& pageText() const;
    /// Buttons a tap would reach, in the order the UI draws them.
    const std::vector<ScreenButton>& buttons() const { return buttons_; }
    /// The reachable button named `name`, or null.
    const ScreenButton* Button(std::string_view name) const;
    /// The reachable buttons whose path passes through an object named `part`.
    std::vector<const ScreenButton*> ButtonsUnder(std::string_view part) const;
    /// The UI's root object, null before it exists.
    engine::GameObject* root() const { return root_.get(); }
    /// The front page's object, null when none.
    engine::GameObject* pageObject() const { return pageObject_.get(); }
    /// What of the front page shows: the shown sub-page of a mode page, else the page itself.
    engine::GameObject* shownObject() const { return subPage_ ? subPage_.get() : pageObject_.get(); }
    /// The pawns on the field at this look (FindPawns, read once).
    const ScreenPawns& pawns() const;

private:
    engine::Ref<engine::GameObject> root_, pageObject_, subPage_, tutorialObject_;
    std::string page_ = "none";
    bool errorDialog_ = false, tutorial_ = false;
    std::vector<ScreenButton> buttons_;
    // Read on first asking: most looks need none of them.
    mutable std::optional<std::string> pageText_, tutorialText_;
    mutable std::optional<ScreenPawns> pawns_;
};

/// The standing pawns of the field that show on the screen.
ScreenPawns FindPawns();

}  // namespace autoplay
