// The battle sandbox: a strip over the running battle with three lists (a card of the card table, one of the
// player's selected units, an AI difficulty) and three actions: put the chosen card into the hand, empty the
// hand, leave the room. It refills its lists each time a normal run has loaded in debug mode; its list
// handlers are added once, when it is created, so however many battles load each change runs one handler.
//   sandbox.OnCard();       // the chosen card for the chosen unit joins the hand, with one re-roll
//   sandbox.HideUI();       // off screen (y = -300) until ShowUI puts it back where it was
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/dropdown.h"

class BattleUIArgs;

class SandBoxUI : public engine::Component {
public:
    enum class List { Card, Unit, Difficulty };
    /// Log prefixes of the card and unit lists' changes.
    static constexpr const char* kCardLog = "sandbox card: ";
    static constexpr const char* kUnitLog = "sandbox unit: ";
    static constexpr float kHiddenY = -300;

    engine::Ref<engine::Dropdown> dropdown1;  // cards
    engine::Ref<engine::Dropdown> dropdown2;  // selected units
    engine::Ref<engine::Dropdown> dropdown3;  // AI difficulty
    /// Everything shown over a running battle (the strip and its hide button); inactive elsewhere.
    engine::Ref<engine::GameObject> objContent;
    /// The part that ShowUI and HideUI move.
    engine::Ref<engine::GameObject> objPanel;
    engine::Vec3 originalPosition{};
    bool isShow = true;

    /// Fills the three lists, in the order card, unit, difficulty.
    void Init();
    /// Adds the chosen card for the chosen unit to the hand (one re-roll) and redraws the hand; does nothing
    /// while either list is empty or no battle exists.
    void OnCard();
    /// Empties the battle's hand and redraws it.
    void Close();
    /// The battle leaves the room, as after a door choice.
    void OnNextRound();
    void ShowUI();
    void HideUI();
    /// Selects the next (+1) or previous (-1) option of a list, wrapping; a list of one option stays silent,
    /// an empty one ignores it.
    void StepList(List list, int delta);
    engine::Dropdown* Of(List list) const;
    /// The selected option's text, empty for an empty list.
    static std::string Selected(const engine::Dropdown* list);
    /// A battle is loaded and not over (its keys and the strip act only then).
    static bool BattleRunning();

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnBattleLoaded(BattleUIArgs* args);
    void InitializeDropdown1();
    void InitializeDropdown2();
    void InitializeDropdown3();
    void OnDropdown1(int index);
    void OnDropdown2(int index);
    void OnDropdown3(int index);
    bool handlersAdded_ = false;
};

/// Builds the sandbox strip under `root` and returns its component.
SandBoxUI& BuildSandBoxUI(engine::GameObject& root);
