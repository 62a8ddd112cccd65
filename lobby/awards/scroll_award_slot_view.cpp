/*
 * Builds the template of one rank row and later fills it with a rank's data.
 * BuildScrollAwardSlotView lays out the parts once and stores references to them, with the
 * addresses of the award slots' templates, in the component. SetData then keeps a row's data, and
 * RefreshView redraws from it together with the player's current rank and trophies, which
 * TrophyHelper supplies. The award slots are destroyed and made again at each redraw, so a cell
 * can be handed another rank at any time.
 */
#include "lobby/awards/scroll_award_slot_view.h"

#include <algorithm>
#include <vector>

#include "competition/rank/trophy_helper.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "lobby/awards/award_chest_slot.h"
#include "lobby/awards/award_texts.h"
#include "lobby/awards/scroll_award.h"
#include "lobby/awards/unlock_slot.h"
#include "lobby/common/lobby_ui.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/widgets/sliced_bar.h"
#include "ui/widgets/ui_localization.h"

namespace {

using engine::Color;

constexpr Color kTrack = Color::FromBytes(20, 24, 40);
constexpr Color kTrackFill = Color::FromBytes(240, 196, 80);
constexpr Color kBubble = Color::FromBytes(70, 96, 168);
/// The track's place across the row, from the row's centre.
constexpr float kTrackX = -380;
/// The bubble stands this far above the fill's end.
constexpr float kBubbleLift = 50;

// A missing template costs just its own slot: the error is logged, null comes back, and the caller
// tests for it and goes on with the next award.
engine::GameObject* Make(const std::string& address, engine::Transform& parent) {
    const engine::Template* templ = engine::Templates::Find(address);
    if (!templ) {
        engine::Log::Error("no template '{}': an award slot is missing", address);
        return nullptr;
    }
    return &engine::Instantiate(*templ, &parent);
}

}  // namespace

// The ranks are compared first; the trophies count only when they are equal. With a band from 100
// to 300, 150 trophies give (150 - 100) / 200 = 0.25, and 80 trophies give -0.1, which is clamped
// to 0.
float ScrollAwardSlotView::Fill(int rank, int currentRank, int trophies) {
    if (currentRank < rank) return 0;
    if (currentRank > rank) return 1;
    // In 64 bits: the top rank's next threshold is the 32-bit limit, so its bar stays close to empty.
    const long long low = TrophyHelper::GetTrophyRank(rank);
    const long long high = TrophyHelper::GetTrophyNextRank(rank);
    // A band without width would divide by zero below, so it counts as full.
    if (high <= low) return 1;
    const double share = static_cast<double>(trophies - low) / static_cast<double>(high - low);
    return static_cast<float>(std::clamp(share, 0.0, 1.0));
}

void ScrollAwardSlotView::SetData(const AwardRankInfo& row) {
    // The row is kept because RefreshCellView redraws later without being given any data.
    data = row;
    RefreshView();
}

