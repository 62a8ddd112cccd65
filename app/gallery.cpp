#include "app/gallery.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>

#include "app/autoplay/screen.h"
#include "app/debug_switch.h"
#include "app/autoplay/screen_player.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/rect_transform.h"
#include "engine/platform/files.h"
#include "engine/render/graphics.h"
#include "engine/render/screen_capture.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "startup/game_scene.h"
#include "startup/match_preview.h"
#include "startup/page_preview.h"
#include "startup/startup_report.h"
#include "ui/shell/home_navigation.h"
#if GAME_DEBUG_TOOLS
#include "debug/debugger.h"
#endif

namespace game {

namespace {

constexpr float kFrameDt = 1.0f / 60;
constexpr int kStartupFrames = 1200;
/// Frames a page is given to open and settle (slides, fades, its sample contents) before its picture.
constexpr int kSettleFrames = 120;
/// Frames of an autoplayed battle at most, while the gallery waits for the battle's screens.
constexpr int kBattleFrames = 60 * 60 * 8;
/// Slack for rounding in the box checks, in logical pixels.
constexpr float kSlack = 2;

/// The pages a player meets outside the battle, opened by name (see the page preview for their contents).
const std::vector<std::string>& StaticPages() {
    static const std::vector<std::string> pages = {
        "Landing",    "Setting",    "Reward",     "Tip",       "MsgLoading",  "MsgGeneric", "MsgWarning",
        "MsgConfirm", "MsgTimeout", "MsgUpdate",  "PopupRate", "PopupRankUp", "Afk",        "Unlock",
        "Profile",    "Rank",       "Transition", "End",       "Chest",
        // The award track; the tower page (which the start-up does not create) and the feature announcement
        // (nothing opens it).
        "Award", "Tower", "Feature",
        "PopupAdTicket", "PopupAccount"};
    return pages;
}

bool RectOnScreen(const engine::RectTransform& rt) {
    engine::Vec3 c[4];
    rt.GetWorldCorners(c);
    for (const auto& p : c)
        if (p.x < -kSlack || p.y < -kSlack || p.x > autoplay::kScreenWidth + kSlack ||
            p.y > autoplay::kScreenHeight + kSlack)
            return false;
    return true;
}

bool UnderScreenCanvas(const engine::GameObject& go) {
    // World-space canvases (health bars) live in the battle world; only the screen's own UI is checked.
    auto centre = engine::RectTransformUtility::ScreenCenterOf(go);
    engine::Vec3 pos = go.transform().position();
    return std::abs(centre.x - pos.x) < 0.01f && std::abs(centre.y - pos.y) < 0.01f;
}

/// The screen rect of a UI object, from its corners.
bool ScreenRect(const engine::GameObject& go, engine::Vec2& lo, engine::Vec2& hi) {
    engine::RectTransform* rt = go.rectTransform();
    if (!rt) return false;
    engine::Vec3 c[4];
    rt->GetWorldCorners(c);
    lo = {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)};
    hi = {std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
    return true;
}

/// True when a mask above `go` clips it away entirely (a list row scrolled out of its view), or clips its
/// centre when `centre` (a row half scrolled out, which no player taps there).
bool MaskedAway(const engine::GameObject& go, bool centre = false) {
    engine::Vec2 lo, hi, mlo, mhi;
    if (!ScreenRect(go, lo, hi)) return false;
    if (centre) lo = hi = (lo + hi) * 0.5f;
    for (engine::Transform* t = go.transform().parent(); t; t = t->parent())
        if (auto* mask = t->gameObject().GetComponent<engine::RectMask>(); mask && mask->isActiveAndEnabled()) {
            if (!ScreenRect(t->gameObject(), mlo, mhi)) return false;
            return hi.x <= mlo.x || lo.x >= mhi.x || hi.y <= mlo.y || lo.y >= mhi.y;
        }
    return false;
}

void Check(const engine::GameObject& go, const engine::GameObject& page, const std::string& pageName, bool reach,
           std::vector<LayoutIssue>& out) {
    if (!go.activeInHierarchy() || MaskedAway(go)) return;
    auto path = [&] {
        std::string p = go.name();
        for (engine::Transform* t = go.transform().parent(); t && &t->gameObject() != &page; t = t->parent())
            p = t->gameObject().name() + "/" + p;
        return p;
    };
    engine::RectTransform* rt = go.rectTransform();
    if (rt && UnderScreenCanvas(go)) {
        if (auto* text = go.GetComponent<engine::Text>();
            text && text->isActiveAndEnabled() && !text->displayedText().empty()) {
            const engine::TextLayout& layout = text->layout();
            engine::Rect r = rt->rect();
            if (layout.truncated)
                out.push_back({pageName, path(), fmt::format("text \"{}\" is cut off", text->displayedText())});
            else if (layout.width > r.width + kSlack &&
                     text->horizontalOverflow() == engine::Text::HorizontalWrapMode::Overflow)
                out.push_back({pageName, path(),
                               fmt::format("text \"{}\" is {:.0f} px wide in a box of {:.0f}", text->displayedText(),
                                           layout.width, r.width)});
            else if (layout.height > r.height + kSlack &&
                     text->verticalOverflow() == engine::Text::VerticalWrapMode::Overflow)
                out.push_back({pageName, path(),
                               fmt::format("text \"{}\" is {:.0f} px high in a box of {:.0f}", text->displayedText(),
                                           layout.height, r.height)});
            if (!RectOnScreen(*rt))
                out.push_back({pageName, path(), fmt::format("text \"{}\" leaves the screen", text->displayedText())});
        }
        if (auto* button = go.GetComponent<engine::Button>(); button && button->IsInteractable()) {
            engine::Vec2 c = engine::RectTransformUtility::ScreenCenterOf(go);
            if (!autoplay::OnScreen(c))
                out.push_back({pageName, path(), "button off the screen"});
            else if (reach && autoplay::TapTarget(c) != &go && !MaskedAway(go, true))
                out.push_back({pageName, path(), "button a tap cannot reach (something lies over its centre)"});
        }
    }
    for (engine::Transform* child : go.transform().children()) Check(child->gameObject(), page, pageName, reach, out);
}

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
        std::string path = dir + "/" + FileName(name) + ".png";
        if (engine::ScreenCapture::CaptureNow(path))
            written.push_back(name);
        else
            failed.push_back(name);
    }
    /// A picture of the screen, with the layout check run on `go` (an overlay over the shown page).
    void ShootOver(const std::string& name, const engine::GameObject& go) {
        auto found = CheckLayout(go, name, /*checkReach=*/true);
        issues.insert(issues.end(), found.begin(), found.end());
        std::string path = dir + "/" + FileName(name) + ".png";
        if (engine::ScreenCapture::CaptureNow(path))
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

}  // namespace

std::vector<LayoutIssue> CheckLayout(const engine::GameObject& page, const std::string& pageName, bool checkReach) {
    std::vector<LayoutIssue> out;
    Check(page, page, pageName, checkReach, out);
    return out;
}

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
        if (!StartFresh(seed) || !OpenPageByName(page, false)) {
            gallery.failed.push_back(page);
            continue;
        }
        RunFrames(kSettleFrames);
        gallery.Shoot(page);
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
#endif

    // The battle's screens, as an autoplayed game meets them: the first start's tutorial battle, then a battle
    // of the player's own.
    if (StartFresh(seed, /*withTutorial=*/true)) {
        autoplay::ScreenPlayer::Options o;
        o.seed = seed;
        o.battles = 1;
        o.out = nullptr;
        o.quitWhenDone = false;
        autoplay::ScreenPlayer& player = autoplay::ScreenPlayer::Install(o);
        engine::Ref<autoplay::ScreenPlayer> ref = &player;
        player.onNewPage = [&gallery](const std::string& view) {
            for (const char* prefix : {"Battle", "End", "Tutorial"})
                if (view.rfind(prefix, 0) == 0) gallery.Shoot(view);
        };
        for (int i = 0; i < kBattleFrames && ref && !ref->done(); ++i) engine::Step(kFrameDt);
    } else {
        gallery.failed.push_back("Battle");
    }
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
