#include "app/gallery.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>

#include "app/autoplay/screen.h"
#include "app/autoplay/screen_player.h"
#include "app/debug_switch.h"
#include "battle/context/battle_context.h"
#include "battle/field/battle_field_system.h"
#include "battle/run/battle_system.h"
#include "battle/weather/ui_weather.h"
#include "battle_ui/countdown/ui_battle_execute.h"
#include "battle_ui/countdown/ui_battle_ready.h"
#include "battle_ui/formation/ui_battle_grid.h"
#include "battle_ui/gauge/ui_execute.h"
#include "battle_ui/main/ui_battle_pause.h"
#include "core/acting/acting_system.h"
#include "core/acting/ui_acting.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/render/graphics.h"
#include "engine/render/screen_capture.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/rect_transform_utility.h"
#include "lobby/grid/ui_lobby_card_slot.h"
#include "lobby/grid/ui_lobby_grid_slot.h"
#include "lobby/grid/ui_lobby_select.h"
#include "meta/rate/popup_rate.h"
#include "meta/settings/ui_setting.h"
#include "startup/game_scene.h"
#include "startup/match_preview.h"
#include "startup/page_preview.h"
#include "startup/startup_report.h"
#include "tutorial/tut_system.h"
#include "ui/shell/home_navigation.h"
#include "ui/shell/ui_main.h"
#if GAME_DEBUG_TOOLS
#include "debug/debugger.h"
#include "debug/sandbox_ui.h"
#endif

namespace game {

namespace {

constexpr float kFrameDt = 1.0f / 60;
constexpr int kStartupFrames = 1200;
/// Frames a page is given to open and settle (slides, fades, its sample contents) before its picture.
constexpr int kSettleFrames = 120;
/// Frames of an autoplayed battle at most, while the gallery waits for the battle's screens.
constexpr int kBattleFrames = 60 * 60 * 8;

/// The pages a player meets outside the battle, opened by name (see the page preview for their contents).
const std::vector<std::string>& StaticPages() {
    static const std::vector<std::string> pages = {
        "Landing",    "Setting",    "Reward",     "Tip",       "MsgLoading",  "MsgGeneric", "MsgWarning",
        "MsgConfirm", "MsgTimeout", "MsgUpdate",  "PopupRate", "PopupRankUp", "Afk",        "Unlock",
        "Profile",    "Rank",       "Transition", "End",       "Chest",
        "CardDetail", "OpenCard",   "Evolve",
        // The award track; the tower page (which the start-up does not create) and the feature announcement
        // (nothing opens it).
        "Award", "Tower", "Feature",
        "PopupAdTicket", "PopupAccount"};
    return pages;
}

/// Pages the game opens as overlays (over the header and the footer), shown as the game shows them.
bool OpensAsOverlay(const std::string& page) { return page == "Landing"; }

std::string FileName(std::string page) {
    for (char& c : page)
        if (c == '/' || c == ' ' || c == '\\') c = '-';
    return page;
}

struct GalleryWriter {
    std::string dir;
    std::vector<LayoutIssue> issues;
    std::vector<std::string> written, failed;

