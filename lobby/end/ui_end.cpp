/*
 * Fills and animates the end page from the EndArgs that arrive by event, and builds its object
 * tree. BuildUIEnd creates the objects, wires the references RefreshUI uses and attaches animator
 * controllers made in code, one for the content and one for the figures. A refresh stores the
 * result, writes the numbers, stands the figures still and restarts the opening; the win or lose
 * flag is set later, by the action given to UIEndAnimation. A claim goes to EndSystem, and the
 * page closes on the close event.
 */
#include "lobby/end/ui_end.h"

#include <memory>
#include <string>

#include "core/assets/asset_names.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/save/user_save_data.h"
#include "core/save/user_unit_data.h"
#include "engine/core/log.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/common/lobby_ui.h"
#include "lobby/end/end_system.h"
#include "meta/fx/ui_vfx.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

void UIEnd::Awake() {
    EventManager::StartListening<EndArgs>(EndEvents::EVENT_END_REFRESH_UI, this, &UIEnd::RefreshUI);
    EventManager::StartListening<EndArgs>(EndEvents::EVENT_END_CLOSE_UI, this, &UIEnd::OnCloseUI);
}

// Mirrors Awake with the same events, object and methods; a registration left out here would leave
// EventManager with a handler on a destroyed page.
void UIEnd::OnDestroy() {
    EventManager::StopListening<EndArgs>(EndEvents::EVENT_END_REFRESH_UI, this, &UIEnd::RefreshUI);
    EventManager::StopListening<EndArgs>(EndEvents::EVENT_END_CLOSE_UI, this, &UIEnd::OnCloseUI);
}

// Child order is figure order: child 0 shows the first selected unit. A row with too few children
// or a child without an animator gives null, so callers test the result for each figure.
engine::Animator* UIEnd::Figure(int i) const {
    if (!soldiers || i < 0 || i >= soldiers->childCount()) return nullptr;
    return soldiers->GetChild(i)->gameObject().GetComponent<engine::Animator>();
}

void UIEnd::RefreshUI(EndArgs* args) {
    if (!args) return;
    isWin = args->isWin;
    isWin ? OnWin() : OnLose();
    if (textBaseCoin) textBaseCoin->SetText(std::to_string(args->baseCoin));
    if (textCoin) textCoin->SetText(std::to_string(args->unitCoin));
    if (textTrophy) textTrophy->SetText(std::to_string(args->trophy));
    if (textAllCoin) textAllCoin->SetText(std::to_string(args->allCoin));

    const auto& save = GameData::userData;
    // Borrowed from the save, and null when the user data, the unit data or the list is missing;
    // the figures are then still reset but show no icon.
    const std::vector<std::string>* selected =
        save && save->userUnit && save->userUnit->selectList ? save->userUnit->selectList.get() : nullptr;
    for (int i = 0; i < kFigureCount; ++i) {
        engine::Animator* figure = Figure(i);
        if (!figure) continue;
        engine::Transform* iconAt = figure->transform().Find(kFigureIconPath);
        engine::Image* icon = iconAt ? iconAt->gameObject().GetComponent<engine::Image>() : nullptr;
        // With two units selected, figures 0 and 1 get icons and figure 2 has its icon hidden;
        // entries past the third are not shown.
        bool hasUnit = selected && static_cast<size_t>(i) < selected->size();
        if (icon) {
            icon->gameObject().SetActive(hasUnit);
            if (hasUnit) ui::AssignIcon((*selected)[static_cast<size_t>(i)], icon);
        }
        // The flags are cleared along with the jump to the reset state: the win and lose
        // transitions leave from any state, so a flag left true by the previous result would pull
        // the figure out of standing again.
        figure->Play(kFigureResetState, -1, 0);
        figure->SetBool(kFigureWinFlag, false);
        figure->SetBool(kFigureLoseFlag, false);
    }
    // The opening animation plays again for every result; its cue starts the figures.
    if (endAnimation)
        if (auto* opening = endAnimation->gameObject().GetComponent<engine::Animator>())
            opening->Play(kOpenState, -1, 0);
}

