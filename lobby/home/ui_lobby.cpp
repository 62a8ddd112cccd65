/*
 * Draws the lobby page and passes its taps on to the systems behind it. BuildUILobby creates the
 * objects and stores references to them in UILobby; from then on the refresh event is what changes
 * the page, with OnRefresh spreading its payload over the big card button, the level title and one
 * of two level views. Those views share one class: the plain one lists the enemies, the other adds
 * the unit that the level unlocks. The tap handlers change no widgets themselves; they call a
 * system, and a changed page comes back through the event.
 */
#include "lobby/home/ui_lobby.h"

#include <fmt/format.h>

#include <algorithm>

#include "competition/leaderboard/leaderboard_system.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "engine/core/log.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/awards/award_system.h"
#include "lobby/cards/card_system.h"
#include "lobby/common/lobby_texts.h"
#include "lobby/common/lobby_ui.h"
#include "lobby/grid/ui_lobby_grid.h"
#include "lobby/home/lobby_system.h"
#include "meta/tips/tip_manager.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

namespace {
// The big card's button: ready to open, or still collecting wins.
constexpr engine::Color kBigCardReady = engine::Color::FromBytes(214, 150, 52);
constexpr engine::Color kBigCardWaiting = engine::Color::FromBytes(84, 88, 110);
}  // namespace

// ---------------------------------------------------------------- level and progress

void UILobbyLevel::Init(const LevelData* levelData) {
    // Without a level the title keeps its wording and shows "-" in place of the number. The
    // translated format may ask for one argument only, or fmt throws.
    if (!textTitle) return;
    std::string format = Localization::Get(LobbyTexts::LEVEL);
    textTitle->SetText(levelData ? fmt::format(fmt::runtime(format), levelData->levelID)
                                 : fmt::format(fmt::runtime(format), "-"));
}

// Serves both views. The plain view has no unlock slot and is called with isUnlock false, so only
// its enemy row is filled.
void UILobbyProgress::Init(const LevelData& levelData, bool isUnlock, const std::string& unlockUnit) {
    if (isUnlock && unlock) {
        if (engine::Transform* icon = unlock->Find(kIconChild))
            ui::AssignIcon(unlockUnit, icon->gameObject().GetComponent<engine::Image>());
        if (unlockName) {
            // A unit that the table does not know is shown under its raw name rather than as an
            // empty label.
            auto row = GameData::AllUnit().find(unlockUnit);
            unlockName->SetText(row != GameData::AllUnit().end() && row->second ? row->second->unitDisplayName
                                                                                : unlockUnit);
        }
    }
    if (!enemyListTrans) return;
    // Limited by both sides: five enemies in a row of three slots show the first three, and two
    // enemies leave the third slot unused.
    const int count = std::min(enemyListTrans->childCount(), static_cast<int>(levelData.unitNames.size()));
    for (int i = 0; i < enemyListTrans->childCount(); ++i) {
        engine::Transform* slot = enemyListTrans->GetChild(i);
        // A slot past this level's enemies would show another level's enemy: it is hidden.
        bool shown = i < count;
        slot->gameObject().SetActive(shown);
        if (!shown) continue;
        // Centres the visible slots around 0, whatever their number. With a pitch of 190, three
        // stand at -190, 0 and 190, two at -95 and 95, and one at 0. The division is done in
        // float; in whole numbers two slots would land at 0 and 190.
        if (auto* rt = slot->gameObject().rectTransform())
            rt->anchoredPosition = {(static_cast<float>(i) - static_cast<float>(count - 1) / 2) * slotPitch, 0};
        const std::string& name = levelData.unitNames[static_cast<size_t>(i)];
        if (engine::Transform* icon = slot->Find(kIconChild))
            ui::AssignIcon(name, icon->gameObject().GetComponent<engine::Image>());
        // The text sits in a child of the name box, so it is searched for below the box and not on
        // it.
        if (engine::Transform* label = slot->Find(kNameChild))
            if (auto* text = label->gameObject().GetComponentInChildren<engine::Text>(true)) {
                auto row = GameData::AllUnit().find(name);
                text->SetText(row != GameData::AllUnit().end() && row->second ? row->second->unitDisplayName : name);
            }
    }
}