    void Shoot(const std::string& name) {
        autoplay::Screen screen;
        if (engine::GameObject* shown = screen.shownObject()) {
            // Under the tutorial's mask only the control it lifts takes taps, as it should.
            auto found = CheckLayout(*shown, name, /*checkReach=*/!screen.tutorial());
            issues.insert(issues.end(), found.begin(), found.end());
        }
        Capture(name);
    }
    /// A picture of the screen, with the layout check run on `go` (an overlay over the shown page).
    void ShootOver(const std::string& name, const engine::GameObject& go) {
        auto found = CheckLayout(go, name, /*checkReach=*/true);
        issues.insert(issues.end(), found.begin(), found.end());
        Capture(name);
    }
    void Capture(const std::string& name) {
        if (engine::ScreenCapture::CaptureNow(dir + "/" + FileName(name) + ".png"))
            written.push_back(name);
        else
            failed.push_back(name);
    }
};

/// A fresh start of the game, up to the end of its start-up; false when it failed.
bool StartFresh(uint64_t seed, bool withTutorial = false, bool debugMode = false) {
    engine::ResetEngine();
    engine::Random::InitState(seed);
    SetDebugMode(debugMode);
    RegisterGameScene();
    // The start-up's progress lines of every fresh start would bury the gallery's own.
    static std::FILE* quiet = std::fopen("/dev/null", "w");
    return RunHeadlessStartup(kStartupFrames, quiet ? quiet : stderr, withTutorial) == 0;
}

void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Step(kFrameDt);
}

/// The first live component of type T, or none.
template <class T>
T* FirstOf() {
    std::vector<T*> found = engine::World::Get().FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
}

/// The player of the battle pictures, its lines kept to itself, left in the game when it is done.
autoplay::ScreenPlayer& InstallPlayer(uint64_t seed, int battles = 1) {
    autoplay::ScreenPlayer::Options o;
    o.seed = seed;
    o.battles = battles;
    o.out = nullptr;
    o.quitWhenDone = false;
    return autoplay::ScreenPlayer::Install(o);
}

/// Runs `play` on a first start of the game, in a data folder of its own that goes again afterwards (the
/// save in use has its tutorial behind it by now); false when the game did not start.
bool OnAFirstStart(GalleryWriter& gallery, uint64_t seed, const std::function<void()>& play) {
    const std::string kept = engine::Paths::persistentDataPath(), fresh = gallery.dir + "/first-start";
    std::string why;
    engine::Files::RemoveAll(fresh, why);
    bool started = false;
    if (engine::Files::CreateDirectories(fresh, why)) {
        engine::Paths::SetPersistentDataPath(fresh);
        if (StartFresh(seed, /*withTutorial=*/true)) {
            started = true;
            play();
        }
        engine::ResetEngine();
        engine::Paths::SetPersistentDataPath(kept);
        engine::Files::RemoveAll(fresh, why);
    }
    return started;
}

bool MaskShown() { return TutSystem::Instance() && TutSystem::Instance()->IsMaskShown(); }

/// The tutorial lifting the confirm button of the first cards, with its hand on it (the autoplay confirms them
/// sooner than the tutorial comes), from a first start.
void ShootTutorialHighlight(GalleryWriter& gallery, uint64_t seed) {
    const char* view = "Tutorial-Battle-CardOffer";
    bool shot = false;
    OnAFirstStart(gallery, seed, [&] {
        for (int i = 0; i < kStartupFrames && !MaskShown(); ++i) engine::Step(kFrameDt);
        if (!MaskShown()) return;
        RunFrames(kSettleFrames);
        gallery.Shoot(view);
        shot = true;
    });
    if (!shot) gallery.failed.push_back(view);
}

/// The tutorial's way to the card page at home, which follows the first won battle of a first start's
/// player: the footer's card tab, then the card page's steps, each shot once its hand points. The player
/// taps a pointer on its first look, before it would name the view to the gallery, so the screen is
/// watched after every frame and the player waits for the picture.
void ShootHomeTutorial(GalleryWriter& gallery, uint64_t seed) {
    const std::string views[] = {"Tutorial-Home-Leaderboard", "Tutorial-Home-Card"};
    auto shotAll = [&] {
        for (const std::string& v : views)
            if (std::find(gallery.written.begin(), gallery.written.end(), v) == gallery.written.end()) return false;
        return true;
    };
    OnAFirstStart(gallery, seed, [&] {
        // The chain comes after the first battle of the player's own has ended: a second one keeps the player
        // going through it.
        autoplay::ScreenPlayer& player = InstallPlayer(seed, /*battles=*/2);
        engine::Ref<autoplay::ScreenPlayer> ref = &player;
        for (int i = 0; i < kBattleFrames && ref && !ref->done() && !shotAll(); ++i) {
            engine::Step(kFrameDt);
            TutSystem* tut = TutSystem::Instance();
            if (!MaskShown() || !tut->tuthHand || !tut->tuthHand->activeInHierarchy()) continue;
            std::string view = autoplay::ViewName(autoplay::Screen());
            if (std::find(std::begin(views), std::end(views), view) == std::end(views) ||
                std::find(gallery.written.begin(), gallery.written.end(), view) != gallery.written.end())
                continue;
            // The player waits while the hand comes to rest on its target.
            ref->SetEnabled(false);
            RunFrames(kSettleFrames);
            gallery.Shoot(view);
            if (ref) ref->SetEnabled(true);
        }
    });
    for (const std::string& v : views)
        if (std::find(gallery.written.begin(), gallery.written.end(), v) == gallery.written.end())
            gallery.failed.push_back(v);
}

/// The special rooms whose panel a seeded battle may well not meet, with the view the autoplay names them by.
constexpr std::pair<BattleSpecialType, const char*> kSpecialPanels[] = {
    {BattleSpecialType::Spring, "Battle-Room-SelectSpring"},
    {BattleSpecialType::Sacrifice, "Battle-Room-SelectSacrifice"},
    {BattleSpecialType::Thief, "Battle-Room-SelectThief"},
    {BattleSpecialType::Merchant, "Battle-Room-SelectShop"},
};

/// An autoplayed battle whose second room is the special room `type`: whichever door the player takes after
/// the campfire leads there. The panel's picture is taken as the player meets it.
void ShootSpecialRoom(GalleryWriter& gallery, uint64_t seed, BattleSpecialType type, const std::string& view) {
    bool shot = false, steered = false;
    if (StartFresh(seed)) {
        autoplay::ScreenPlayer& player = InstallPlayer(seed);
        engine::Ref<autoplay::ScreenPlayer> ref = &player;
        player.onNewPage = [&](const std::string& seen) {
            if (seen == view && !shot) gallery.Shoot(view), shot = true;
        };
        for (int i = 0; i < kBattleFrames && ref && !ref->done() && !shot; ++i) {
            engine::Step(kFrameDt);
            BattleSystem* battle = BattleSystem::Instance();
            if (steered || !battle || battle->GetState() != BattleState::Leave) continue;
            // The door is taken: the room behind it becomes the special room, as a resolved random room would.
            BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType,
                                            BattleRoomData(BattleRoomType::Special, BattleContext::CloseDoorType()));
            BattleContext::UpdateBattleData(BattleDataUpdateType::SpecialType,
                                            BattleSpecialData(type, BattleContext::battleRoom));
            steered = true;
        }
    }
    if (!shot) gallery.failed.push_back(view);
}

