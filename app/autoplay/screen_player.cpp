#include "app/autoplay/screen_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/autoplay/screen.h"
#include "battle/map/door_component.h"
#include "battle/map/map_control.h"
#include "battle_ui/cards/card_ui.h"
#include "battle_ui/input/battle_input_control.h"
#include "competition/rank/rank_system.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/input/finger.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/time/time.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "lobby/cards/card_system.h"
#include "lobby/cards/card_view_info.h"
#include "lobby/cards/ui_card.h"
#include "ui/shell/ui_footer.h"

namespace autoplay {

namespace {

constexpr int kDragMoveFrames = 8, kDragRestFrames = 4;
/// Looks before a button that is still there after its tap (the tap did not land) is tapped again; until
/// then a panel sliding away after its tap is not answered twice.
constexpr int kRetapLooks = 4;
/// A card that keeps coming back to the hand is aimed at another pawn; after this many returns in a row the
/// hand is left alone for a look, so the stall detector sees a battle stuck on a card nobody can play.
constexpr int kMaxReturns = 6;

bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

/// Pages that come and go by themselves: the player waits for them.
bool IsTransitional(std::string_view page) {
    for (std::string_view part : {"Landing", "Loading", "Transition", "Acting", "none"})
        if (Contains(page, part)) return true;
    return false;
}

/// The buttons a player would take to move on from a popup or a page, most wanted first.
constexpr std::string_view kMoveOnButtons[] = {"Claim", "Confirm", "Continue", "Ok", "OK", "Next", "Close", "Back"};

/// The top edge of a UI object's rect on the screen.
float TopEdge(const engine::GameObject& go) {
    engine::Vec3 c[4];
    if (auto* rt = go.rectTransform()) {
        rt->GetWorldCorners(c);
        return std::max(c[1].y, c[2].y);
    }
    return go.transform().position().y;
}

/// The cards of the hand row that show, when the hand row shows.
std::vector<engine::GameObject*> HandCards(const Screen& screen) {
    std::vector<engine::GameObject*> cards;
    engine::GameObject* page = screen.pageObject();
    engine::GameObject* hand = page ? FindActive(*page, "SelectControl") : nullptr;
    if (!hand) return cards;
    for (engine::Transform* child : hand->transform().children())
        if (child->gameObject().activeInHierarchy() && child->gameObject().GetComponent<CardUI>())
            cards.push_back(&child->gameObject());
    return cards;
}

/// The reachable buttons of the page in front (not those of the bars or of pages behind it).
std::vector<const ScreenButton*> OwnButtons(const Screen& screen) {
    std::vector<const ScreenButton*> own;
    engine::GameObject* page = screen.pageObject();
    for (const ScreenButton& b : screen.buttons())
        if (page && b.object && (b.object.get() == page || b.object->transform().IsChildOf(&page->transform())))
            own.push_back(&b);
    return own;
}

/// The first whole number a text shows ("Lv.12" gives 12), or -1 when it shows none.
int FirstNumber(std::string_view text) {
    size_t at = text.find_first_of("0123456789");
    if (at == std::string_view::npos) return -1;
    int n = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && n < 100000000; ++at) n = n * 10 + (text[at] - '0');
    return n;
}

/// The text shown below the first active object named `name` under `root`.
std::string TextUnder(engine::GameObject& root, std::string_view name) {
    engine::GameObject* go = FindActive(root, name);
    return go ? LabelOf(*go) : std::string();
}

/// A card as the card page shows it: its name, its level, its rarity (the number its background's picture
/// is named by, 1 common to 4 legendary), a lock, the pin of an affordable level-up.
struct CardSeen {
    const ScreenButton* button = nullptr;
    std::string name;
    int level = 0, rarity = 1;
    bool locked = false, pinned = false;
    /// How strong it looks: a rarity step counts as three levels.
    int score() const { return level + 3 * (rarity - 1); }
};

CardSeen SeeCard(const ScreenButton& button) {
    CardSeen card;
    card.button = &button;
    engine::GameObject& go = *button.object;
    card.name = TextUnder(go, "NameBg");
    card.level = std::max(1, FirstNumber(TextUnder(go, "Level")));
    if (auto* image = go.GetComponent<engine::Image>(); image && image->sprite())
        card.rarity = std::clamp(FirstNumber(image->sprite()->name()), 1, 4);
    card.locked = FindActive(go, "Lock") != nullptr;
    card.pinned = FindActive(go, "Pin") != nullptr;
    return card;
}

}  // namespace

/// The view of the page in front, without the tutorial over it.
static std::string PageView(const Screen& screen);

std::string ViewName(const Screen& screen) {
    if (screen.tutorial()) return "Tutorial-" + PageView(screen);
    return PageView(screen);
}