// ---------------------------------------------------------------- floating decorations

void UILobbyFly::Awake() {
    // Remembers where each child rests. Both methods below work from these positions; a child
    // added later has no entry and is left alone by them.
    for (engine::Transform* child : transform().children()) originalPositions[child] = child->localPosition();
}

void UILobbyFly::ResetAndStartAnimation() {
    for (engine::Transform* child : transform().children()) {
        auto it = originalPositions.find(child);
        if (it == originalPositions.end()) continue;
        // Starts from the rest position and not from wherever the child is now, so repeated starts
        // do not make it drift upwards. The target is absolute: a child resting at y 0 with a
        // distance of 12 swings between 0 and 12.
        child->SetLocalPosition(it->second);
        // The loop never ends by itself (-1), so the handle is kept for StopAllAnimations, which
        // is what stops it.
        activeTweens.push_back(engine::Tween::LocalMoveY(*child, it->second.y + floatDistance, floatDuration)
                                   .SetEase(engine::Ease::InOutSine)
                                   .SetLoops(-1, engine::LoopType::Yoyo)
                                   .SetTarget(child));
    }
}

void UILobbyFly::StopAllAnimations() {
    // The tweens are ended before the children are put back; a tween still running would move them
    // away again.
    for (const engine::Tween& tween : activeTweens) tween.Kill(false);
    activeTweens.clear();
    for (engine::Transform* child : transform().children()) {
        auto it = originalPositions.find(child);
        if (it != originalPositions.end()) child->SetLocalPosition(it->second);
    }
}

// ---------------------------------------------------------------- the page

void UILobby::Awake() {
    // Paired with the StopListening in OnDestroy, which names the same event, object and method.
    // The event manager must not be left calling a destroyed page.
    EventManager::StartListening<LobbyRefreshArgs>(LobbyEvents::EVENT_LOBBY_REFRESH_UI, this, &UILobby::OnRefresh);
}

void UILobby::OnDestroy() {
    EventManager::StopListening<LobbyRefreshArgs>(LobbyEvents::EVENT_LOBBY_REFRESH_UI, this, &UILobby::OnRefresh);
}

void UILobby::OnRefresh(LobbyRefreshArgs* args) {
    if (!args) return;
    // Kept for the tip in OnOpenBigCard, which is shown on a tap, when no payload is at hand.
    bigCardCount = args->count;
    // Arguments in order: the wins so far, then the wins needed. The count is capped, so 7 wins
    // read as 5 of 5. The tip in OnOpenBigCard passes them the other way round, so the two
    // translated texts are not interchangeable.
    if (textBigCardProgress)
        textBigCardProgress->SetText(fmt::format(fmt::runtime(Localization::Get(LobbyTexts::BIG_CARD_PROGRESS)),
                                                 std::min(args->count, LobbySystem::kBigCardWins),
                                                 LobbySystem::kBigCardWins));
    // Uses the same limit as LobbySystem::IsBigCardReady, so the colour agrees with what a tap
    // does as long as the page was refreshed after the last change of the count.
    if (imgBigCard) imgBigCard->SetColor(args->count >= LobbySystem::kBigCardWins ? kBigCardReady : kBigCardWaiting);
    // Runs before the test for a missing level, so that the title changes to "-" in that case too.
    if (uILobbyLevel) uILobbyLevel->Init(args->levelData.get());
    if (!args->levelData) {
        // No level for the player's number (an edited save): nothing to show and Play does not start.
        lobbyui::SetActive(progressCode, false);
        lobbyui::SetActive(progressUnlockCode, false);
        return;
    }
    // Passed to IsUnlockUnit to receive the unit's name; it is used only when the call returns
    // true. Without a CardSystem the level counts as unlocking nothing.
    std::string unlockUnit;
    CardSystem* cards = CardSystem::Instance();
    bool unlocks = cards && cards->IsUnlockUnit(args->levelData->levelID, unlockUnit);
    if (unlocks) {
        // Each branch sets both views, because the previous refresh may have shown the other one;
        // exactly one of them is to be visible while there is a level.
        lobbyui::SetActive(progressUnlockCode, true);
        lobbyui::SetActive(progressCode, false);
        if (progressUnlockCode) progressUnlockCode->Init(*args->levelData, true, unlockUnit);
    } else {
        lobbyui::SetActive(progressCode, true);
        lobbyui::SetActive(progressUnlockCode, false);
        if (progressCode) progressCode->Init(*args->levelData, false, "");
    }
}

