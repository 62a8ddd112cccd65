// A text of the battle screen kept in step with a value of the battle state: the run's coins, or the time
// left to choose cards (with its fill bar, full at 30 s). The battle screen registers its texts when it is
// made and unregisters them when it goes; a text also unregisters itself when it is destroyed, and doing
// it twice is harmless.
//   auto& coins = text.gameObject().AddComponent<UITextHandier>();
//   coins.text = &text;  coins.textType = UITextType::Battle_Coin;
//   coins.OnRegisterEvent();                   // shows the coins now and on every change
#pragma once

#include "core/data/enum_info.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}
class SlicedBar;

#define UI_TEXT_TYPE_VALUES(X) X(Battle_Coin, 0) X(Battle_Gem, 1) X(Battle_Time, 2)
GAME_ENUM(UITextType, UI_TEXT_TYPE_VALUES)

class UITextHandier : public engine::Component {
public:
    /// The selection time that fills the bar.
    static constexpr float kFullTime = 30;

    UITextHandier() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Text> text;
    UITextType textType = UITextType::Battle_Coin;
    /// The selection time's fill bar; may be absent.
    engine::Ref<SlicedBar> bar;

    /// Shows the current value and follows its changes (nothing for Battle_Gem).
    void OnRegisterEvent();
    /// Stops following; nothing when not registered.
    void OnUnRegisterEvent();
    void UpdateText(int value);
    bool registered() const { return subscription_ >= 0; }

protected:
    void OnDestroy() override { OnUnRegisterEvent(); }

private:
    void SetBarFromSelectTime();
    int subscription_ = -1;
    UITextType subscribedType_ = UITextType::Battle_Coin;
};