static std::string PageView(const Screen& screen) {
    const std::string& page = screen.page();
    if (page.starts_with("UIModeBattle")) {
        if (screen.Button("SelectBtn")) return "Battle-CardOffer";
        if (!screen.ButtonsUnder("UIBattleNextRoom").empty()) return "Battle-Doors";
        for (const ScreenButton* b : screen.ButtonsUnder("Contorl"))
            if (engine::Transform* panel = b->object ? b->object->transform().parent() : nullptr)
                return "Battle-Room-" + panel->gameObject().name();
        if (!HandCards(screen).empty()) return "Battle-Hand";
        const ScreenPawns& pawns = screen.pawns();
        if (!pawns.own.empty() && pawns.own.size() < pawns.all.size()) return "Battle-Fight";
        // The room's icon in the top bar tells the run's first room, the campfire.
        engine::GameObject* icon = screen.pageObject() ? FindActive(*screen.pageObject(), "RoomIcon") : nullptr;
        auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
        if (image && image->sprite() && image->sprite()->name().ends_with("campfire")) return "Battle-Campfire";
        return "Battle";
    }
    if (page.starts_with("UIModeHome/")) {
        for (const ScreenButton& b : screen.buttons())
            if (b.name.starts_with("Item_")) return "Home-UnitSelector";
        return "Home-" + page.substr(std::string_view("UIModeHome/").size());
    }
    return page.starts_with("UI") ? page.substr(2) : page;
}

ScreenPlayer& ScreenPlayer::Install(const Options& options) {
    engine::GameObject& go = engine::GameObject::Create("ScreenPlayer");
    engine::DontDestroyOnLoad(go);
    // The options go in before Awake subscribes: the component is added to a fresh object.
    auto& report = go.AddComponent<RunReport>();
    report.out = options.out;
    auto& player = go.AddComponent<ScreenPlayer>();
    player.options_ = options;
    player.rng_ = engine::SeededRandom(options.seed);
    player.report_ = &report;
    return player;
}

const std::vector<std::string>& ScreenPlayer::lines() const {
    static const std::vector<std::string> none;
    return report_ ? report_->lines() : none;
}

int ScreenPlayer::Draw(int n) { return n <= 1 ? 0 : rng_.Next(n); }

// ---------------------------------------------------------------- fingers

void ScreenPlayer::Tap(engine::Vec2 at, int settleFrames) {
    engine::Log::Info("autoplay: tap at ({:.0f}, {:.0f}) on {}", at.x, at.y, lastPage_);
    engine::Input::InjectClick(at);
    waitFrames_ = options_.framesPerAction + settleFrames;
}

bool ScreenPlayer::Resting(const ScreenButton& button) const {
    auto it = restingBefore_.find(button.path);
    return it != restingBefore_.end() && std::abs(it->second.x - button.centre.x) < 0.5f &&
           std::abs(it->second.y - button.centre.y) < 0.5f;
}

bool ScreenPlayer::JustTapped(const ScreenButton& button) const {
    return lastTapped_ && lastTapped_.get() == button.object.get() && looksSinceTap_ < kRetapLooks;
}

bool ScreenPlayer::Tap(const ScreenButton& button, int settleFrames) {
    if (!Resting(button)) {
        // A button still moving (sliding in, a page opening) is tapped once it rests.
        waitFrames_ = 2;
        return false;
    }
    lastTapped_ = button.object.get();
    looksSinceTap_ = 0;
    engine::Log::Info("autoplay: tap {} \"{}\" on {}", button.name, button.label, lastPage_);
    engine::Input::InjectClick(button.centre);
    waitFrames_ = options_.framesPerAction + settleFrames;
    return true;
}

void ScreenPlayer::Drag(engine::Vec2 from, engine::Vec2 to) {
    engine::Log::Info("autoplay: drag ({:.0f}, {:.0f}) -> ({:.0f}, {:.0f}) on {}", from.x, from.y, to.x, to.y,
                      lastPage_);
    engine::Input::InjectFingerDown(0, from);
    for (int i = 1; i <= kDragMoveFrames; ++i) {
        float t = static_cast<float>(i) / kDragMoveFrames;
        engine::Input::InjectFingerMove(0, from + (to - from) * t, i);
    }
    // A slight wobble while it rests, as a hand never stands quite still.
    for (int i = 1; i <= kDragRestFrames; ++i)
        engine::Input::InjectFingerMove(0, to + engine::Vec2{i % 2 ? 1.0f : 0.0f, 0}, kDragMoveFrames + i);
    engine::Input::InjectFingerUp(0, to, kDragMoveFrames + kDragRestFrames + 1);
    waitFrames_ = options_.framesPerAction;
}

// ---------------------------------------------------------------- the end of a run

void ScreenPlayer::Fail(const std::string& why, const std::string& page) {
    failure_ = fmt::format("stalled on page {}: {}", page, why);
    // What the screen showed, for whoever looks into the stall.
    Screen screen;
    std::string buttons;
    for (const ScreenButton& b : screen.buttons()) buttons += fmt::format(" {}(\"{}\")", b.path, b.label);
    engine::Log::Warning("autoplay stalled on {} (view {}, {} pawns, {} hand cards); texts: {}; buttons:{}",
                         screen.page(), ViewName(screen), FindPawns().all.size(), HandCards(screen).size(),
                         screen.pageText().substr(0, 400), buttons.empty() ? " none" : buttons);
    exitCode_ = kStalledExitCode;
    if (report_) report_->Emit("autoplay " + failure_);
    if (options_.out != stderr) std::fprintf(stderr, "autoplay %s\n", failure_.c_str());
    Finish();
}