void UILobby::OnPlay() {
    if (LobbySystem* lobby = LobbySystem::Instance())
        lobby->OnPlay();
    else
        engine::Log::Warning("LobbySystem does not exist; Play does nothing");
}

void UILobby::OnOpenLeaderboard() {
    if (LeaderboardSystem* board = LeaderboardSystem::Instance())
        board->Open();
    else
        engine::Log::Warning("LeaderboardSystem does not exist; the ranking button does nothing");
}

void UILobby::OnOpenBigCard() {
    // The big card is the reward of kBigCardWins counted wins: before that a tap only says how far it is.
    if (!LobbySystem::IsBigCardReady()) {
        // The wins needed come first, then the wins so far: with 3 wins the text receives 5 and 3.
        // The test above reads the save, while the 3 is the count from the last refresh.
        TipManager::Show(fmt::format(fmt::runtime(Localization::Get(LobbyTexts::TIP_BIG_CARD_LOCKED)),
                                     LobbySystem::kBigCardWins, std::min(bigCardCount, LobbySystem::kBigCardWins)));
        return;
    }
    if (LobbySystem* lobby = LobbySystem::Instance()) lobby->OnOpenBigCard();
}

void UILobby::OnOpenAward() {
    if (AwardSystem* awards = AwardSystem::Instance())
        awards->Open();
    else
        engine::Log::Warning("AwardSystem does not exist; the award button does nothing");
}

// ---------------------------------------------------------------- template

namespace {

using engine::Color;
constexpr Color kNewUnitPanel = Color::FromBytes(84, 70, 36);

/// A row of `count` enemy slots (an image and a name each) centred in `parent`.
engine::Transform& EnemySlots(engine::GameObject& parent, engine::Vec2 pos, float slotSize, float spacing) {
    // Three slots with two gaps between them: size 150 and spacing 40 make a row 530 wide, with
    // slots at -190, 0 and 190. UILobbyProgress::Init moves the shown ones again using slotPitch,
    // which therefore has to equal slotSize + spacing.
    engine::GameObject& list = ui::Box(parent, "Enemies", pos, {3 * slotSize + 2 * spacing, slotSize + 40});
    for (int i = 0; i < 3; ++i) {
        float x = (static_cast<float>(i) - 1) * (slotSize + spacing);
        engine::GameObject& slot = ui::Box(list, "Enemy" + std::to_string(i), {x, 0}, {slotSize, slotSize + 40});
        engine::GameObject& frame = ui::Box(slot, "Frame", {0, 20}, {slotSize, slotSize});
        ui::Panel(frame, "", ui::theme::kSlot);
        // Made under the names kIconChild and kNameChild, by which UILobbyProgress::Init finds
        // them. Under other names the slot would stay at its placeholder without an error, since a
        // child that is not found is skipped.
        ui::Icon(slot, UILobbyProgress::kIconChild, "ui_placeholder", {0, 20}, {slotSize - 16, slotSize - 16});
        engine::GameObject& name =
            ui::Box(slot, UILobbyProgress::kNameChild, {0, -slotSize / 2}, {slotSize + spacing, 40});
        engine::Text& label =
            ui::Label(name, "Text", "", ui::theme::kFontCaption, engine::TextAnchor::MiddleCenter, ui::theme::kPageTextDim);
        // Two-word names ("Skeleton Archer") shrink to fit their slot rather than lose their second word.
        label.SetResizeTextForBestFit(true);
        label.SetResizeTextMinSize(16);
        label.SetResizeTextMaxSize(ui::theme::kFontCaption);
    }
    return list.transform();
}

// Places the button relative to the middle of the parent's lower edge, so y counts upwards from
// the bottom of the page. The caller adds the click handler to the button returned.
engine::Button& PageButton(engine::GameObject& parent, const char* name, const char* key, engine::Vec2 pos,
                           engine::Vec2 size, Color color, int fontSize) {
    engine::GameObject& go = ui::Box(parent, name, {0.5f, 0}, pos, size, {0.5f, 0.5f});
    ui::Panel(go, "", color, /*raycastTarget=*/true);
    ui::LocalizedLabel(go, "Text", key, fontSize, engine::TextAnchor::MiddleCenter, ui::theme::kPageText);
    go.AddComponent<ButtonFeedbackHandler>();
    return ui::MakeButton(go);
}

}  // namespace

