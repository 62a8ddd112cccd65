/*
 * Builds the parts the award slots have in common and switches their marks to match the claim
 * state. BuildSlot runs when a template is made and hands the parts back through its reference
 * parameters; ShowState later receives those same parts and asks AwardSystem about the award.
 * Neither keeps any state, so ShowState has to be called again after a claim.
 */
#include "lobby/awards/unlock_slot.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "lobby/awards/award_system.h"
#include "lobby/awards/award_texts.h"
#include "lobby/common/lobby_ui.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

namespace awardslot {

// Rank and index together name the award. For an unclaimed award of rank 3, a player of rank 2
// sees the button and the lock, and a player of rank 3 the button and the red dot. The lock and
// the dot never show together.
void ShowState(const engine::Ref<engine::Transform>& btn, const engine::Ref<engine::Transform>& tick,
               const engine::Ref<engine::Transform>& lockIcon, const engine::Ref<engine::Transform>& red, int rank,
               int currentRank, int index) {
    const bool claimed = AwardSystem::IsClaimed(rank, index);
    lobbyui::SetActive(btn, !claimed);
    lobbyui::SetActive(tick, claimed);
    lobbyui::SetActive(lockIcon, !claimed && currentRank < rank);
    lobbyui::SetActive(red, !claimed && currentRank >= rank);
}

void BuildSlot(engine::GameObject& root, std::function<void()> onClaim, engine::Ref<engine::Transform>& main,
               engine::Ref<engine::Transform>& btn, engine::Ref<engine::Transform>& tick,
               engine::Ref<engine::Transform>& lockIcon, engine::Ref<engine::Transform>& red, engine::Image*& icon,
               engine::Text*& nameText) {
    auto& element = root.AddComponent<engine::LayoutElement>();
    // The row's layout group controls the size of its children, so the slot states the size it
    // wants here.
    element.SetPreferredWidth(240);
    element.SetPreferredHeight(330);
    ui::Panel(root, "", ui::theme::kSlot);
    main = &root.transform();
    icon = &ui::Icon(root, "Icon", "ui_placeholder", {0, 60}, {150, 150});
    engine::GameObject& name = ui::Box(root, "Name", {0, -40}, {226, 50});
    nameText =
        &ui::Label(name, "Text", "", ui::theme::kFontFootnote, engine::TextAnchor::MiddleCenter, ui::theme::kPageText);
    nameText->SetResizeTextForBestFit(true);
    nameText->SetResizeTextMinSize(ui::theme::kFontMicro - 4);
    nameText->SetResizeTextMaxSize(ui::theme::kFontFootnote);

    engine::GameObject& claim = ui::Box(root, "BtnClaim", {0.5f, 0}, {0, 50}, {210, 76}, {0.5f, 0.5f});
    ui::Panel(claim, "", ui::theme::kButtonPrimary, /*raycastTarget=*/true);
    // The button keeps the callback for as long as it exists, so the callback must test that its
    // target is still alive, as the one from AddSlot does.
    ui::MakeButton(claim).onClick.AddListener(std::move(onClaim));
    claim.AddComponent<ButtonFeedbackHandler>().hapticType = HapticType::Success;
    ui::LocalizedLabel(claim, "Text", AwardTexts::CLAIM, ui::theme::kFontDetail, engine::TextAnchor::MiddleCenter,
                       ui::theme::kTextBright);
    btn = &claim.transform();

    // Takes the same place as the claim button, which works because ShowState shows just one of
    // the two.
    engine::GameObject& done = ui::Box(root, "Tick", {0.5f, 0}, {0, 50}, {220, 76}, {0.5f, 0.5f});
    ui::Icon(done, "Icon", "icon_tick", {-60, 0}, {56, 56}).SetColor(ui::theme::kPositive);
    engine::GameObject& doneLabel = ui::Box(done, "Label", {40, 0}, {150, 70});
    ui::LocalizedLabel(doneLabel, "Text", AwardTexts::CLAIMED, ui::theme::kFontFootnote, engine::TextAnchor::MiddleLeft,
                       ui::theme::kPositive);
    tick = &done.transform();

    // Same place and size as the icon, and added after it, so the shade and the lock are drawn
    // over it.
    engine::GameObject& lock = ui::Box(root, "Lock", {0, 60}, {150, 150});
    ui::Panel(lock, "ui_disc", ui::theme::Alpha(ui::theme::kShade, 140));
    ui::Icon(lock, "Icon", "icon_lock", {0, 0}, {80, 80});
    lockIcon = &lock.transform();

    // The centre lies 14 inside the top right corner and the dot is 40 wide, so it stands out 20 -
    // 14 = 6 past both edges.
    engine::GameObject& dot = ui::Box(root, "Red", {1, 1}, {-14, -14}, {40, 40}, {0.5f, 0.5f});
    ui::Panel(dot, "ui_disc", ui::theme::kBadge);
    red = &dot.transform();
}

}  // namespace awardslot