void ScreenPlayer::Finish() {
    if (done_) return;
    done_ = true;
    if (options_.quitWhenDone) engine::Application::Quit(exitCode_);
}

// ---------------------------------------------------------------- each frame

void ScreenPlayer::Update() {
    if (done_) return;
    float dt = engine::Time::unscaledDeltaTime();
    sinceProgress_ += dt;
    sinceButton_ += dt;
    if (engine::Input::pendingCount() > 0) return;  // a gesture is still under way
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    waitFrames_ = options_.framesPerAction;

    ++looksSinceTap_;
    Screen screen;
    restingBefore_ = std::move(restingNow_);
    restingNow_.clear();
    for (const ScreenButton& b : screen.buttons()) restingNow_[b.path] = b.centre;
    const std::string& page = screen.page();
    if (screen.errorDialog()) {
        Fail("an error dialog says \"" + screen.pageText() + "\"", page);
        return;
    }
    // Progress: a new page, buttons that come or go, the battle moving on (a fight, a room), pawns falling.
    std::string signature = fmt::format("{}#{}#{}", page, report_ ? report_->progress() : 0, screen.pawns().all.size());
    for (const ScreenButton& b : screen.buttons()) {
        signature += '|';
        signature += b.path;
    }
    if (signature != lastSignature_) {
        lastSignature_ = std::move(signature);
        sinceProgress_ = 0;
    }
    std::string view = ViewName(screen);
    // A battle the tutorial guides does not count towards the battles asked for.
    if (screen.tutorial() && page.starts_with("UIModeBattle")) tutorialInBattle_ = true;
    if (report_ && report_->battlesEnded() > battlesSeenEnded_) {
        battlesSeenEnded_ = report_->battlesEnded();
        if (tutorialInBattle_) ++tutorialBattles_;
        tutorialInBattle_ = false;
    }
    if (view == RankSystem::kPopupName) rankRoadDue_ = true;
    if (view != lastPage_) {
        lastPage_ = view;
        pageLooks_ = 0;
    } else if (++pageLooks_ == 1 && std::find(pagesSeen_.begin(), pagesSeen_.end(), view) == pagesSeen_.end()) {
        // Seen on two looks in a row: it has settled.
        pagesSeen_.push_back(view);
        if (onNewPage) onNewPage(view);
    }
    if (sinceProgress_ > options_.stallSeconds) {
        Fail(fmt::format("nothing moved on for {:.0f} s of game time", options_.stallSeconds), page);
        return;
    }
    // A new view is given a look to settle (slides, fades) before the player acts on it.
    bool acted = pageLooks_ > 0 && Act(screen);
    if (done_) return;
    if (page.starts_with("UIModeHome"))
        pausedThisRun_ = false;
    else if (view == "Battle-Fight" && !screen.tutorial())
        PauseOnce(screen);
    bool modePage = page.starts_with("UIMode");
    if (acted || !OwnButtons(screen).empty() || modePage || IsTransitional(page)) {
        sinceButton_ = 0;
    } else if (sinceButton_ > options_.nothingToTapSeconds) {
        Fail("it shows nothing to tap", page);
    }
}

bool ScreenPlayer::Act(const Screen& screen) {
    const std::string& page = screen.page();
    bool acted = false;
    if (ActVisit(screen))
        acted = true;
    else if (page.starts_with("UIModeHome"))
        acted = ActHome(screen);
    else if (page.starts_with("UIModeBattle"))
        acted = ActBattle(screen);
    else if (!IsTransitional(page))
        acted = ActOther(screen);
    if (acted || !screen.tutorial()) return acted;
    // The tutorial lifts one control over its mask, the only thing a tap reaches: the player follows it.
    for (const ScreenButton& b : screen.buttons())
        if (!JustTapped(b)) return Tap(b, 10) || true;
    return false;
}

// ---------------------------------------------------------------- home