/// An autoplayed battle from a fresh start (in debug mode when asked): `act` is called after every frame
/// until it answers that its pictures are taken; false when the battle ended first.
bool PlayBattleUntil(uint64_t seed, bool debugMode, const std::function<bool()>& act) {
    if (!StartFresh(seed, /*withTutorial=*/false, debugMode)) return false;
    autoplay::ScreenPlayer& player = InstallPlayer(seed);
    engine::Ref<autoplay::ScreenPlayer> ref = &player;
    for (int i = 0; i < kBattleFrames && ref && !ref->done(); ++i) {
        engine::Step(kFrameDt);
        if (act()) return true;
    }
    return false;
}

/// A room whose enemies stand on the field before the fight begins.
bool BeforeAFight() {
    BattleSystem* battle = BattleSystem::Instance();
    BattleFieldSystem* field = BattleFieldSystem::Instance();
    return battle && field && battle->isRunning() && battle->GetState() == BattleState::Ready &&
           BattleContext::battleRoom >= 2 && !field->EnemyUnits.empty() && !field->MyUnits.empty();
}

/// A fight going on.
bool Fighting() {
    BattleSystem* battle = BattleSystem::Instance();
    return battle && battle->isRunning() && battle->GetState() == BattleState::Play;
}

/// The weather banner of a monster room, in a run steered to rain once the player leaves the campfire.
void ShootWeatherBanner(GalleryWriter& gallery, uint64_t seed) {
    const char* view = "Battle-Weather";
    bool steered = false, dropping = false;
    bool shot = PlayBattleUntil(seed, false, [&] {
        BattleSystem* battle = BattleSystem::Instance();
        if (!steered) {
            if (battle && battle->GetState() == BattleState::Leave) {
                BattleContext::weatherType = WeatherType::Rain;
                steered = true;
            }
            return false;
        }
        UIWeather* banner = FirstOf<UIWeather>();
        if (!banner || !banner->main || !banner->btnClose || !banner->main->gameObject().activeInHierarchy())
            return false;
        // The close button is off while the banner drops in, and takes taps once it has landed; the player,
        // who closes what pops up, waits for the picture.
        if (!dropping) {
            dropping = !banner->btnClose->interactable();
            return false;
        }
        if (!banner->btnClose->interactable()) return false;
        autoplay::ScreenPlayer* player = FirstOf<autoplay::ScreenPlayer>();
        if (player) player->SetEnabled(false);
        RunFrames(30);
        gallery.Shoot(view);
        if (player) player->SetEnabled(true);
        return true;
    });
    if (!shot) gallery.failed.push_back(view);
}

