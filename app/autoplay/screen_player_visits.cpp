// The player's looks around the home screen between two battles: as a player exploring would, it opens a
// place, looks at it and closes it, and leaves the game as it found it (it buys nothing; a card it takes off
// the formation goes back into its cell; on the rank road it claims the coins of the ranks it has reached,
// and after a rank-up the road is its next visit). The visits draw nothing from the player's generator, so the
// battles' choices stay what they were.
#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "app/autoplay/run_report.h"
#include "app/autoplay/screen.h"
#include "app/autoplay/screen_player.h"
#include "competition/leaderboard/ui_leaderboard.h"
#include "competition/rank/rank_system.h"
#include "core/assets/asset_names.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "lobby/shop/shop_views.h"
#include "ui/shell/ui_footer.h"
#include "ui/shell/ui_header.h"

namespace autoplay {

namespace {

enum Visit { kLeaderboard, kSettings, kShop, kTower, kProfile, kFormationCard, kRankRoad, kVisitCount };

/// What each visit is called in its line, and the lobby's button that opens it.
struct VisitPlace {
    const char* name;
    std::string opener;
};

const VisitPlace& PlaceOf(int visit) {
    static const VisitPlace places[kVisitCount] = {
        {"leaderboard", "BtnLeaderboard"},
        {"settings", "BtnFeatureSetting"},
        {"shop", std::string(UIFooter::kTabPrefix) + "Shop"},
        {"tower", "BtnFeatureTower"},
        {"profile", UIHeader::kProfileHubName},
        {"formation card", ""},
        {"rank road", "BtnLeaderboard"},
    };
    return places[visit];
}

/// Looks a visit may take before it is given up (the normal flow then brings the player home).
constexpr int kVisitPatience = 80;
/// Looks spent looking at a place once it shows.
constexpr int kLookLooks = 3;
/// Drags down the shop's column in search of a row an advertisement pays for.
constexpr int kShopDrags = 4;
/// Drags down the unit selector's list in search of the unit taken off the grid.
constexpr int kSelectorDrags = 6;

enum Step { kOpen = 0, kArrive = 1, kClose = 2, kAdReward = 3 };

bool IsLobby(std::string_view view) { return view == "Home-Lobby"; }

/// The shop's row paid by watching an advertisement: its buy button shows the advertisement's icon.
const ScreenButton* AdRow(const Screen& screen) {
    for (const ScreenButton& b : screen.buttons()) {
        if (b.name != "BtnBuy" || !b.object) continue;
        engine::GameObject* icon = FindActive(*b.object, ShopViewBase::kCurrencyName);
        auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
        if (image && image->sprite() && image->sprite()->name() == "icon_ad") return &b;
    }
    return nullptr;
}

/// The centres of the formation's cells that hold a card, in the grid's order.
std::vector<engine::Vec2> FilledCells(const Screen& screen) {
    std::vector<engine::Vec2> filled;
    engine::GameObject* page = screen.pageObject();
    engine::GameObject* cells = page ? FindActive(*page, "Cells") : nullptr;
    engine::GameObject* cards = page ? FindActive(*page, "Cards") : nullptr;
    if (!cells || !cards) return filled;
    for (engine::Transform* child : cells->transform().children()) {
        engine::GameObject& cell = child->gameObject();
        if (!cell.activeInHierarchy()) continue;
        engine::Vec2 at = engine::RectTransformUtility::ScreenCenterOf(cell);
        if (OnScreen(at) && Touches(at, *cards)) filled.push_back(at);
    }
    return filled;
}

/// The unit the card detail shows, read from its icon's picture ("<unit>_<stage>").
std::string UnitOfDetail(const ScreenButton& remove) {
    engine::Transform* panel = remove.object ? remove.object->transform().parent() : nullptr;
    engine::GameObject* icon = panel ? FindActive(panel->gameObject(), "Icon") : nullptr;
    auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
    if (!image || !image->sprite()) return {};
    std::string_view sprite = image->sprite()->name();
    if (sprite.starts_with(SpriteNames::ICON_PREFIX))
        sprite.remove_prefix(std::string_view(SpriteNames::ICON_PREFIX).size());
    size_t cut = sprite.rfind(SpriteNames::UNIT_STAGE_SEPARATOR);
    return std::string(cut == std::string_view::npos ? sprite : sprite.substr(0, cut));
}

/// A node of the rank road that a tap claims: reached (no lock over it), not claimed yet, with a reward.
const ScreenButton* ClaimableNode(const Screen& screen) {
    for (const ScreenButton* b : screen.ButtonsUnder("Container")) {
        if (!b->object) continue;
        engine::GameObject& node = *b->object;
        if (FindActive(node, "Reward") && !FindActive(node, "Lock") && !FindActive(node, "Claimed")) return b;
    }
    return nullptr;
}

}  // namespace

bool ScreenPlayer::StartVisit(const Screen& screen) {
    // From the second battle on: the first start's lobby belongs to the tutorial and the first battle.
    if (options_.visitsPerStay <= 0 || battlesFinished_ < 1 || screen.tutorial() || visit_ >= 0) return false;
    if (visitFor_ != battlesFinished_) {
        visitFor_ = battlesFinished_;
        visitsThisStay_ = 0;
    }
    if (visitsThisStay_ >= std::min<int>(options_.visitsPerStay, kVisitCount)) return false;
    ++visitsThisStay_;
    if (rankRoadDue_) {
        // A rank just reached: its node on the rank road pays, so the road is the next place to look at.
        rankRoadDue_ = false;
        visit_ = kRankRoad;
    } else {
        visit_ = visitNext_;
        visitNext_ = (visitNext_ + 1) % kVisitCount;
    }
    visitStep_ = kOpen;
    visitLooks_ = 0;
    visitDrags_ = 0;
    visitSawReward_ = false;
    visitView_.clear();
    visitUnit_.clear();
    return ActVisit(screen);
}

void ScreenPlayer::EndVisit(const std::string& what) {
    const char* name = PlaceOf(visit_).name;
    if (report_) report_->Emit(fmt::format("visit {}: {}", name, what));
    engine::Log::Info("autoplay: visit {}: {}", name, what);
    if (std::find(visited_.begin(), visited_.end(), name) == visited_.end()) visited_.emplace_back(name);
    visit_ = -1;
}

bool ScreenPlayer::ActVisit(const Screen& screen) {
    if (visit_ < 0 || screen.tutorial()) return false;
    const std::string view = ViewName(screen);
    // A battle under way ends any visit: the visits belong to the home screen.
    if (++visitLooks_ > kVisitPatience || screen.page().starts_with("UIModeBattle")) {
        EndVisit("given up on " + view);
        return false;
    }
    if (visit_ == kFormationCard) return VisitFormationCard(screen);
    if (visit_ == kRankRoad) return VisitRankRoad(screen);
    const VisitPlace& place = PlaceOf(visit_);
    auto tapNamed = [&](std::string_view name) {
        const ScreenButton* b = screen.Button(name);
        if (b && !JustTapped(*b)) Tap(*b, 6);
        return b != nullptr;
    };
    switch (visitStep_) {
        case kOpen:
            if (!IsLobby(view)) return false;  // the normal flow brings the player to the lobby
            if (const ScreenButton* opener = screen.Button(place.opener)) {
                if (Tap(*opener, 6)) {
                    visitStep_ = kArrive;
                    visitLooks_ = 0;
                }
                return true;
            }
            EndVisit("no button " + place.opener);
            return false;
        case kArrive:
            // The tower shows only a tip over the lobby: a look at it is the visit.
            if (visit_ != kTower && IsLobby(view)) return visitLooks_ < kLookLooks * 4;  // it is on its way
            if (visitView_.empty()) {
                visitView_ = visit_ == kTower ? "tip" : view;
                visitLooks_ = 0;
            }
            if (visitLooks_ < kLookLooks) return true;  // a look around
            if (visit_ == kShop)
                if (const ScreenButton* ad = AdRow(screen)) {
                    // A free reward for an advertisement: the player takes it.
                    if (Tap(*ad, 20)) {
                        visitStep_ = kAdReward;
                        visitLooks_ = 0;
                    }
                    return true;
                }
            if (visit_ == kShop && visitDrags_ < kShopDrags) {
                // The rows paid by an advertisement lie further down the shop's column.
                ++visitDrags_;
                Drag({kScreenWidth / 2, 500}, {kScreenWidth / 2, 1300});
                waitFrames_ += 30;  // the column glides to a stop
                visitLooks_ = kLookLooks - 1;
                return true;
            }
            visitStep_ = kClose;
            [[fallthrough]];
        case kClose:
            if (IsLobby(view)) {
                EndVisit(visitView_);
                return false;
            }
            if (view.starts_with("Home-")) return tapNamed(std::string(UIFooter::kTabPrefix) + "Lobby");
            return tapNamed("BtnClose") || tapNamed("BtnBack");
        case kAdReward:
            // What the advertisement brings shows on a page of its own, which the normal flow claims and closes.
            if (view == visitView_) {
                if (visitLooks_ < kLookLooks * 2) return true;
                // No advertisement came (none to show without an advertising network): nothing was granted.
                if (!visitSawReward_) visitView_ += ", no advertisement to watch";
                visitStep_ = kClose;
                return ActVisit(screen);
            }
            if (view.starts_with("Home-")) {
                visitStep_ = kClose;
                return ActVisit(screen);
            }
            // Asked whether to spend an advertisement ticket instead: a ticket buys nothing else, so it goes.
            if (const ScreenButton* ticket = screen.Button("BtnTicket")) {
                if (!JustTapped(*ticket) && Tap(*ticket, 10)) visitView_ += ", spent a ticket";
                return true;
            }
            if (!visitSawReward_) {
                visitSawReward_ = true;
                visitView_ += ", got " + view;
            }
            return false;
        default:
            return false;
    }
}

bool ScreenPlayer::VisitRankRoad(const Screen& screen) {
    // Steps: the lobby's Ranking button, the leaderboard's rank banner, on the road a tap on each node that
    // pays (its reward page is left to the normal flow, which closes it), the road's close button, and back to
    // the lobby by the footer.
    enum { kToBoard, kToRoad, kOnRoad, kHome };
    const std::string view = ViewName(screen);
    auto next = [this](int step) {
        visitStep_ = step;
        visitLooks_ = 0;
    };
    switch (visitStep_) {
        case kToBoard:
            if (!IsLobby(view)) return false;  // the normal flow brings the player to the lobby
            if (const ScreenButton* opener = screen.Button(PlaceOf(visit_).opener)) {
                if (Tap(*opener, 6)) next(kToRoad);
                return true;
            }
            EndVisit("no button " + PlaceOf(visit_).opener);
            return false;
        case kToRoad:
            if (view != "Home-Leaderboard") return IsLobby(view) && visitLooks_ < kLookLooks * 4;  // on its way
            if (visitLooks_ < kLookLooks) return true;
            if (const ScreenButton* banner = screen.Button(UILeaderboard::kRankBannerName)) {
                if (Tap(*banner, 6)) next(kOnRoad);
                return true;
            }
            EndVisit("no button " + std::string(UILeaderboard::kRankBannerName));
            return false;
        case kOnRoad: {
            if (view == "Home-Leaderboard") return true;  // the road is on its way
            // Another page over the road (the reward page of a claim) is the normal flow's to close.
            if (view != RankSystem::kPageName) return false;
            if (visitView_.empty()) visitView_ = view;
            if (visitLooks_ < kLookLooks) return true;
            if (const ScreenButton* node = ClaimableNode(screen)) {
                if (!JustTapped(*node) && Tap(*node, 10)) {
                    visitUnit_ += (visitUnit_.empty() ? "" : ", ") + node->label;
                    visitLooks_ = 0;
                }
                return true;
            }
            if (const ScreenButton* close = screen.Button("BtnClose"); close && Tap(*close, 6)) next(kHome);
            return true;
        }
        default:
            if (IsLobby(view)) {
                EndVisit(visitView_ + (visitUnit_.empty() ? ", nothing to claim" : ", claimed " + visitUnit_));
                return false;
            }
            if (view == RankSystem::kPageName) return true;  // closing
            if (view.starts_with("Home-")) {
                const ScreenButton* tab = screen.Button(std::string(UIFooter::kTabPrefix) + "Lobby");
                if (tab && !JustTapped(*tab)) Tap(*tab, 6);
                return true;
            }
            return false;
    }
}

bool ScreenPlayer::VisitFormationCard(const Screen& screen) {
    // Steps: tap a card on the grid (its detail), Switch (the unit selector for its cell) and close the selector
    // unchanged, tap the card again, Remove, tap the emptied cell and put the same unit back from the selector.
    const std::string view = ViewName(screen);
    const ScreenButton* play = screen.Button("BtnPlay");
    auto hasItems = [&] {
        return std::any_of(screen.buttons().begin(), screen.buttons().end(),
                           [](const ScreenButton& b) { return b.name.starts_with("Item_"); });
    };
    auto next = [this] {
        ++visitStep_;
        visitLooks_ = 0;
    };
    if (!view.starts_with("Home-")) return false;
    switch (visitStep_) {
        case 0: {
            if (!IsLobby(view) || !play) return false;
            std::vector<engine::Vec2> filled = FilledCells(screen);
            if (filled.empty()) {
                EndVisit("no card on the grid");
                return false;
            }
            visitCell_ = filled.front();
            Tap(visitCell_, 6);
            next();
            return true;
        }
        case 1:
        case 4:
            // The detail: Switch the first time, Remove the second.
            if (const ScreenButton* remove = screen.Button("Remove")) {
                if (visitUnit_.empty()) visitUnit_ = UnitOfDetail(*remove);
                if (visitLooks_ < kLookLooks) return true;
                const ScreenButton* choice = visitStep_ == 1 ? screen.Button("Switch") : remove;
                if (choice && Tap(*choice, 6)) next();
                return true;
            }
            return true;  // it is on its way
        case 2:
            // The selector Switch opened: closed without a choice, the cell keeps its card.
            if (hasItems()) {
                if (visitLooks_ < kLookLooks) return true;
                if (const ScreenButton* close = screen.Button("Close"); close && Tap(*close, 6)) next();
                return true;
            }
            return true;
        case 3:
        case 5:
            // Back at the grid: the card (again, or its emptied cell) is tapped.
            if (!play) return true;
            Tap(visitCell_, 6);
            next();
            return true;
        case 6:
            if (hasItems()) {
                if (const ScreenButton* item = screen.Button("Item_" + visitUnit_)) {
                    if (Tap(*item, 6)) next();
                    return true;
                }
                // Further down the selector's list.
                const ScreenButton* close = screen.Button("Close");
                engine::Transform* panel = close && close->object ? close->object->transform().parent() : nullptr;
                engine::GameObject* list = panel ? FindActive(panel->gameObject(), "Scroll") : nullptr;
                if (list && visitDrags_ < kSelectorDrags) {
                    ++visitDrags_;
                    engine::Vec2 at = engine::RectTransformUtility::ScreenCenterOf(*list);
                    Drag({at.x, at.y - 300}, {at.x, at.y + 300});
                    waitFrames_ += 30;  // the list glides to a stop
                    return true;
                }
                // Not found: another unit rather than an empty cell.
                for (const ScreenButton& b : screen.buttons())
                    if (b.name.starts_with("Item_")) {
                        if (Tap(b, 6)) {
                            visitUnit_ += " (" + b.name.substr(5) + " put in its place)";
                            next();
                        }
                        return true;
                    }
            }
            return true;
        default: {
            if (!play) return true;
            std::vector<engine::Vec2> filled = FilledCells(screen);
            bool back = std::any_of(filled.begin(), filled.end(),
                                    [this](engine::Vec2 at) { return (at - visitCell_).magnitude() < 1; });
            EndVisit(fmt::format("{}, Switch closed unchanged, removed and {}", visitUnit_,
                                 back ? "put back" : "not put back"));
            return false;
        }
    }
}

}  // namespace autoplay