bool ScreenPlayer::ActHome(const Screen& screen) {
    if (report_) battlesFinished_ = report_->battlesEnded() - tutorialBattles_;
    if (options_.battles > 0 && battlesFinished_ >= options_.battles) {
        Finish();
        return false;
    }
    // The card page in a visit, or left in equip mode (the tutorial's last step ends there).
    bool onCards = screen.page() == std::string("UIModeHome/") + CardSystem::kPageName;
    if (onCards && !cardVisit_ && screen.shownObject() && FindActive(*screen.shownObject(), "Mask")) cardVisit_ = true;
    if (cardVisit_ && onCards) {
        if (ActCards(screen)) return true;
        cardVisit_ = false;
    }
    if (ActProgression(screen)) return true;
    if (!screen.page().starts_with(std::string("UIModeHome/") + "Lobby")) {
        // Another home page: back to the lobby through its footer tab.
        if (const ScreenButton* tab = screen.Button(std::string(UIFooter::kTabPrefix) + "Lobby")) {
            Tap(*tab);
            return true;
        }
        return false;
    }
    if (pickingUnit_) {
        pickingUnit_ = false;
        std::vector<const ScreenButton*> items;
        for (const ScreenButton& b : screen.buttons())
            if (b.name.starts_with("Item_")) items.push_back(&b);
        if (!items.empty()) {
            pickingUnit_ = !Tap(*items[static_cast<size_t>(Draw(static_cast<int>(items.size())))]);
            return true;
        }
    }
    const ScreenButton* play = screen.Button("BtnPlay");
    if (!play) {
        // Something covers Play (the unit selector, a card's detail): close it.
        for (std::string_view name : {"Close", "BtnClose"})
            if (const ScreenButton* close = screen.Button(name)) {
                Tap(*close);
                return true;
            }
        return false;
    }
    if (ClaimBigCard(screen) || OpenCards(screen) || StartVisit(screen)) return true;
    if (formationFor_ != battlesFinished_) {
        formationFor_ = battlesFinished_;
        if (ChangeFormation(screen)) return true;
    }
    Tap(*play);
    return true;
}

// ---------------------------------------------------------------- the big card and the card page

bool ScreenPlayer::ClaimBigCard(const Screen& screen) {
    const ScreenButton* bigCard = screen.Button("BtnBigCard");
    if (!bigCard || JustTapped(*bigCard)) return false;
    // "3/5 wins": claimed once the count has reached the wins it needs.
    std::string progress = TextUnder(*bigCard->object, "Progress");
    size_t slash = progress.find('/');
    if (slash == std::string::npos) return false;
    int wins = FirstNumber(progress.substr(0, slash)), needed = FirstNumber(progress.substr(slash));
    if (wins < 0 || needed <= 0 || wins < needed) return false;
    if (!Tap(*bigCard, 10)) return true;
    cardVisitFor_ = -1;  // the draw brings coins: the card page is worth another look
    return true;
}

bool ScreenPlayer::OpenCards(const Screen& screen) {
    if (cardVisitFor_ == battlesFinished_) return false;
    const ScreenButton* tab = screen.Button(std::string(UIFooter::kTabPrefix) + CardSystem::kPageName);
    if (!tab || !FindActive(*tab->object, UIFooter::kUnitRedDot)) return false;
    if (!Tap(*tab, 10)) return true;
    cardVisitFor_ = battlesFinished_;
    cardVisit_ = true;
    cardScrolled_ = false;
    upgradePending_ = false;
    equipCard_.clear();
    cardsTried_.clear();
    return true;
}

bool ScreenPlayer::ActCards(const Screen& screen) {
    engine::GameObject* page = screen.shownObject();
    if (!page || screen.tutorial()) return false;
    auto tried = [this](const std::string& name) {
        return std::find(cardsTried_.begin(), cardsTried_.end(), name) != cardsTried_.end();
    };
    std::vector<CardSeen> team, list;
    for (int i = 0; i < 3; ++i)
        if (const ScreenButton* slot = screen.Button("Select" + std::to_string(i))) team.push_back(SeeCard(*slot));
    for (const ScreenButton& b : screen.buttons())
        if (b.name.starts_with(UICard::kCellPrefix)) list.push_back(SeeCard(b));
    auto inTeam = [&team](const std::string& name) {
        return std::any_of(team.begin(), team.end(), [&](const CardSeen& c) { return c.name == name; });
    };
    auto weakest = [&team, this]() -> const CardSeen* {
        const CardSeen* low = nullptr;
        for (const CardSeen& c : team)
            if (!low || c.score() < low->score() || (c.score() == low->score() && Draw(2) == 0)) low = &c;
        return low;
    };

    // Equip mode: the card goes into the slot chosen for it (the team's weakest when none was chosen).
    if (FindActive(*page, "Mask")) {
        const ScreenButton* slot = equipSlot_ >= 0 ? screen.Button("Select" + std::to_string(equipSlot_)) : nullptr;
        if (!slot)
            if (const CardSeen* low = weakest()) slot = low->button;
        equipCard_.clear();
        equipSlot_ = -1;
        if (slot) return Tap(*slot, 10) || true;
        return false;
    }

    // A card's detail: the level-up asked for shows on its level line; then Equip, Upgrade, or close it.
    if (engine::GameObject* detail = FindActive(*page, "CardViewInfo")) {
        std::string name = TextUnder(*detail, "Name");
        int level = FirstNumber(TextUnder(*detail, "Level"));
        bool effect = FindActive(*detail, "LevelUp") != nullptr;
        bool refused = false;
        if (upgradePending_ && name == upgradeCard_) {
            if (level > upgradeLevel_) {
                ++upgrades_;
                upgradePending_ = false;
            } else {
                refused = !effect;  // the tap bought nothing: this card is done for this visit
            }
        }
        if (effect) return true;  // its effect still shows: the next tap would not count
        upgradePending_ = false;
        if (refused && !tried(name)) cardsTried_.push_back(name);
        if (!equipCard_.empty() && name == equipCard_) {
            if (const ScreenButton* equip = screen.Button("BtnEquip")) return Tap(*equip, 10) || true;
            equipCard_.clear();
        }
        const ScreenButton* upgrade = screen.Button(CardViewInfo::kUpgradeButton);
        if (!tried(name) && upgrade && FindActive(*upgrade->object, CardViewInfo::kUpgradeEnough)) {
            if (!Tap(*upgrade, 10)) return true;  // it is still coming in
            upgradePending_ = true;
            upgradeCard_ = name;
            upgradeLevel_ = level;
            return true;
        }
        if (!tried(name)) cardsTried_.push_back(name);
        if (const ScreenButton* close = screen.Button("BtnClose")) return Tap(*close) || true;
        return false;
    }

    // The list. First a card that clearly outranks the team's weakest goes into its slot.
    const CardSeen* low = weakest();
    if (low)
        for (const CardSeen& c : list)
            if (!c.locked && !inTeam(c.name) && !tried(c.name) && c.score() > low->score() + 1) {
                if (!Tap(*c.button, 6)) return true;
                equipCard_ = c.name;
                equipSlot_ = FirstNumber(low->button->name);
                return true;
            }
    // Then the team's cards, the lowest first, while the coins pay.
    std::vector<const CardSeen*> order;
    for (const CardSeen& c : team)
        if (!tried(c.name)) order.push_back(&c);
    std::stable_sort(order.begin(), order.end(),
                     [](const CardSeen* a, const CardSeen* b) { return a->level < b->level; });
    if (!order.empty()) return Tap(*order.front()->button, 6) || true;
    // None of them affordable: a card whose level-up the coins pay for and that outranks the weakest.
    for (const CardSeen& c : list)
        if (c.pinned && !c.locked && !inTeam(c.name) && !tried(c.name) && low && c.rarity > low->rarity)
            return Tap(*c.button, 6) || true;
    // The cards further down, once a visit.
    if (!cardScrolled_) {
        cardScrolled_ = true;
        if (engine::GameObject* viewport = FindActive(*page, "Viewport")) {
            engine::Vec2 at = engine::RectTransformUtility::ScreenCenterOf(*viewport);
            Drag({at.x, at.y - 300}, {at.x, at.y + 300});
            waitFrames_ += 30;  // the list glides on and settles
            return true;
        }
    }
    return false;
}