/// The pause popup over a fight, opened by a tap on the battle screen's pause button; the player then taps
/// Resume, and the fight goes on.
void ShootPausePopup(GalleryWriter& gallery, uint64_t seed) {
    const char* view = "Battle-Pause";
    bool shot = PlayBattleUntil(seed, false, [&] {
        UIBattlePause* pause = FirstOf<UIBattlePause>();
        if (!Fighting() || !pause || !pause->btnPause || !pause->btnPause->activeInHierarchy()) return false;
        autoplay::ScreenPlayer* player = FirstOf<autoplay::ScreenPlayer>();
        if (player) player->SetEnabled(false);
        RunFrames(30);
        engine::Input::InjectClick(engine::RectTransformUtility::ScreenCenterOf(*pause->btnPause));
        RunFrames(kSettleFrames);
        if (!pause->IsPopupOpen()) return false;
        gallery.ShootOver(view, *pause->popup);
        pause->OnBtnResume();
        if (player) player->SetEnabled(true);
        return true;
    });
    if (!shot) gallery.failed.push_back(view);
}

/// The pieces of the battle screen that nothing opens, each shown over a room about to fight as it would
/// run: the countdown with its 3 in, the clash mid-lunge, the execute gauge half-way to its second level, and
/// the formation page with the run's army.
void ShootIdleBattlePieces(GalleryWriter& gallery, uint64_t seed) {
    const char* views[] = {"Battle-Countdown", "Battle-Clash", "Battle-Gauge", "Battle-Formation"};
    // Taken where the countdown would come: the room's pawns stand ready (once the fight begins, the enemies'
    // surprise marks crowd the middle of the field).
    bool shot = PlayBattleUntil(seed, false, [&] {
        if (!BeforeAFight()) return false;
        autoplay::Screen screen;
        engine::GameObject* page = screen.shownObject();
        if (!page) return false;
        auto piece = [&](const char* address) { return engine::Instantiate(address, &page->transform()); };
        auto shoot = [&](const char* view, engine::GameObject* go, int frames) {
            if (!go) {
                gallery.failed.push_back(view);
                return;
            }
            RunFrames(frames);
            gallery.ShootOver(view, *go);
            engine::Object::Destroy(go);
            RunFrames(1);
        };
        engine::GameObject* countdown = piece(UIBattleReady::kTemplateAddress);
        if (countdown) countdown->GetComponent<UIBattleReady>()->ShowTower({});
        shoot(views[0], countdown, 30);

        engine::GameObject* clash = piece(UIBattleExecute::kTemplateAddress);
        if (clash) {
            UIBattleExecute& c = *clash->GetComponent<UIBattleExecute>();
            c.ExecuteBattleAnimation(true, {}, c.playerInitialPos, c.enemyInitialPos);
        }
        shoot(views[1], clash, 48);

        engine::GameObject* gauge = piece(UIExecute::kTemplateAddress);
        if (gauge) {
            UIExecute& g = *gauge->GetComponent<UIExecute>();
            g.Init();
            BattleLevelArgs level;
            level.level = 2;
            level.exp = 0.5f;
            g.RefreshUI(&level);
        }
        shoot(views[2], gauge, 60);

        engine::GameObject* formation = nullptr;
        if (UIMain* ui = UIMain::Instance()) {
            engine::Task<engine::GameObject*> open = ui->OpenUI(UIBattleGrid::kPageName, UIPageType::Overlay);
            for (int i = 0; i < 60 && !open.IsCompleted(); ++i) engine::Step(kFrameDt);
            formation = open.IsCompleted() ? open.GetResult() : nullptr;
        }
        if (UIBattleGrid* grid = formation ? formation->GetComponent<UIBattleGrid>() : nullptr) {
            // The run's own pawns, row after row.
            BattleArmyGrid army(3, std::vector<std::shared_ptr<BattlePawnData>>(3));
            const auto& pawns = BattleContext::MyArray();
            for (size_t k = 0; pawns && k < pawns->size() && k < 9; ++k) army[k % 3][k / 3] = (*pawns)[k];
            grid->Init(army);
        }
        shoot(views[3], formation, 30);
        return true;
    });
    if (!shot)
        for (const char* view : views) gallery.failed.push_back(view);
}

}  // namespace