void UIEnd::OnWin() {
    lobbyui::SetActive(win, true);
    lobbyui::SetActive(lose, false);
}

void UIEnd::OnLose() {
    lobbyui::SetActive(win, false);
    lobbyui::SetActive(lose, true);
}

// RefreshUI must have run first: it stores isWin, since `args` is not at hand here, and clears
// both flags, so that just one of them is true afterwards.
void UIEnd::OnPlayAnimation() {
    for (int i = 0; i < kFigureCount; ++i)
        if (engine::Animator* figure = Figure(i)) figure->SetBool(isWin ? kFigureWinFlag : kFigureLoseFlag, true);
}

void UIEnd::OnCloseUI(EndArgs*) { CloseUI(); }

// Hands the claim to EndSystem and leaves the page open; closing is done in OnCloseUI.
void UIEnd::OnClaim() {
    if (EndSystem* end = EndSystem::Instance())
        end->OnClaim();
    else
        engine::Log::Warning("EndSystem does not exist; the claim does nothing");
}

// ---------------------------------------------------------------- template

namespace {

using engine::Color;

const Color kBackdrop = Color::FromBytes(10, 14, 30, 240);
const Color kFrame = Color::FromBytes(46, 58, 96);
const Color kText = Color::FromBytes(232, 236, 250);
const Color kDim = Color::FromBytes(160, 170, 196);
const Color kWinBanner = Color::FromBytes(184, 128, 36);
const Color kLoseBanner = Color::FromBytes(84, 90, 112);
const Color kWinTitle = Color::FromBytes(255, 244, 214);
/// The tint a figure slumps to on a defeat.
const Color kSlumpTint{0.55f, 0.55f, 0.6f, 1};
constexpr const char* kTrophySprite = "icon_trophy";

void SetImageColor(engine::GameObject& target, const Color& c) {
    if (auto* image = target.GetComponent<engine::Image>()) image->SetColor(c);
}

/// The figures' states: still, a looping cheer and a slump that stays down.
std::shared_ptr<engine::AnimatorController> FigureController() {
    using engine::Vec3;
    // Clip paths start at the object that holds the animator, so they must match the child names
    // BuildUIEnd gives each figure: Body, and Icon below it.
    const std::string body = "Body";
    const std::string icon = std::string(UIEnd::kFigureIconPath);
    // The rest pose has a key for each property the slump changes, rotation and tint included, so
    // that a figure that slumped last time stands upright and untinted again.
    auto still = std::make_shared<engine::AnimationClip>(UIEnd::kFigureResetState, 0.1f);
    still->AddLocalPosition(body, {{0, Vec3{0, 0, 0}}});
    still->AddLocalRotation(body, {{0, 0.0f}});
    still->AddLocalScale(body, {{0, Vec3{1, 1, 1}}});
    still->AddColor(icon, {{0, Color::white()}}, &SetImageColor);

    auto cheer = std::make_shared<engine::AnimationClip>("win", 0.7f, /*loop=*/true);
    // First and last keys are equal, so the loop joins without a jump: up 46 and 1.08 times the
    // size at 0.3 s, back at rest by 0.7 s.
    cheer->AddLocalPosition(body, {{0, Vec3{0, 0, 0}}, {0.3f, Vec3{0, 46, 0}}, {0.7f, Vec3{0, 0, 0}}});
    cheer->AddLocalScale(body, {{0, Vec3{1, 1, 1}}, {0.3f, Vec3{1.08f, 1.08f, 1}}, {0.7f, Vec3{1, 1, 1}}});
    cheer->AddColor(icon, {{0, Color::white()}}, &SetImageColor);

    auto slump = std::make_shared<engine::AnimationClip>("lose", 0.5f);
    slump->AddLocalPosition(body, {{0, Vec3{0, 0, 0}}, {0.5f, Vec3{0, -36, 0}}});
    slump->AddLocalRotation(body, {{0, 0.0f}, {0.5f, -12.0f}});
    slump->AddLocalScale(body, {{0, Vec3{1, 1, 1}}, {0.5f, Vec3{0.92f, 0.92f, 1}}});
    slump->AddColor(icon, {{0, Color::white()}, {0.5f, kSlumpTint}}, &SetImageColor);

    auto ctrl = std::make_shared<engine::AnimatorController>();
    ctrl->AddParameter(UIEnd::kFigureWinFlag, engine::AnimatorParameterType::Bool);
    ctrl->AddParameter(UIEnd::kFigureLoseFlag, engine::AnimatorParameterType::Bool);
    ctrl->AddState(UIEnd::kFigureResetState, still);
    ctrl->AddState("win", cheer);
    ctrl->AddState("lose", slump);
    // The flag stays true once set, so the any-state condition keeps holding; without
    // CanTransitionToSelf(false) the cheer or slump would start over and over.
    ctrl->AddAnyStateTransition("win").When(UIEnd::kFigureWinFlag, true).CanTransitionToSelf(false);
    ctrl->AddAnyStateTransition("lose").When(UIEnd::kFigureLoseFlag, true).CanTransitionToSelf(false);
    return ctrl;
}

/// The page's opening: the content grows in with a small overshoot; the figures react at the cue.
std::shared_ptr<engine::AnimatorController> OpeningController() {
    using engine::Vec3;
    auto open = std::make_shared<engine::AnimationClip>(UIEnd::kOpenState, 0.6f);
    // The empty path means the animator's own object, here Content. Its scale goes from 0.7 to
    // 1.05 at 0.3 s and settles at 1 by 0.45 s.
    open->AddLocalScale("", {{0, Vec3{0.7f, 0.7f, 1}}, {0.3f, Vec3{1.05f, 1.05f, 1}}, {0.45f, Vec3{1, 1, 1}}});
    open->AddEvent(0.75f, UIEndAnimation::kCueEvent);
    auto ctrl = std::make_shared<engine::AnimatorController>();
    ctrl->AddState(UIEnd::kOpenState, open);
    return ctrl;
}

/// A row of the rewards: a localized caption on the left, an icon and a number on the right.
engine::Text& RewardRow(engine::GameObject& panel, const char* name, const char* captionKey, bool trophy, float y,
                        int size, Color numberColor) {
    // The anchor is the panel's top centre, so a more negative `y` puts the row lower. Rows 110
    // high set 120 apart, as at -40 and -160, leave a gap of 10.
    engine::GameObject& row = ui::Box(panel, name, {0.5f, 1}, {0, y}, {800, 110});
    engine::GameObject& caption = ui::Box(row, "Caption", {0, 0.5f}, {0, 0}, {460, 110});
    ui::LocalizedLabel(caption, "Text", captionKey, size, engine::TextAnchor::MiddleLeft, kDim);
    engine::GameObject& iconAt = ui::Box(row, "Icon", {1, 0.5f}, {0, 0}, {84, 84});
    engine::Image& icon = ui::Panel(iconAt, "", Color::white());
    if (trophy)
        ui::AssignSprite(kTrophySprite, &icon);
    else
        icon.SetSprite(UIVFX::CoinSprite());
    engine::GameObject& number = ui::Box(row, "Number", {1, 0.5f}, {-110, 0}, {300, 110});
    return ui::Label(number, "Text", "0", size, engine::TextAnchor::MiddleRight, numberColor);
}

}  // namespace