bool ScreenPlayer::ChangeFormation(const Screen& screen) {
    engine::GameObject* page = screen.pageObject();
    engine::GameObject* cells = page ? FindActive(*page, "Cells") : nullptr;
    engine::GameObject* cards = page ? FindActive(*page, "Cards") : nullptr;
    if (!cells) return false;
    std::vector<engine::Vec2> empty, filled;
    for (engine::Transform* child : cells->transform().children()) {
        engine::GameObject& cell = child->gameObject();
        if (!cell.activeInHierarchy()) continue;
        engine::Vec2 at = engine::RectTransformUtility::ScreenCenterOf(cell);
        if (!OnScreen(at)) continue;
        // A card lies over a filled cell (a finger there touches the card); an empty cell shows its "+", a
        // locked one its lock.
        if (cards && Touches(at, *cards))
            filled.push_back(at);
        else if (Touches(at, cell) && FindActive(cell, "EmptyHint"))
            empty.push_back(at);
    }
    auto pick = [this](const std::vector<engine::Vec2>& from) {
        return from[static_cast<size_t>(Draw(static_cast<int>(from.size())))];
    };
    if (!filled.empty() && (empty.empty() || Draw(2) == 0)) {
        // Move a card to another cell (an empty one, or swap it with another card).
        engine::Vec2 from = pick(filled);
        std::vector<engine::Vec2> targets = empty.empty() ? filled : empty;
        targets.erase(std::remove(targets.begin(), targets.end(), from), targets.end());
        if (targets.empty()) return false;
        Drag(from, pick(targets));
        waitFrames_ += 12;
        return true;
    }
    if (empty.empty()) return false;
    // Put a unit on an empty cell: the tap opens the unit selector, the next look picks a unit from it.
    Tap(pick(empty), 6);
    pickingUnit_ = true;
    return true;
}

// ---------------------------------------------------------------- battle

bool ScreenPlayer::ActBattle(const Screen& screen) {
    // The card offer: now and then an offered card is re-rolled first, as a player unhappy with it would.
    if (const ScreenButton* confirm = screen.Button("SelectBtn"); confirm && !JustTapped(*confirm)) {
        std::vector<const ScreenButton*> rerolls = screen.ButtonsUnder("RefreshCardControl");
        rerolls.erase(std::remove_if(rerolls.begin(), rerolls.end(),
                                     [](const ScreenButton* b) { return b->name != "RefreshBtn"; }),
                      rerolls.end());
        if (rerollsThisOffer_ == 0 && !rerolls.empty() && Draw(4) == 0) {
            if (Tap(*rerolls[static_cast<size_t>(Draw(static_cast<int>(rerolls.size())))], 20)) ++rerollsThisOffer_;
            return true;
        }
        rerollsThisOffer_ = 0;
        Tap(*confirm, 20);
        return true;
    }
    if (PlayHandCard(screen)) return true;
    if (ChooseDoor(screen) || AnswerSpecialRoom(screen)) return true;
    // Panels of the battle screen that move on by a button of their own (the results' claim).
    std::vector<const ScreenButton*> own = OwnButtons(screen);
    for (std::string_view wanted : kMoveOnButtons)
        for (const ScreenButton* b : own)
            if (Contains(b->name, wanted) && !JustTapped(*b)) {
                Tap(*b, 10);
                return true;
            }
    return false;
}

