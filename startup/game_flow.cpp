/*
 * Passes the flow's state changes on to the pages, battle, lobby, header, footer, messages and
 * time. Service objects are looked up at the moment of the call; a missing one is skipped, mostly
 * with a log line, so the rest of the transition still runs. Nothing is stored here between calls.
 */
#include "startup/game_flow.h"

#include "battle/run/battle_system.h"
#include "engine/core/log.h"
#include "lobby/home/lobby_system.h"
#include "meta/popups/message_manager.h"
#include "meta/time/time_manager.h"
#include "startup/game_scene_names.h"
#include "startup/init_manager.h"
#include "tutorial/tut_system.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/header_control.h"
#include "ui/shell/mode_navigation.h"
#include "ui/shell/ui_main.h"

namespace game {

namespace {
void WarnMissing(const char* service, const char* during) {
    engine::Log::Warning("{} does not exist; skipped during {}", service, during);
}

void SwitchMode(const char* mode, const char* during) {
    if (auto* ui = UIMain::Instance())
        ui->OnModeUI(mode);
    else
        WarnMissing("UIMain", during);
}
}  // namespace

void StartupGameFlow::OnGameStart() {
    // Init sets off a chain of asynchronous stages and does not wait for them.
    if (auto* init = InitManager::Instance())
        init->Init();
    else
        engine::Log::Error("the scene has no InitManager: the start-up cannot run");
}

bool StartupGameFlow::IsTutorialStarted() { return TutSystem::isStart; }

void StartupGameFlow::OnStartTutorialBattle() {
    SwitchMode(UIMain::kBattleMode, "the tutorial start");
    ModeNavigation::OnOpenBattleModeUI(kBattleFirstSubPage);
    // The tutorial start hides both bars itself; OnBattleEnter leaves them as they are.
    HeaderControl::OnHide();
    FooterControl::OnHide();
    if (auto* battle = BattleSystem::Instance())
        battle->OnTutBattle();
    else
        WarnMissing("BattleSystem", "the tutorial start");
}

void StartupGameFlow::OnHomeEnter() {
    SwitchMode(UIMain::kHomeMode, "Home enter");
    if (auto* lobby = LobbySystem::Instance())
        lobby->Open();
    else
        WarnMissing("LobbySystem", "Home enter");
    // Runs even without a lobby, so the bars hidden by OnHomeExit or the tutorial start come back.
    HeaderControl::OnShow();
    FooterControl::OnShow();
}

void StartupGameFlow::OnHomeExit() {
    HeaderControl::OnHide();
    FooterControl::OnHide();
}

void StartupGameFlow::OnBattleEnter() {
    SwitchMode(UIMain::kBattleMode, "Battle enter");
    ModeNavigation::OnOpenBattleModeUI(kBattleFirstSubPage);
    if (auto* battle = BattleSystem::Instance())
        battle->OnLoadingBattle();
    else
        WarnMissing("BattleSystem", "Battle enter");
}

void StartupGameFlow::OnRestartBegin() {
    if (auto* messages = MessageManager::Instance())
        messages->OnLoading();
    else
        WarnMissing("MessageManager", "the restart");
}

void StartupGameFlow::OnBackground() {
    // The start-up adds TimeManager among its basic services; a switch to the background before
    // that finds none and passes quietly.
    if (auto* time = TimeManager::Instance()) time->SetTempAFK();
}

void StartupGameFlow::OnForeground() {
    // The other half of OnBackground: it works on what SetTempAFK noted there.
    if (auto* time = TimeManager::Instance()) time->UpdateTempAFKTime();
}

}  // namespace game
