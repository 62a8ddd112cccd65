// The game's look in one place: the colours of its screens, windows, buttons and texts, and the steps of its
// text sizes. A colour is named for what it is for; one that a single view uses for itself stays a named
// constant in that view. Where a surface lets more or less show through, it takes a colour of the theme at its
// own opacity.
//   ui::Panel(window, "", ui::theme::kWindow, /*raycastTarget=*/true);
//   ui::Label(row, "Text", "", ui::theme::kFontBody, engine::TextAnchor::MiddleLeft, ui::theme::kWindowText);
//   ui::Panel(root, "", ui::theme::Alpha(ui::theme::kBackdrop, 190), /*raycastTarget=*/true);
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace ui::theme {

/// `color` at the opacity `alpha` in 0..255 (the same value Color::FromBytes gives for that byte).
constexpr engine::Color Alpha(engine::Color color, uint8_t alpha) { return color.WithAlpha(alpha / 255.0f); }

// ---------------------------------------------------------------- screens and covers
/// The home screen behind its pages.
inline constexpr engine::Color kHome = engine::Color::FromBytes(28, 36, 56);
/// A home page: the lobby, the shop, the leaderboard and the pages still to come.
inline constexpr engine::Color kPage = engine::Color::FromBytes(34, 44, 68);
/// The transition's cover; what is locked lies under it, partly.
inline constexpr engine::Color kCover = engine::Color::FromBytes(8, 10, 18);
/// Behind a window, at the window's opacity.
inline constexpr engine::Color kBackdrop = engine::Color::FromBytes(6, 8, 16);
/// Plain black behind dialogs and masks, at their opacity.
inline constexpr engine::Color kShade = engine::Color::FromBytes(0, 0, 0);

// ---------------------------------------------------------------- the shell's bars
/// The dark of the bars and of the strips and badges over a card, at their opacity.
inline constexpr engine::Color kBar = engine::Color::FromBytes(20, 26, 44);
inline constexpr engine::Color kHeaderBar = Alpha(kBar, 235);
inline constexpr engine::Color kFooterBar = Alpha(kBar, 240);
/// The footer's chosen tab.
inline constexpr engine::Color kTabHighlight = engine::Color::FromBytes(74, 98, 160);
/// A sunk field: the header's counters, the name being typed.
inline constexpr engine::Color kField = engine::Color::FromBytes(14, 18, 30);
/// The red dot of something new.
inline constexpr engine::Color kBadge = engine::Color::FromBytes(235, 64, 52);

// ---------------------------------------------------------------- windows and panels
/// An opaque panel: the card windows of the lobby, the rewards of the end page, the idle slot machine.
inline constexpr engine::Color kPanel = engine::Color::FromBytes(30, 38, 64);
/// A window over a backdrop: dialogs, popups, the settings, the profile and rank windows.
inline constexpr engine::Color kWindow = Alpha(kPanel, 250);
/// The inner area of a window (a list, a view).
inline constexpr engine::Color kWindowView = engine::Color::FromBytes(26, 32, 54);
/// A row of a window's list.
inline constexpr engine::Color kRow = engine::Color::FromBytes(40, 50, 82);
/// The player's own row, the chosen tab of a window.
inline constexpr engine::Color kRowHighlight = engine::Color::FromBytes(70, 96, 168);
/// A section of a home page.
inline constexpr engine::Color kSection = engine::Color::FromBytes(26, 34, 56);
/// A slot of a home page: a goods slot, an enemy frame, a unit to choose.
inline constexpr engine::Color kSlot = engine::Color::FromBytes(48, 62, 98);
/// The face of a unit card on a grid.
inline constexpr engine::Color kCardFace = engine::Color::FromBytes(78, 96, 148);

// ---------------------------------------------------------------- buttons
/// A button of a window.
inline constexpr engine::Color kButton = engine::Color::FromBytes(70, 86, 130);
/// A button or tab of a home page.
inline constexpr engine::Color kButtonPage = engine::Color::FromBytes(62, 80, 132);
/// The one thing to do: play, claim, buy, collect; what is chosen.
inline constexpr engine::Color kButtonPrimary = engine::Color::FromBytes(64, 150, 92);
/// Confirm, accept, on.
inline constexpr engine::Color kButtonConfirm = engine::Color::FromBytes(70, 170, 90);
/// Cancel, and a window's close button.
inline constexpr engine::Color kButtonNeutral = engine::Color::FromBytes(84, 96, 130);
/// The close button of the lobby's card windows.
inline constexpr engine::Color kButtonDismiss = engine::Color::FromBytes(70, 80, 112);
/// A warning, a deletion.
inline constexpr engine::Color kButtonDanger = engine::Color::FromBytes(200, 70, 64);

// ---------------------------------------------------------------- texts and accents
/// The text of the home pages and the lobby's windows.
inline constexpr engine::Color kPageText = engine::Color::FromBytes(236, 240, 255);
/// The softer text of the shop, the pages' titles and the bond descriptions.
inline constexpr engine::Color kPageTextSoft = engine::Color::FromBytes(230, 236, 255);
/// What is second on a home page: captions, hints, prices.
inline constexpr engine::Color kPageTextDim = engine::Color::FromBytes(170, 182, 214);
/// What stands out on a home page: titles, counts, names, a filling bar.
inline constexpr engine::Color kPageAccent = engine::Color::FromBytes(255, 226, 140);
/// The text of windows and dialogs.
inline constexpr engine::Color kWindowText = engine::Color::FromBytes(230, 234, 248);
/// What is second in a window.
inline constexpr engine::Color kWindowTextDim = engine::Color::FromBytes(150, 160, 185);
/// What stands out in a window: its title, its totals, the trophies, the rank's ball.
inline constexpr engine::Color kWindowAccent = engine::Color::FromBytes(255, 214, 110);
/// The brightest text: the label of a big button, the countdown's words.
inline constexpr engine::Color kTextBright = engine::Color::FromBytes(240, 244, 255);
/// Counters (coins, gems) and the battle's banners.
inline constexpr engine::Color kTextCounter = engine::Color::FromBytes(255, 226, 120);
/// A label on a dark bar: the footer's tab names, the gauge's level, the countdown's numbers.
inline constexpr engine::Color kTextEmphasis = engine::Color::FromBytes(255, 236, 170);
/// A status line: loading, "tap to continue".
inline constexpr engine::Color kTextStatus = engine::Color::FromBytes(220, 226, 245);
/// A bonus a unit gets.
inline constexpr engine::Color kTextPositive = engine::Color::FromBytes(150, 236, 160);
/// Dark inks for text on light paper, the two text colour types of CommonUtility::GetTextColor.
inline constexpr engine::Color kInkTitle = engine::Color::FromBytes(50, 60, 130);
inline constexpr engine::Color kInkLight = engine::Color::FromBytes(120, 120, 180);

// ---------------------------------------------------------------- marks
/// The glow of what can be picked or placed; a count or an arrow that asks for a tap.
inline constexpr engine::Color kGlow = engine::Color::FromBytes(255, 214, 90);
/// A good move, a raised value.
inline constexpr engine::Color kPositive = engine::Color::FromBytes(90, 225, 120);
/// The developer tools' own colour.
inline constexpr engine::Color kDebug = engine::Color::FromBytes(255, 140, 90);

// ---------------------------------------------------------------- the battle's overlays
/// The battle's amber: its first button, its progress, its banners' edges, the tutorial's frame.
inline constexpr engine::Color kBattleAccent = engine::Color::FromBytes(232, 170, 50);
/// The text on an amber button.
inline constexpr engine::Color kBattleAccentInk = engine::Color::FromBytes(40, 26, 8);
/// The plates under the battle's counters and its formation board.
inline constexpr engine::Color kPlate = engine::Color::FromBytes(12, 16, 28, 200);
/// The darkest shade over the battle: the gauge's track, the formation's cover, at their opacity.
inline constexpr engine::Color kBattleShade = engine::Color::FromBytes(6, 8, 14);
/// The orange of the battle's signals: the gauge's fill, the countdown's "Go".
inline constexpr engine::Color kSignal = engine::Color::FromBytes(255, 170, 60);
/// A speech bubble in the battle (a gate's, a relic's), at its opacity.
inline constexpr engine::Color kParchment{0.96f, 0.93f, 0.84f, 1};
/// A small information plate over the battle, at its opacity.
inline constexpr engine::Color kInfoPlate{0.05f, 0.08f, 0.12f, 1};

// ---------------------------------------------------------------- rarities
inline constexpr engine::Color kRarityCommon = engine::Color::FromBytes(130, 140, 150);
inline constexpr engine::Color kRarityRare = engine::Color::FromBytes(64, 132, 230);
inline constexpr engine::Color kRarityEpic = engine::Color::FromBytes(160, 84, 220);
inline constexpr engine::Color kRarityLegendary = engine::Color::FromBytes(236, 160, 40);

// ---------------------------------------------------------------- text sizes
// The steps of text size the pages use, smallest first; a text takes the step its neighbours of the same role
// take. A size only one view uses (the countdown's digits, the end page's result) stays in that view.
inline constexpr int kFontMicro = 22;         // names on small cards; the floor of a shrinking name
inline constexpr int kFontTiny = 24;          // strips on grid cells, card captions
inline constexpr int kFontCaption = 26;       // names under slots, small counts
inline constexpr int kFontFootnote = 28;      // small marks and notes
inline constexpr int kFontNote = 30;          // version lines, hints, small values
inline constexpr int kFontSmall = 32;         // row labels
inline constexpr int kFontDetail = 34;        // captions and details in lists
inline constexpr int kFontLabel = 36;         // values in rows, small buttons
inline constexpr int kFontMinor = 38;         // running text in small windows, tab names
inline constexpr int kFontBody = 40;          // the usual label
inline constexpr int kFontEntry = 44;         // list entries, status lines, tips
inline constexpr int kFontButton = 46;        // window buttons, dialog text, counters
inline constexpr int kFontSubhead = 48;       // sub-headings, confirm buttons
inline constexpr int kFontDialogButton = 50;  // dialog buttons, setting rows
inline constexpr int kFontLead = 52;          // a lead line, a prompt
inline constexpr int kFontHeading = 56;       // section headings, the close "X", big buttons
inline constexpr int kFontSubtitle = 60;      // dialog titles, names
inline constexpr int kFontTitle = 64;         // page titles, big numbers
inline constexpr int kFontWindowTitle = 68;   // window titles
inline constexpr int kFontBanner = 72;        // banners across the screen
inline constexpr int kFontHero = 76;          // the page's one big button or rank
inline constexpr int kFontDisplay = 96;       // a number or sign that fills its box

}  // namespace ui::theme