bool ScreenPlayer::PlayHandCard(const Screen& screen) {
    engine::GameObject* page = screen.pageObject();
    engine::GameObject* hand = page ? FindActive(*page, "SelectControl") : nullptr;
    if (!hand) return false;
    if (auto* group = hand->GetComponent<engine::CanvasGroup>();
        group && (group->alpha() < 0.99f || !group->interactable()))
        return false;  // still fading in
    std::vector<engine::GameObject*> cards = HandCards(screen);
    if (cards.empty()) {
        cardRest_ = {-1, -1};
        return false;
    }
    engine::GameObject& card = *cards.front();
    engine::Vec2 from = engine::RectTransformUtility::ScreenCenterOf(card);
    // A card still sliding into its place is left until it rests.
    if (std::abs(from.x - cardRest_.x) > 0.5f || std::abs(from.y - cardRest_.y) > 0.5f) {
        cardRest_ = from;
        return false;
    }
    const ScreenPawns& pawns = screen.pawns();
    engine::Camera* cam = engine::Camera::main();
    if (pawns.own.empty() || !cam) return false;

    std::string id = fmt::format("{}", static_cast<const void*>(&card));
    if (id == dragCard_ && static_cast<int>(cards.size()) == handBefore_) {
        if (++returns_ > kMaxReturns) {
            returns_ = 0;
            return false;
        }
    } else {
        returns_ = 0;
    }
    dragCard_ = id;
    handBefore_ = static_cast<int>(cards.size());

    // The first try aims at the middle of the own pawns, later tries at one pawn after another.
    engine::Vec2 target = pawns.own.front();
    if (returns_ == 0) {
        engine::Vec2 mean{0, 0};
        for (engine::Vec2 p : pawns.own) mean = mean + p;
        mean = mean * (1.0f / static_cast<float>(pawns.own.size()));
        float best = 1e9f;
        for (engine::Vec2 p : pawns.own)
            if (float d = (p - mean).magnitude(); d < best) best = d, target = p;
    } else {
        target = pawns.own[static_cast<size_t>(Draw(static_cast<int>(pawns.own.size())))];
    }
    // The card's circle floats above the finger; the finger must stay above the hand to play the card.
    float lift =
        cam->WorldToScreenPoint({0, BattleInputControl::kIndicatorOffsetY, 0}).y - cam->WorldToScreenPoint({0, 0, 0}).y;
    engine::Vec2 to{target.x, std::max(target.y - lift, TopEdge(*hand) + 24)};
    Drag(from, to);
    cardRest_ = {-1, -1};
    return true;
}

namespace {

/// Where the arrows in front of the doors show on the screen, at points a tap reaches past the UI.
std::vector<engine::Vec2> DoorArrowsOnScreen() {
    std::vector<engine::Vec2> arrows;
    engine::Camera* cam = engine::Camera::main();
    MapControl* map = MapControl::Instance();
    if (!cam || !map) return arrows;
    // The room's doors carry them: a look walks a few doors, not the whole scene.
    for (const engine::Ref<DoorComponent>& door : map->doorList) {
        engine::GameObject* arrow = door ? door->arrow.get() : nullptr;
        if (!arrow || !arrow->activeInHierarchy()) continue;
        engine::Vec3 at = cam->WorldToScreenPoint(arrow->transform().position());
        engine::Vec2 p{at.x, at.y};
        if (OnScreen(p) && !TapTarget(p)) arrows.push_back(p);
    }
    return arrows;
}

/// Looks the arrows may take to show once the doors' buttons rest, and the looks a door tapped by its arrow
/// may keep its arrow before the tap counts as missed: then the door's button is tapped instead.
constexpr int kArrowPatience = 6;

}  // namespace

