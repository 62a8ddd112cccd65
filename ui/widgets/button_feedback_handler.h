// Press feedback of a button: it shrinks a little while pressed (on unscaled time, so it works while the
// game is paused), plays a haptic when pressed and a sound when released.
//   button.gameObject().AddComponent<ButtonFeedbackHandler>().SfxType = UISfxType::Open;
// The sound and the tutorial's tip come from services above the UI shell, which install them at start-up:
//   ButtonFeedbackHandler::SetSfxPlayer([](std::string_view clip) { AudioHelper::PlaySFX(clip); });
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/haptics/vibrations.h"
#include "engine/core/component.h"
#include "engine/ui/event_system.h"

enum class UISfxType { None = 0, Close = 1, Generic = 2, Open = 3 };

enum class HapticType {
    None = 0,
    MediumImpact = 1,
    Vibrate = 2,
    Selection = 3,
    Success = 4,
    Warning = 5,
    Failure = 6,
    LightImpact = 7,
    HeavyImpact = 8
};

class ButtonFeedbackHandler : public engine::Component,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler {
public:
    /// The clips of the three sounds.
    static constexpr const char* kSfxClose = "button_close";
    static constexpr const char* kSfxGeneric = "button";
    static constexpr const char* kSfxOpen = "button_open";
    /// The tip shown when a button pressed during the tutorial is not the one to press.
    static constexpr const char* kTutorialTipKey = "tip/button_tutorial";

    UISfxType SfxType = UISfxType::Generic;
    HapticType hapticType = HapticType::None;
    bool isOnTutorial = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    /// Stores the flag and makes the button non-interactable while it is set.
    void SetOnTutorial(bool isTutorial);

    /// The device haptic a feedback kind plays; nothing for None. Vibrate is the plain vibration.
    static std::optional<HapticTypes> ToHapticTypes(HapticType type);
    /// The clip a sound kind plays; null for None.
    static const char* SfxClipOf(UISfxType type);

    /// What plays a released button's clip (the audio service's, installed at start-up). Without one the
    /// sound is skipped with a warning in the log.
    static void SetSfxPlayer(std::function<void(std::string_view clip)> play);
    /// What shows the tutorial's tip of a button pressed out of turn (the tip service's, installed at
    /// start-up). Without one the tip's text goes to the log as a warning.
    static void SetTipShower(std::function<void(const std::string& text)> show);

protected:
    void OnDisable() override;
    void OnDestroy() override;
};
