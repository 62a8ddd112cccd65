// The scripted tutorial, placed in the game scene. It never polls: the battle, the results and the unlock page
// raise EVENT_ON_TUT_TRIGGER with a step id, and the tutorial decides whether that step still has to be shown.
// A step that passes its condition sets its flag in the save's tutorial section and writes the save at once,
// so each step is shown once in the player's life, even when the game is closed in the middle of it.
//   TutTriggerArgs args(TutType::Tut2);
//   EventManager::TriggerEvent(TutEvents::EVENT_ON_TUT_TRIGGER, &args);
// What a step shows lives in the tutorial layer of the UI root: a pointing hand (a drag from the hand of
// cards onto the field, or a tap on a control), a dimming mask over everything with the step's control lifted
// above it (it alone takes touches), and a text box. The controls a step points at are found when its delay
// ends; a control that is missing or hidden by then (the player already moved on, a page that is not there)
// ends the step instead of leaving a mask nothing can be tapped through. A step that starts replaces the
// guidance of the one before, with its pending delays.
#pragma once

#include <functional>
#include <string>

#include "core/base/singleton.h"
#include "core/events/tut_events.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/task/task.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class GraphicRaycaster;
class Text;
class Transform;
}  // namespace engine
struct UserTutData;

/// The localization keys of the tutorial's six texts.
struct TutTexts {
    static constexpr const char* TEXT_1 = "tut/text_1";  // the new unit waits on the card tab
    static constexpr const char* TEXT_2 = "tut/text_2";  // upgrade it
    static constexpr const char* TEXT_3 = "tut/text_3";  // open the card pack
    static constexpr const char* TEXT_4 = "tut/text_4";  // the leaderboard tab
    static constexpr const char* TEXT_5 = "tut/text_5";  // climb the leaderboard
    static constexpr const char* TEXT_6 = "tut/text_6";  // the new card
    static constexpr const char* kAll[] = {TEXT_1, TEXT_2, TEXT_3, TEXT_4, TEXT_5, TEXT_6};
};

class TutSystem : public Singleton<TutSystem> {
public:
    // ---- the objects the steps point at (found by name under the UI root when a step needs them) ----
    /// The footer bar and its card and leaderboard tabs.
    static constexpr const char* kFooterName = "UIFooter";
    static constexpr const char* kFooterCardTab = "GroupTab/Tab_Card";
    static constexpr const char* kFooterLeaderboardTab = "GroupTab/Tab_Leaderboard";
    /// The card page, with its list of cards (in the page's order: the three starting units, then the
    /// tutorial's unit), the detail's upgrade button and its row of buttons (the equip button first), and the
    /// scroll list of the cards.
    static constexpr const char* kCardPageName = "UIModeHome_Card";
    static constexpr const char* kCardList = "Scroll/Viewport/Content/ContainerCommon";
    static constexpr const char* kCardUpgrade = "CardViewInfo/ObjUpgrade/BtnUpgrade";
    static constexpr const char* kCardButtons = "CardViewInfo/ObjBtn";
    static constexpr const char* kCardScroll = "Scroll";
    static constexpr const char* kCardClose = "CardViewInfo/BtnClose";
    /// The lobby's big card button and the leaderboard page's tab of the leading players.
    static constexpr const char* kLobbyName = "UIModeHome_Lobby";
    static constexpr const char* kLobbyBigCard = "BtnBigCard";
    static constexpr const char* kLeaderboardName = "UIModeHome_Leaderboard";
    static constexpr const char* kLeaderboardLead = "Tabs/TabLead";

    // ---- the look and the timing ----
    /// Sorting order of the canvas that lifts a step's target above the mask, and of the hand and text above it.
    static constexpr int kBrightOrder = 1000;
    static constexpr int kGuideOrder = 1001;
    /// The battlefield point the drag hand moves to, and how far below its screen point it ends.
    static constexpr engine::Vec3 kDragEndWorld{0, -3.5f, 0};
    static constexpr float kDragEndDrop = 120;
    /// Delays of the steps, seconds of unscaled time.
    static constexpr float kTut2Delay = 0.5f, kCardPlayedDelay = 0.1f, kSelectCardDelay = 1.5f;
    /// Presses of the skip control that end the guidance.
    static constexpr int kSkipPresses = 5;

    TutSystem() = default;

    /// Set once the tutorial service has initialised; cleared by the engine's reset.
    static bool isStart;