bool ScreenPlayer::ChooseDoor(const Screen& screen) {
    std::vector<const ScreenButton*> doors;
    for (const ScreenButton* b : screen.ButtonsUnder("UIBattleNextRoom"))
        if (b->name == "Btn1" || b->name == "Btn2") doors.push_back(b);
    // One door per offer: the buttons linger while they slide away.
    if (doors.empty()) {
        doorChosen_ = false;
        doorPick_ = -1;
        doorLooks_ = 0;
        return false;
    }
    if (doorChosen_ && !doorByArrow_) return false;
    if (doorChosen_) {
        // Taken by its arrow: the arrow goes once the door is chosen. One that stays means the tap missed.
        if (DoorArrowsOnScreen().empty() || ++doorLooks_ <= kArrowPatience) return false;
        engine::Log::Info("autoplay: the door's arrow took no tap; its button instead");
        if (report_) report_->Note("the arrow missed, the door by its button");
        doorByArrow_ = false;
        doorChosen_ = false;
        doorLooks_ = 0;
    }
    for (const ScreenButton* b : doors)
        if (!Resting(*b)) return false;  // still sliding in

    if (doorPick_ < 0 || doorPick_ >= static_cast<int>(doors.size())) {
        doorPick_ = Draw(static_cast<int>(doors.size()));
        // Every other door is taken by the arrow on the floor in front of it, as a player tapping the room would.
        doorByArrow_ = doorChoices_++ % 2 == 1;
        doorLooks_ = 0;
    }
    const ScreenButton& door = *doors[static_cast<size_t>(doorPick_)];
    if (doorByArrow_) {
        // The arrow in front of the drawn door: the one nearest below its button.
        std::vector<engine::Vec2> arrows = DoorArrowsOnScreen();
        auto nearest = std::min_element(arrows.begin(), arrows.end(), [&](engine::Vec2 a, engine::Vec2 b) {
            return std::abs(a.x - door.centre.x) < std::abs(b.x - door.centre.x);
        });
        if (nearest != arrows.end()) {
            engine::Log::Info("autoplay: door {} by its arrow", door.name);
            Tap(*nearest, 20);
            doorChosen_ = true;
            doorLooks_ = 0;
            if (report_) report_->Note("door by its arrow");
            return true;
        }
        if (++doorLooks_ <= kArrowPatience) return true;  // the arrows show once the doors can be chosen
        engine::Log::Info("autoplay: no door arrow shows; the door's button instead");
        doorByArrow_ = false;
    }
    doorChosen_ = Tap(door, 20);
    return true;
}

bool ScreenPlayer::AnswerSpecialRoom(const Screen& screen) {
    // The special room's panel: its first button pays or takes, its second leaves; a greyed first button
    // (too few coins) takes no tap, so the player leaves.
    const ScreenButton *take = nullptr, *leave = nullptr;
    for (const ScreenButton* b : screen.ButtonsUnder("Contorl")) {
        if (b->name == "Btn1") take = b;
        if (b->name == "Btn2") leave = b;
    }
    const ScreenButton* choice = take ? take : leave;
    // One answer per panel: it lingers while the relic flies and it slides away.
    if (!choice) specialAnswered_ = false;
    if (!choice || specialAnswered_ || !Resting(*choice)) return false;
    specialAnswered_ = Tap(*choice, 20);
    if (specialAnswered_ && report_)
        report_->Note(
            fmt::format("{} \"{}\"", take ? "chose" : "left", choice->label.empty() ? "take" : choice->label));
    return true;
}

// ---------------------------------------------------------------- the pause

void ScreenPlayer::TapNow(engine::Vec2 at) {
    engine::InputEvent e;
    e.finger = engine::Fingers::kMaxFingers - 1;  // the player's gestures use finger 0
    e.position = at;
    e.type = engine::InputEventType::PointerDown;
    engine::EventSystem::HandlePointerEvent(e);
    e.type = engine::InputEventType::PointerUp;
    engine::EventSystem::HandlePointerEvent(e);
}

void ScreenPlayer::PauseOnce(const Screen& screen) {
    if (pausedThisRun_) return;
    const ScreenButton* pause = screen.Button("BtnPause");
    if (!pause || !Resting(*pause)) return;
    pausedThisRun_ = true;
    // Never the speed button: the run's pace is what the benchmarks measure.
    engine::Log::Info("autoplay: tap {} on {}", pause->name, lastPage_);
    TapNow(pause->centre);
    Screen paused;
    const ScreenButton* resume = paused.Button("BtnResume");
    std::string fault;
    if (!resume)
        fault = "no popup with Resume";
    else if (engine::Time::timeScale() != 0)
        fault = fmt::format("the game runs on at scale {}", engine::Time::timeScale());
    std::string title;
    if (resume && resume->object)
        if (engine::Transform* window = resume->object->transform().parent())
            title = TextUnder(window->gameObject(), "Title");
    if (resume) {
        engine::Log::Info("autoplay: tap {} \"{}\" on {}", resume->name, resume->label, lastPage_);
        TapNow(resume->centre);
    }
    if (fault.empty() && Screen().Button("BtnResume"))
        fault = "the popup stays after Resume";
    // Resume gives the stored speed's scale, which need not be the one before the pause (a benchmark sets
    // its own): what matters is that the game runs again.
    else if (fault.empty() && engine::Time::timeScale() == 0)
        fault = "the game stays stopped after Resume";
    std::string line = fault.empty() ? fmt::format("pause: {}, resumed", title.empty() ? "paused" : title)
                                     : "pause failed: " + fault;
    engine::Log::Info("autoplay: {}", line);
    if (report_) report_->Emit(line);
}

// ---------------------------------------------------------------- other pages and popups