void BuildUILobby(engine::GameObject& root) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::kPage);
    auto& page = root.AddComponent<UILobby>();
    // Captured by all the click handlers below; each one tests it before calling the page.
    engine::Ref<UILobby> ref = &page;
    root.AddComponent<LobbyGroupLeft>();
    root.AddComponent<LobbyGroupRight>();

    // The level Play starts, below the header bar.
    engine::GameObject& level = ui::Box(root, "Level", {0.5f, 1}, {0, -378}, {1020, 300}, {0.5f, 0.5f});
    ui::Panel(level, "", ui::theme::kSection);
    engine::GameObject& title = ui::Box(level, "Title", {0.5f, 1}, {0, -50}, {960, 90}, {0.5f, 0.5f});
    auto& levelView = title.AddComponent<UILobbyLevel>();
    levelView.textTitle = &ui::Label(title, "Text", "", ui::theme::kFontSubtitle, engine::TextAnchor::MiddleCenter,
                                     ui::theme::kPageAccent);
    page.uILobbyLevel = &levelView;

    engine::GameObject& enemyView = ui::Box(level, "EnemyView", {0, -38}, {1020, 220});
    auto& enemies = enemyView.AddComponent<UILobbyProgress>();
    engine::GameObject& enemiesLabel = ui::Box(enemyView, "Label", {0, 0.5f}, {110, 0}, {200, 60}, {0.5f, 0.5f});
    ui::LocalizedLabel(enemiesLabel, "Text", LobbyTexts::ENEMIES, ui::theme::kFontDetail,
                       engine::TextAnchor::MiddleCenter, ui::theme::kPageTextDim);
    enemies.enemyListTrans = &EnemySlots(enemyView, {90, 0}, 150, 40);
    // 150 + 40, the slot size and spacing passed just above.
    enemies.slotPitch = 190;
    page.progressCode = &enemies;

    engine::GameObject& unlockView = ui::Box(level, "UnlockView", {0, -38}, {1020, 220});
    auto& unlocks = unlockView.AddComponent<UILobbyProgress>();
    // Smaller slots make room for the unlocked unit: 3 * 120 + 2 * 24 = 408 centred at -220 ends
    // at -16, and the new unit's box begins at 300 - 190 = 110.
    unlocks.enemyListTrans = &EnemySlots(unlockView, {-220, 0}, 120, 24);
    unlocks.slotPitch = 144;
    engine::GameObject& newUnit = ui::Box(unlockView, "NewUnit", {300, 0}, {380, 220});
    ui::Panel(newUnit, "", kNewUnitPanel);
    engine::GameObject& newLabel = ui::Box(newUnit, "Label", {0.5f, 1}, {0, -24}, {360, 44}, {0.5f, 0.5f});
    ui::LocalizedLabel(newLabel, "Text", LobbyTexts::NEW_UNIT, ui::theme::kFontNote, engine::TextAnchor::MiddleCenter,
                       ui::theme::kPageAccent);
    engine::GameObject& floating = ui::Box(newUnit, "Float", {-80, -14}, {150, 150});
    // UILobbyFly moves the children of its object, not the object itself, so the icon's slot is a
    // child of Float. It is made before the component is added, so that Awake has it to record.
    engine::GameObject& unlockSlot = ui::Box(floating, "Unlock", {0, 0}, {150, 150});
    ui::Icon(unlockSlot, UILobbyProgress::kIconChild, "ui_placeholder", {0, 0}, {140, 140});
    floating.AddComponent<UILobbyFly>().floatDistance = 12;
    unlocks.unlock = &unlockSlot.transform();
    engine::GameObject& unitName = ui::Box(newUnit, "Name", {96, -14}, {180, 120});
    unlocks.unlockName =
        &ui::Label(unitName, "Text", "", ui::theme::kFontSmall, engine::TextAnchor::MiddleCenter, ui::theme::kPageText);
    unlocks.unlockName->SetResizeTextForBestFit(true);
    unlocks.unlockName->SetResizeTextMinSize(18);
    unlocks.unlockName->SetResizeTextMaxSize(ui::theme::kFontSmall);
    page.progressUnlockCode = &unlocks;
    // The plain view is the one visible at the start; the first refresh chooses between them.
    unlockView.SetActive(false);

    // Leaderboard, big card and awards.
    PageButton(root, "BtnLeaderboard", LobbyTexts::LEADERBOARD, {-350, 1320}, {320, 110}, ui::theme::kButtonPage,
               ui::theme::kFontBody)
        .onClick.AddListener([ref] {
            if (ref) ref->OnOpenLeaderboard();
        });
    // Built in the waiting colour; OnRefresh recolours it through imgBigCard once the win count is
    // known.
    engine::Button& bigCard = PageButton(root, "BtnBigCard", LobbyTexts::BIG_CARD, {0, 1320}, {320, 110},
                                         kBigCardWaiting, ui::theme::kFontLabel);
    bigCard.onClick.AddListener([ref] {
        if (ref) ref->OnOpenBigCard();
    });
    page.imgBigCard = bigCard.gameObject().GetComponent<engine::Image>();
    // Moves the caption up by 18 to make room for the progress line at -28 inside the button's
    // height of 110.
    if (engine::Transform* label = bigCard.transform().Find("Text"))
        ui::Place(label->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 18}, {300, 56});
    engine::GameObject& progress = ui::Box(bigCard.gameObject(), "Progress", {0, -28}, {300, 44});
    page.textBigCardProgress = &ui::Label(progress, "Text", "", ui::theme::kFontNote, engine::TextAnchor::MiddleCenter,
                                          ui::theme::kPageAccent);
    PageButton(root, "BtnAward", LobbyTexts::AWARDS, {350, 1320}, {320, 110}, ui::theme::kButtonPage,
               ui::theme::kFontBody)
        .onClick.AddListener([ref] {
            if (ref) ref->OnOpenAward();
        });

    // Play, above the footer.
    engine::Button& play = PageButton(root, "BtnPlay", LobbyTexts::PLAY, {0, 330}, {580, 170},
                                      ui::theme::kButtonPrimary, ui::theme::kFontHero);
    play.onClick.AddListener([ref] {
        if (ref) ref->OnPlay();
    });
    // Replaces the sound type on the feedback handler that PageButton has already added; a second
    // handler is not needed.
    play.gameObject().GetComponent<ButtonFeedbackHandler>()->SfxType = UISfxType::Open;
    page.objBtnPlay = &play.gameObject();

    // The formation grid last: its detail panel and selector cover the whole page.
    engine::GameObject& grid = engine::GameObject::CreateUI("Grid", &root.transform());
    BuildUILobbyGrid(grid);
}
