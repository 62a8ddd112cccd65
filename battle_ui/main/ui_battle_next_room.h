// The door choice: one button over each door the battle offers for the next room, each with an arrow that
// bobs under it, and the player's pick handed to the battle.
//   nextRoom.Init();   // a battle's data is ready: both buttons hidden
//   nextRoom.Show();   // the door choice: 300 ms later the buttons fade in over their doors (0.5 s), taking
//                      // taps once faded in
//   nextRoom.Hide();   // the choice is over: buttons and arrows hidden, the arrows' animations stopped
// A button sits at the screen point of its door (the first door of the map of the offered type) and stays
// there while the camera settles on the room (the camera is still easing when the buttons come). A tap on
// a button, or on its arrow, picks that door; taps outside the battle's door choice are ignored, so a door
// picked already cannot be changed while the party walks out.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/task/task.h"

namespace engine {
class GameObject;
}

class UIBattleNextRoom : public engine::Component {
public:
    static constexpr int kShowDelayMs = 300;
    static constexpr float kFadeSeconds = 0.5f;
    /// The arrow's start and turning local y, the scale it pulses to, seconds one way.
    static constexpr float kArrowStartY = -330, kArrowEndY = -230, kArrowScaleX = 1.1f, kArrowScaleY = 0.9f,
                           kArrowSeconds = 0.8f;

    engine::Ref<engine::GameObject> btn1, btn2;
    engine::Ref<engine::GameObject> arrow1, arrow2;

    UIBattleNextRoom() = default;

    void Init();
    /// Brings the buttons of the offered doors in (in the background).
    void Show();
    void Hide();
    /// The buttons' taps: the battle takes the first or the second offered door.
    void OnBtn1();
    void OnBtn2();

protected:
    void LateUpdate() override;

private:
    engine::Task<> ShowRoutine();
    void Present(engine::GameObject* button, engine::GameObject* arrow);
    void PlaceOverDoors();
    bool placed_ = false;  // the buttons follow their doors
};

/// The layer of the two door buttons (placed at screen points) with their arrows.
void BuildUIBattleNextRoom(engine::GameObject& root);