// The player's rank and trophies are read anew on each call, so calling this again is enough after
// either has changed.
void ScrollAwardSlotView::RefreshView() {
    const int rank = data.index;
    const int cur = TrophyHelper::GetPlayerRank();
    const int trophies = TrophyHelper::GetPlayerTrophy();
    const float fill = Fill(rank, cur, trophies);
    if (bar) bar->OnSetFill(fill);
    lobbyui::SetActive(bubble, cur == rank);
    if (cur == rank) {
        if (currentTrophyText) currentTrophyText->SetText(std::to_string(trophies));
        // The bubble is anchored at the row's foot, so the fill's share of the row height is the
        // height of the fill's end: a fill of 0.25 puts the bubble a quarter of the way up, plus
        // the lift. The horizontal place stays as it was built.
        if (auto* rt = bubble ? bubble->gameObject().rectTransform() : nullptr)
            rt->anchoredPosition = {rt->anchoredPosition.x, fill * ScrollAward::kRowHeight + kBubbleLift};
    }
    // Set in both directions, since a reused cell may have shown rank 0 before.
    lobbyui::SetActive(nullBar, rank == 0);
    ui::AssignIcon(TrophyHelper::GetRankIcon(rank), rankImage.get());
    if (numText) numText->SetText(std::to_string(TrophyHelper::GetTrophyRank(rank)));
    if (rankText) rankText->SetText(TrophyHelper::GetRankDisplayName(rank));

    // The slots of the last draw go first; otherwise each refresh would add a second set beside
    // them.
    if (chestTransform) engine::DestroyAllChildren(*chestTransform);
    if (unlockTransform) engine::DestroyAllChildren(*unlockTransform);
    // Sorting into two lists puts the unlocks before the chests whatever their order in the data.
    // An award of a type not tested here gets no slot.
    std::vector<AwardInfo> chests, unlocks;
    for (const AwardInfo& award : data.awardInfos) {
        if (award.awardType == AwardType::Chest) chests.push_back(award);
        if (award.awardType == AwardType::UnlockWeather || award.awardType == AwardType::UnlockCard)
            unlocks.push_back(award);
    }
    const bool any = !chests.empty() || !unlocks.empty();
    lobbyui::SetActive(chestTransform, any);
    lobbyui::SetActive(chestTextTransform, any);
    // Unlocks and chests share the chest container, so the separate unlock container and its
    // caption stay hidden.
    lobbyui::SetActive(unlockTransform, false);
    lobbyui::SetActive(unlockTextTransform, false);
    if (!chestTransform) return;
    for (const AwardInfo& award : unlocks) {
        bool weather = award.awardType == AwardType::UnlockWeather;
        engine::GameObject* slot = Make(weather ? weatherrUnlockObj : cardUnlockObj, *chestTransform);
        // Asking for the base type serves both templates, and the virtual Init runs the slot's own
        // version. The row's rank comes before the player's; both are ints, so swapping them would
        // still compile.
        if (UnlockSlot* view = slot ? slot->GetComponent<UnlockSlot>() : nullptr) view->Init(rank, cur, award);
    }
    for (const AwardInfo& award : chests) {
        engine::GameObject* slot = Make(awardObj, *chestTransform);
        if (AwardChestSlot* view = slot ? slot->GetComponent<AwardChestSlot>() : nullptr) view->Init(rank, cur, award);
    }
}

