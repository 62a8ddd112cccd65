// The UI root of the game scene, built in code: a screen-space canvas of 1080 x 1920 units with the page
// manager and its children in one fixed order, back to front (later children draw over earlier ones and
// take touches first):
//   GroupMode          the shown mode page (home carousel or battle screen)
//   GroupModeInactive  the parked mode pages (inactive)
//   GroupActive        normal pages (settings, results, profile...), over the mode
//   LayerBars          the header and footer bars, over normal pages (full-screen pages hide them)
//   GroupOverlay       overlay pages (loading, transition, rewards, chest opening), over the bars
//   GroupInactive      parked pages (inactive)
//   LayerPopup         popups
//   LayerMessage       dialogs, over popups (a loading or time-out dialog must block them)
//   LayerTip           tips: they never block and read over any dialog
//   LayerEffect        flying icons and bursts, over every page so rewards fly over them
//   LayerStatic        the acting overlay, which blocks every touch below while the game acts
//   LayerTutorial      the tutorial's hand, mask and texts, over the blocker
//   LayerDebug         the developers' debug panel, over everything
// Every later layer joins by its name (UIMain::Layer). The header and footer are created by the page
// manager's Init, into LayerBars.
//   engine::GameObject& ui = engine::GameObject::CreateUI("UI");
//   BuildUIRoot(ui);   // canvas, scaler, groups and layers, then UIMain
#pragma once

#include <array>

#include "engine/core/game_object.h"
#include "ui/shell/ui_main.h"

/// The root's children, back to front.
inline constexpr std::array<const char*, 13> kUIRootOrder = {
    UIMain::kGroupMode,   UIMain::kGroupModeInactive, UIMain::kGroupActive,  UIMain::kLayerBars,
    UIMain::kGroupOverlay, UIMain::kGroupInactive,    UIMain::kLayerPopup,   UIMain::kLayerMessage,
    UIMain::kLayerTip,    UIMain::kLayerEffect,       UIMain::kLayerStatic,  UIMain::kLayerTutorial,
    UIMain::kLayerDebug};

/// Adds the canvas, the scaler, the groups and layers in their order and the page manager to `root`.
UIMain& BuildUIRoot(engine::GameObject& root);