void BuildUIEnd(engine::GameObject& root) {
    ui::Stretch(root);
    ui::Panel(root, "", kBackdrop, /*raycastTarget=*/true);
    auto& page = root.AddComponent<UIEnd>();

    // Content, not the root, carries the opening, so the backdrop keeps its size while the rest
    // scales. RefreshUI looks for the Animator on endAnimation's object, so both components must
    // sit here.
    engine::GameObject& content = ui::Child(root, "Content");
    content.AddComponent<engine::Animator>().SetController(OpeningController());
    page.endAnimation = &content.AddComponent<UIEndAnimation>();

    // The result's banner: one panel for a win, one for a defeat.
    engine::GameObject& winPanel = ui::Box(content, "Win", {0.5f, 1}, {0, -230}, {960, 200});
    ui::Panel(winPanel, "", kWinBanner);
    page.textWinTitle =
        ui::LocalizedLabel(winPanel, "Title", EndTexts::VICTORY, 120, engine::TextAnchor::MiddleCenter, kWinTitle)
            .content;
    page.win = &winPanel;
    // Same place and size as the win panel, so just one of the two may be active; this one starts
    // hidden, and each refresh picks again.
    engine::GameObject& losePanel = ui::Box(content, "Lose", {0.5f, 1}, {0, -230}, {960, 200});
    ui::Panel(losePanel, "", kLoseBanner);
    page.textLoseTitle =
        ui::LocalizedLabel(losePanel, "Title", EndTexts::DEFEAT, 120, engine::TextAnchor::MiddleCenter, kText).content;
    page.lose = &losePanel;
    losePanel.SetActive(false);

    // The three selected units.
    engine::GameObject& soldiers = ui::Box(content, "Soldiers", {0, 330}, {960, 300});
    page.soldiers = &soldiers.transform();
    auto figures = FigureController();
    for (int i = 0; i < UIEnd::kFigureCount; ++i) {
        // x is -310, 0 and 310 for i = 0, 1 and 2; at 270 wide, neighbours are 40 apart.
        engine::GameObject& figure =
            ui::Box(soldiers, "Figure" + std::to_string(i), {-310.0f + 310.0f * i, 0}, {270, 300});
        // The clips move Body and not the figure: their position keys start at 0, which on the
        // figure itself would pull all three to the middle of the row.
        engine::GameObject& body = ui::Child(figure, "Body");
        ui::Panel(body, "", kFrame);
        ui::Icon(body, "Icon", SpriteNames::PLACEHOLDER, {0, 0}, {230, 230});
        figure.AddComponent<engine::Animator>().SetController(figures);
    }

    // The rewards.
    engine::GameObject& rewards = ui::Box(content, "Rewards", {0, -160}, {900, 560});
    ui::Panel(rewards, "", ui::theme::kPanel);
    page.textBaseCoin =
        &RewardRow(rewards, "BaseCoin", EndTexts::LEVEL_REWARD, false, -40, ui::theme::kFontLead, kText);
    page.textCoin = &RewardRow(rewards, "Coin", EndTexts::COLLECTED, false, -160, ui::theme::kFontLead, kText);
    engine::GameObject& line = ui::Box(rewards, "Line", {0.5f, 1}, {0, -292}, {800, 4});
    ui::Panel(line, "", kFrame);
    page.textAllCoin =
        &RewardRow(rewards, "AllCoin", EndTexts::TOTAL, false, -320, ui::theme::kFontTitle, ui::theme::kWindowAccent);
    page.textTrophy =
        &RewardRow(rewards, "Trophy", EndTexts::TROPHIES, true, -440, ui::theme::kFontTitle, ui::theme::kWindowAccent);

    // Claim.
    engine::GameObject& claim = ui::Box(content, "BtnClaim", {0.5f, 0}, {0, 290}, {600, 170});
    ui::Panel(claim, "", ui::theme::kButtonPrimary, /*raycastTarget=*/true);
    ui::LocalizedLabel(claim, "Text", EndTexts::CLAIM, ui::theme::kFontHero, engine::TextAnchor::MiddleCenter, kText);
    claim.AddComponent<ButtonFeedbackHandler>();
    // Both callbacks below hold this Ref and test it, so a call that comes after the page is gone
    // does nothing.
    engine::Ref<UIEnd> ref = &page;
    ui::MakeButton(claim).onClick.AddListener([ref] {
        if (ref) ref->OnClaim();
    });

    page.endAnimation->Init([ref] {
        if (ref) ref->OnPlayAnimation();
    });
}