// Only the addresses of the slot templates are stored here. Make looks them up at each redraw, so
// they have to be available by then.
void BuildScrollAwardSlotView(engine::GameObject& root) {
    auto& row = root.AddComponent<ScrollAwardSlotView>();
    row.weatherrUnlockObj = UnlockSlot::kWeatherTemplate;
    row.cardUnlockObj = UnlockSlot::kCardTemplate;
    row.awardObj = UnlockSlot::kChestTemplate;

    // The panel is 40 shorter than the row and stands 20 above its foot, which leaves 20 free at
    // both ends.
    engine::GameObject& main =
        ui::Box(root, "Main", {0.5f, 0}, {0, 20}, {1030, ScrollAward::kRowHeight - 40}, {0.5f, 0});
    ui::Panel(main, "", ui::theme::kSection);
    row.main = &main.transform();

    // The track runs through every row; this rank's stretch starts at its foot.
    engine::GameObject& track = engine::GameObject::CreateUI("Bar", &root.transform());
    auto& trackRect = *track.rectTransform();
    // Anchored to the row's foot and top with no extra height, the track is exactly as tall as the
    // row, so the stretches of neighbouring rows can join. The horizontal anchors coincide, which
    // makes 24 its width.
    trackRect.anchorMin = {0.5f, 0};
    trackRect.anchorMax = {0.5f, 1};
    trackRect.sizeDelta = {24, 0};
    trackRect.anchoredPosition = {kTrackX, 0};
    ui::Panel(track, "", kTrack);
    engine::GameObject& fill = engine::GameObject::CreateUI("Fill", &track.transform());
    auto& fillRect = ui::Stretch(fill);
    // With both vertical anchors at the foot, the fill starts without height; the bar component
    // below is given this rectangle.
    fillRect.anchorMax = {1, 0};
    ui::Panel(fill, "", kTrackFill);
    auto& bar = track.AddComponent<TopDownSlicedBar>();
    bar.rectBar = &fillRect;
    row.bar = &bar;
    // Where the track begins, under the first rank.
    engine::GameObject& start = ui::Box(root, "NullBar", {0.5f, 0}, {kTrackX, 0}, {60, 60}, {0.5f, 0.5f});
    ui::Panel(start, "ui_disc", kTrack);
    row.nullBar = &start.transform();

    row.rankImage = &ui::Icon(ui::Box(root, "Rank", {0.5f, 0}, {kTrackX + 130, 110}, {160, 160}, {0.5f, 0.5f}), "Icon",
                              "ui_placeholder", {0, 0}, {160, 160});
    engine::GameObject& name = ui::Box(root, "RankName", {0.5f, 0}, {30, 150}, {360, 70}, {0.5f, 0.5f});
    row.rankText =
        &ui::Label(name, "Text", "", ui::theme::kFontHeading, engine::TextAnchor::MiddleLeft, ui::theme::kPageAccent);
    engine::GameObject& threshold = ui::Box(root, "Threshold", {0.5f, 0}, {30, 80}, {360, 60}, {0.5f, 0.5f});
    ui::Icon(threshold, "Trophy", "icon_trophy", {-150, 0}, {54, 54});
    engine::GameObject& number = ui::Box(threshold, "Number", {40, 0}, {280, 60});
    row.numText =
        &ui::Label(number, "Text", "", ui::theme::kFontEntry, engine::TextAnchor::MiddleLeft, ui::theme::kPageText);

    // The player's count on the left of the track where the fill ends, on the player's rank only.
    engine::GameObject& bubble = ui::Box(root, "Bubble", {0.5f, 0}, {kTrackX - 78, 0}, {124, 60}, {0.5f, 0.5f});
    // The bubble's right edge lies at -380 - 78 + 62 = -396 and the track's left edge at -380 - 12
    // = -392, a gap of 4. RefreshView sets the height.
    ui::Panel(bubble, "", kBubble);
    engine::GameObject& count = ui::Box(bubble, "Count", {0, 0}, {116, 56});
    row.currentTrophyText =
        &ui::Label(count, "Text", "", ui::theme::kFontLabel, engine::TextAnchor::MiddleCenter, ui::theme::kTextBright);
    // Best fit shrinks a long count to stay inside the bubble, down to the minimum size given
    // here.
    row.currentTrophyText->SetResizeTextForBestFit(true);
    row.currentTrophyText->SetResizeTextMinSize(ui::theme::kFontMicro - 4);
    row.currentTrophyText->SetResizeTextMaxSize(ui::theme::kFontLabel);
    row.bubble = &bubble.transform();

    // The rank's awards to the right, under their caption.
    engine::GameObject& caption = ui::Box(root, "ChestText", {0.5f, 0}, {260, 575}, {540, 56}, {0.5f, 0.5f});
    ui::LocalizedLabel(caption, "Text", AwardTexts::REWARDS, ui::theme::kFontDetail, engine::TextAnchor::MiddleCenter,
                       ui::theme::kPageTextDim);
    row.chestTextTransform = &caption.transform();
    engine::GameObject& slots = ui::Box(root, "ChestTransform", {0.5f, 0}, {260, 360}, {540, 340}, {0.5f, 0.5f});
    // Sizes are controlled but not expanded, so the slots keep their preferred width and stand
    // together in the middle. Two slots of 240, the width awardslot::BuildSlot asks for, take 240
    // + 24 + 240 = 504 of the 540.
    auto& slotRow = slots.AddComponent<engine::HorizontalLayoutGroup>();
    slotRow.SetSpacing(24);
    slotRow.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    slotRow.SetChildForceExpandWidth(false);
    slotRow.SetChildForceExpandHeight(false);
    slotRow.SetChildControlWidth(true);
    slotRow.SetChildControlHeight(true);
    row.chestTransform = &slots.transform();
    engine::GameObject& unlocks = ui::Box(root, "UnlockTransform", {0.5f, 0}, {260, 360}, {540, 340}, {0.5f, 0.5f});
    unlocks.SetActive(false);
    row.unlockTransform = &unlocks.transform();
    engine::GameObject& unlockCaption = ui::Box(root, "UnlockText", {0.5f, 0}, {260, 575}, {540, 56}, {0.5f, 0.5f});
    unlockCaption.SetActive(false);
    row.unlockTextTransform = &unlockCaption.transform();
}