bool ScreenPlayer::ActOther(const Screen& screen) {
    if (ActProgression(screen)) return true;
    std::vector<const ScreenButton*> own = OwnButtons(screen);
    // A page on its way out after a tap is left to go.
    for (const ScreenButton* b : own)
        if (JustTapped(*b)) return true;
    for (std::string_view wanted : kMoveOnButtons)
        for (const ScreenButton* b : own)
            if (Contains(b->name, wanted)) {
                Tap(*b, 10);
                return true;
            }
    if (!own.empty()) {
        Tap(*own.front(), 10);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- the progression pages

namespace {
enum ProgressionStep { kTalents = 0, kUpgrades = 1, kAwards = 2, kProgressionDone = 3 };
/// Looks a step may wait for its page before it is given up.
constexpr int kProgressionPatience = 60;
/// The red dot of a button or slot: what the page marks as affordable or claimable.
bool Marked(const ScreenButton& button, std::string_view dot) {
    if (!button.object) return false;
    engine::GameObject* from = button.object.get();
    if (engine::Transform* parent = from->transform().parent(); parent && button.name == "BtnClaim")
        from = &parent->gameObject();  // an award slot's dot sits beside its claim button
    return FindActive(*from, dot) != nullptr;
}
}  // namespace

bool ScreenPlayer::ActProgression(const Screen& screen) {
    // The tutorial lifts the one control it wants: nothing else is tapped while it guides.
    if (screen.tutorial()) return false;
    if (progressionFor_ != battlesFinished_) {
        progressionFor_ = battlesFinished_;
        progressionStep_ = kTalents;
        progressionLooks_ = 0;
        awardDrags_ = 0;
        awardView_.clear();
    }
    const std::string view = ViewName(screen);
    auto next = [this] {
        ++progressionStep_;
        progressionLooks_ = 0;
    };
    auto tapNamed = [&](std::string_view name) {
        const ScreenButton* b = screen.Button(name);
        if (b) Tap(*b);
        return b != nullptr;
    };
    while (progressionStep_ < kProgressionDone) {
        if (++progressionLooks_ > kProgressionPatience) {
            next();
            continue;
        }
        const bool home = view.starts_with("Home-");
        if (progressionStep_ == kTalents) {
            if (view == "Home-Talent") {
                if (BuyTalent(screen)) return true;
            } else if (view == "Home-Lobby") {
                if (tapNamed(std::string(UIFooter::kTabPrefix) + "Talent")) return true;
            } else {
                return false;
            }
            next();
        } else if (progressionStep_ == kUpgrades) {
            if (view == "Home-Upgrade") {
                if (TakeUpgrade(screen)) return true;
            } else if (view == "Home-Lobby") {
                if (tapNamed("BtnFeatureUpgrade")) return true;
            } else if (home) {
                if (tapNamed(std::string(UIFooter::kTabPrefix) + "Lobby")) return true;
            } else {
                return false;
            }
            next();
        } else {
            if (view == "Award") {
                if (ClaimAward(screen)) return true;
                next();
                return tapNamed("BtnClose");
            }
            if (view == "Home-Lobby") {
                if (tapNamed("BtnAward")) return true;
            } else if (home) {
                if (tapNamed(std::string(UIFooter::kTabPrefix) + "Lobby")) return true;
            } else {
                return false;
            }
            next();
        }
    }
    return false;
}

bool ScreenPlayer::BuyTalent(const Screen& screen) {
    // The next talent's buy button: its row's red dot says the coins are more than its cost.
    for (const ScreenButton& b : screen.buttons())
        if (b.name == "BtnBuy" && Contains(b.path, "TalentRow_") && Marked(b, "Red") && !JustTapped(b)) {
            Tap(b, 6);
            return true;
        }
    return false;
}

bool ScreenPlayer::TakeUpgrade(const Screen& screen) {
    // A step is open while its button shows a red dot; attack first, then health.
    for (std::string_view name : {"BtnUpgradeAtk", "BtnUpgradeHp"})
        if (const ScreenButton* b = screen.Button(name); b && Marked(*b, "RedDot")) {
            Tap(*b, 4);
            return true;
        }
    return false;
}

bool ScreenPlayer::ClaimAward(const Screen& screen) {
    // A slot the player's rank reaches shows its red dot beside the claim button.
    for (const ScreenButton& b : screen.buttons())
        if (b.name == "BtnClaim" && Marked(b, "Red") && !JustTapped(b)) {
            Tap(b, 10);
            return true;
        }
    // The track opens on the player's own rank: the ranks below it come into view as the list is pushed up.
    constexpr int kAwardDrags = 8;
    std::string view;
    for (const ScreenButton& b : screen.buttons())
        view += fmt::format("{}@{:.0f},{:.0f};", b.path, b.centre.x, b.centre.y);
    if (awardDrags_ >= kAwardDrags || (awardDrags_ > 0 && view == awardView_)) return false;
    awardView_ = std::move(view);
    ++awardDrags_;
    Drag({kScreenWidth / 2, 500}, {kScreenWidth / 2, 1300});
    waitFrames_ += 30;  // the list glides to a stop
    return true;
}

}  // namespace autoplay