int WriteGallery(const std::string& dir, uint64_t seed) {
    std::string why;
    if (!engine::Files::CreateDirectories(dir, why)) {
        std::fprintf(stderr, "cannot create the gallery folder %s: %s\n", dir.c_str(), why.c_str());
        return 1;
    }
    engine::Graphics::InitSoftware();
    GalleryWriter gallery{dir, {}, {}, {}};

    // The home screen's pages, and the pages and popups a service fills, each from a fresh start.
    if (!StartFresh(seed)) {
        std::fprintf(stderr, "gallery: the game does not start\n");
        return 1;
    }
    std::vector<std::string> pages = HomeNavigation::listModeHome;
    pages.insert(pages.end(), StaticPages().begin(), StaticPages().end());
    for (const std::string& page : pages) {
        if (!StartFresh(seed) || !OpenPageByName(page, OpensAsOverlay(page))) {
            gallery.failed.push_back(page);
            continue;
        }
        RunFrames(kSettleFrames);
        gallery.Shoot(page);
    }

    // The views a page switches to on a tap, each from a fresh start: the settings page's progress and
    // language views, the rating popup's rate and feedback views.
    {
        // Each opens its view and answers the object to check: a settings view is a panel over the whole
        // window, whose own buttons it covers (as a dialog covers the page behind it).
        struct View {
            const char* page;
            const char* view;
            std::function<engine::GameObject*()> open;
        };
        auto setting = [](void (UISetting::*open)(), auto view) {
            return [open, view]() -> engine::GameObject* {
                UISetting* page = FirstOf<UISetting>();
                if (!page) return nullptr;
                (page->*open)();
                auto* shown = (page->*view).get();
                return shown ? &shown->gameObject() : nullptr;
            };
        };
        auto rate = [](void (PopupRate::*open)()) {
            return [open]() -> engine::GameObject* {
                PopupRate* popup = FirstOf<PopupRate>();
                if (!popup) return nullptr;
                (popup->*open)();
                return &popup->gameObject();
            };
        };
        const View views[] = {
            {"Setting", "Setting-Progress", setting(&UISetting::OnOpenProgress, &UISetting::viewProgress)},
            {"Setting", "Setting-Language", setting(&UISetting::OnOpenLanguage, &UISetting::viewLanguage)},
            {"PopupRate", "PopupRate-Rate", rate(&PopupRate::OnThumbUp)},
            {"PopupRate", "PopupRate-Feedback", rate(&PopupRate::OnThumbDown)},
        };
        for (const View& v : views) {
            if (!StartFresh(seed) || !OpenPageByName(v.page, false)) {
                gallery.failed.push_back(v.view);
                continue;
            }
            RunFrames(kSettleFrames);
            engine::GameObject* shown = v.open();
            if (!shown) {
                gallery.failed.push_back(v.view);
                continue;
            }
            RunFrames(kSettleFrames);
            gallery.ShootOver(v.view, *shown);
        }
    }

    // The acting overlay, which blocks every tap while the game plays a scene, over the lobby.
    {
        const char* view = "Acting";
        bool shot = false;
        if (StartFresh(seed) && OpenPageByName("Lobby", false) && ActingSystem::Instance()) {
            RunFrames(kSettleFrames);
            ActingSystem::Instance()->OnActing();
            RunFrames(10);
            if (UIActing* acting = FirstOf<UIActing>()) {
                gallery.ShootOver(view, acting->gameObject());
                shot = true;
            }
        }
        if (!shot) gallery.failed.push_back(view);
    }

    // The details a tap on a card of the lobby's grid opens (Switch, Remove), tapped as a player taps it.
    {
        const char* view = "Home-CardInfo";
        bool shot = false;
        if (StartFresh(seed) && OpenPageByName("Lobby", false)) {
            RunFrames(kSettleFrames);
            auto tap = [](const engine::GameObject& go) {
                engine::Input::InjectClick(engine::RectTransformUtility::ScreenCenterOf(go));
                RunFrames(kSettleFrames);
            };
            // A fresh save's grid is empty: a unit is put on it first, through the cell and its unit list.
            std::vector<UILobbyCardSlot*> cards = engine::World::Get().FindObjectsOfType<UILobbyCardSlot>();
            if (cards.empty()) {
                std::vector<UILobbyGridSlot*> cells = engine::World::Get().FindObjectsOfType<UILobbyGridSlot>();
                if (!cells.empty()) tap(cells.front()->gameObject());
                std::vector<UILobbyInfoSlot*> units = engine::World::Get().FindObjectsOfType<UILobbyInfoSlot>();
                if (!units.empty()) tap(units.front()->gameObject());
                cards = engine::World::Get().FindObjectsOfType<UILobbyCardSlot>();
            }
            if (!cards.empty()) {
                engine::Input::InjectClick(engine::RectTransformUtility::ScreenCenterOf(cards.front()->gameObject()));
                RunFrames(kSettleFrames);
                gallery.Shoot(view);
                shot = true;
            }
        }
        if (!shot) gallery.failed.push_back(view);
    }

    // The tournament's pages play a scene first: each is shot at the moment that shows it (the search while
    // it counts, the second stage with its losers falling, the duel and the tutorial duel once their stamp
    // has landed).
    const std::pair<const char*, int> scenes[] = {
        {kMatchFindPreview, 60}, {kMatchPreview, 180}, {kMatchDuelPreview, 480}, {kTutDuelPreview, 240}};
    for (const auto& [page, frames] : scenes) {
        if (!StartFresh(seed) || !OpenPageByName(page, /*overlay=*/true)) {
            gallery.failed.push_back(page);
            continue;
        }
        RunFrames(frames);
        gallery.Shoot(page);
    }

#if GAME_DEBUG_TOOLS
    // A build with the debug tools: the floating button over the home screen, each tab of the panel and the
    // item list, from a start in debug mode.
    if (StartFresh(seed, false, /*debugMode=*/true) && Debugger::Instance()) {
        Debugger& debugger = *Debugger::Instance();
        RunFrames(kSettleFrames);
        gallery.ShootOver("DebugButton", debugger.gameObject());
        debugger.OnDebug();
        const std::pair<const char*, void (Debugger::*)()> tabs[] = {{"DebugServer", &Debugger::OnTabServer},
                                                                      {"DebugAPI", &Debugger::OnTabAPI},
                                                                      {"DebugGame", &Debugger::OnTabGame},
                                                                      {"DebugAnalytics", &Debugger::OnTabAnalytics}};
        for (const auto& [name, open] : tabs) {
            (debugger.*open)();
            RunFrames(10);
            gallery.ShootOver(name, debugger.gameObject());
        }
        debugger.OnTabServer();
        if (engine::Transform* items = debugger.transGroup ? debugger.transGroup->Find(Debugger::kTabServer) : nullptr)
            if (engine::Transform* button = items->Find("items"))
                if (auto* b = button->gameObject().GetComponent<engine::Button>()) b->onClick.Invoke();
        RunFrames(30);
        gallery.ShootOver("DebugItems", debugger.objItemList ? *debugger.objItemList : debugger.gameObject());
    } else if (kDebugToolsBuiltIn) {
        gallery.failed.push_back("Debug");
    }
    // The battle sandbox's strip over a fight.
    {
        const char* view = "DebugSandBox";
        bool shot = PlayBattleUntil(seed, /*debugMode=*/true, [&] {
            Debugger* debugger = Debugger::Instance();
            SandBoxUI* sandbox = debugger ? debugger->sandBoxUI.get() : nullptr;
            if (!Fighting() || !sandbox || !sandbox->objContent || !sandbox->objContent->activeInHierarchy())
                return false;
            RunFrames(30);
            gallery.ShootOver(view, sandbox->gameObject());
            return true;
        });
        if (!shot) gallery.failed.push_back(view);
    }
#endif

    // The battle's screens, as an autoplayed game meets them: the first start's tutorial battle, then a battle
    // of the player's own.
    if (StartFresh(seed, /*withTutorial=*/true)) {
        autoplay::ScreenPlayer& player = InstallPlayer(seed);
        engine::Ref<autoplay::ScreenPlayer> ref = &player;
        player.onNewPage = [&gallery](const std::string& view) {
            for (const char* prefix : {"Battle", "End", "Tutorial", "Home-UnitSelector"})
                if (view.rfind(prefix, 0) == 0) gallery.Shoot(view);
        };
        for (int i = 0; i < kBattleFrames && ref && !ref->done(); ++i) engine::Step(kFrameDt);
    } else {
        gallery.failed.push_back("Battle");
    }
    ShootTutorialHighlight(gallery, seed);
    ShootHomeTutorial(gallery, seed);
    ShootWeatherBanner(gallery, seed);
    ShootIdleBattlePieces(gallery, seed);
    ShootPausePopup(gallery, seed);
    // Every special room's panel, also those the battle above did not meet.
    for (const auto& [type, view] : kSpecialPanels)
        if (std::find(gallery.written.begin(), gallery.written.end(), view) == gallery.written.end())
            ShootSpecialRoom(gallery, seed, type, view);
    engine::ResetEngine();
    engine::Graphics::Shutdown();

    std::ofstream report(dir + "/layout.txt");
    for (const LayoutIssue& issue : gallery.issues) {
        std::string line = fmt::format("{}: {}: {}", issue.page, issue.path, issue.problem);
        report << line << "\n";
        std::printf("layout %s\n", line.c_str());
    }
    for (const std::string& page : gallery.failed) std::printf("gallery: no picture of %s\n", page.c_str());
    std::printf("gallery: %zu pictures in %s, %zu layout findings\n", gallery.written.size(), dir.c_str(),
                gallery.issues.size());
    return gallery.failed.empty() ? 0 : 1;
}

}  // namespace game