    /// The hand (carrying a TutFingerHelper), the full-screen mask, the text box and its text.
    engine::Ref<engine::GameObject> tuthHand;
    engine::Ref<engine::GameObject> mask;
    engine::Ref<engine::GameObject> textObj;
    engine::Ref<engine::Text> text;
    /// Set when the tutorial battle starts; stays set until the application restarts.
    bool isTutBattle = false;
    /// Presses of the skip control so far.
    int maxCount = 0;
    /// The step's click handler attached to `target`'s button, and the control the step points at.
    std::function<void()> tutAction;
    engine::Ref<engine::Transform> target;

    /// Subscribes the trigger, builds the hand, mask and text box in the UI root's tutorial layer (when they
    /// are not wired yet), hides them, clears isTutBattle and sets isStart. Called when first started.
    void Init();
    /// The step dispatcher.
    void OnTutTrigger(TutTriggerArgs* args);

    // ---- building blocks ----
    /// Shows the hand tapping at the target's centre plus `offset`.
    void OnHand(engine::Transform* target, engine::Vec2 offset);
    /// Shows the mask and lifts the target above it (its own canvas over the mask, still taking touches).
    void OnBright(engine::Transform* target);
    /// Hides the mask and takes back what OnBright added to the target, when it still exists.
    void OnBrightEnd(engine::Transform* target);
    /// Shows the text box with `content`, (0, moveY + 400) from the screen's centre.
    void SetText(const std::string& content, float moveY);
    /// Makes `action` the step's click handler and adds it to the click listeners of the target's button (the
    /// button keeps its own listeners, which run first). Nothing without a target.
    void AddTutAction(std::function<void()> action);
    /// Takes the step's click handler off the target's button.
    void RemoveTutAction();
    /// Ends any guidance: time scale 1, hand, mask, lifted target, text and click handler gone, the battle's
    /// time stop cleared.
    void OnTutEnd();
    /// The skip control: the fifth press ends the guidance (OnTutEnd) and starts the count again.
    void OnKasi();
    void OnTut1() {}

    // ---- guided chains that no step starts (they may be bound to controls) ----
    void OnTut5();
    void OnTut5End();
    void OnTut5End2();
    void OnTut6();
    void OnTut6End();
    void OnTut6End2();
    /// Closes the award page, then guides through the card tab, the top card and its detail's close.
    void OnTut8();
    void OnSelectCardEnd();
    void OnSelectLevelEnd();

    /// True while a step waits for its delay before it shows something.
    bool IsGuidePending() const { return pending_ > 0; }
    /// True while the mask is up (a control is lifted and waits for its tap).
    bool IsMaskShown() const;

protected:
    void Start() override;

private:
    /// Builds the hand, the mask and the text box under `layer`.
    void BuildView(engine::Transform& layer);
    /// The save's tutorial section, or null without a save.
    static UserTutData* Flags();
    /// Sets `flag`, writes the save; a new step begins: the guidance before it goes.
    void BeginStep(bool& flag);
    /// Hand and text hidden, target un-lifted, click handler off (what a stage does when it is tapped).
    void CleanUp();
    /// Waits `delay` seconds of unscaled time; false when another step started meanwhile.
    engine::Task<bool> Wait(int step, float delay);
    /// The drag hand from the first card of the hand to the field, after `delay`.
    engine::Task<> DragHand(int step, float delay);
    /// The confirm button of the offered cards, after 1.5 s.
    engine::Task<> SelectCardHighlight(int step);
    /// One stage of a chain: after `delay`, the control `find()` gives is pointed at (hand at `offset`,
    /// lifted when `bright`), with the text `textKey` (none when null) at `moveY`; its tap runs `onClick`.
    /// A control that is missing or hidden ends the chain.
    void Point(float delay, std::function<engine::Transform*()> find, engine::Vec2 offset, const char* textKey,
               float moveY, bool bright, std::function<void()> onClick);
    engine::Task<> PointRoutine(int step, float delay, std::function<engine::Transform*()> find, engine::Vec2 offset,
                                const char* textKey, float moveY, bool bright, std::function<void()> onClick);
    /// Wraps a stage's click handler so that it acts only while its step is the current one.
    std::function<void()> Guarded(std::function<void()> fn);
    /// The four-click chain of the new unit's card.
    void OnTut7();

    /// Counts the steps begun; a delay or a click of an older step finds a newer count and does nothing.
    int step_ = 0;
    int pending_ = 0;
    engine::Ref<engine::Button> actionButton_;
    int actionId_ = 0;
    /// What OnBright added to the lifted target.
    engine::Ref<engine::Canvas> addedCanvas_;
    engine::Ref<engine::GraphicRaycaster> addedRaycaster_;
};

/// Finds the active object `path` below an object named `root` anywhere under the UI root; null when either is
/// missing or hidden.
engine::Transform* FindTutTarget(std::string_view root, std::string_view path);
