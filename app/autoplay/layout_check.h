// The layout check of a page as it shows on the 1080 x 1920 screen, for the gallery and its tests: texts
// cut off or wider than their box, texts and buttons off the screen, buttons a tap cannot reach; a text that
// overlaps another text or an icon (either drawn over the other, where the lower one still shows through
// what lies between them); a row cut off at the top of a list; a button covering part of another; a
// labelled stand-in shown where a picture belongs. Each finding names the element and, for an overlap, the
// element it overlaps, by their paths.
//   for (const autoplay::LayoutIssue& issue : autoplay::CheckLayout(*screen.shownObject(), "Lobby"))
//       fmt::print("{}: {}: {}\n", issue.page, issue.path, issue.problem);
// The screen is read as the renderer draws it (every screen canvas in draw order, and the battle HUD's
// marks in the world below them); only pairs with at least one element on `page` are checked, so what lies
// over the page (the header, the footer, a toast, the tutorial's hand) is checked against it. Behind a cover
// over the whole screen (a dialog's backdrop, the tutorial's dim) only a text over a text counts; the screen
// effects that fly across the page for a moment are left out.
#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace autoplay {

/// One layout finding: the page, the object's path below it (or below the UI root when it lies outside
/// the page) and what is wrong.
struct LayoutIssue {
    std::string page, path, problem;
};

/// Checks what shows of `page` (a page object, or the UI root) against the screen; `checkReach` also
/// checks that a tap reaches every button (off under the tutorial's mask, where only what it lifts does).
std::vector<LayoutIssue> CheckLayout(const engine::GameObject& page, const std::string& pageName,
                                     bool checkReach = true);

/// How much of an element must show through what is drawn over it (panels, dims) for an element drawn
/// above it to count as overlapping it: 0.1, a dialog's backdrop of 90 % lets the page behind show less.
inline constexpr float kShowsThrough = 0.1f;
/// The least overlap, in logical pixels each way, that counts (rounding and glyph padding stay below it).
inline constexpr float kLeastOverlap = 4;

}  // namespace autoplay
