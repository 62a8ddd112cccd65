/*
 * Answers a button's press with a shrink, a haptic and, during the tutorial, a tip, and its
 * release with a return to full size and a sound. Sound and tip go through two functions shared by
 * all buttons, which other code installs through the static setters. Until they are installed the
 * handlers write a warning instead. Disabling or destroying the button ends its running tweens.
 */
#include "ui/widgets/button_feedback_handler.h"

#include "core/locale/localization.h"
#include "engine/core/log.h"
#include "engine/time/reset_on_engine_reset.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "ui/common/common_utility.h"

namespace {
struct FeedbackServices {
    std::function<void(std::string_view)> playSfx;
    std::function<void(const std::string&)> showTip;
};

// A function-local static is built on first use, so a setter may be called without regard to the
// order in which static objects are initialised. Both functions start empty, hence the checks
// before each call.
FeedbackServices& Services() {
    static engine::ResetOnEngineReset<FeedbackServices> services;
    return *services;
}
}  // namespace

void ButtonFeedbackHandler::SetSfxPlayer(std::function<void(std::string_view clip)> play) {
    Services().playSfx = std::move(play);
}

void ButtonFeedbackHandler::SetTipShower(std::function<void(const std::string& text)> show) {
    Services().showTip = std::move(show);
}

// Vibrate returns an optional that does hold a value, HapticTypes::None, so the press handler
// still calls Haptic for it. HapticType::None returns an empty optional, and the call is skipped.
std::optional<HapticTypes> ButtonFeedbackHandler::ToHapticTypes(HapticType type) {
    switch (type) {
        case HapticType::MediumImpact: return HapticTypes::MediumImpact;
        case HapticType::Vibrate: return HapticTypes::None;
        case HapticType::Selection: return HapticTypes::Selection;
        case HapticType::Success: return HapticTypes::Success;
        case HapticType::Warning: return HapticTypes::Warning;
        case HapticType::Failure: return HapticTypes::Failure;
        case HapticType::LightImpact: return HapticTypes::LightImpact;
        case HapticType::HeavyImpact: return HapticTypes::HeavyImpact;
        case HapticType::None: break;
    }
    // Reached for None and for a number outside the enum; leaving out a default case lets the
    // compiler warn about a kind that was added but not handled.
    return std::nullopt;
}

const char* ButtonFeedbackHandler::SfxClipOf(UISfxType type) {
    switch (type) {
        case UISfxType::Close: return kSfxClose;
        case UISfxType::Generic: return kSfxGeneric;
        case UISfxType::Open: return kSfxOpen;
        case UISfxType::None: break;
    }
    return nullptr;
}

void ButtonFeedbackHandler::OnPointerDown(engine::PointerEventData&) {
    // A quick second press can arrive while the release tween still runs. Killing it and restoring
    // scale 1 first makes each press shrink from full size to 0.92 over 0.2 seconds.
    engine::Tween::KillAll(&transform());
    transform().SetLocalScale({1, 1, 1});
    engine::Tween::Scale(transform(), 0.92f, 0.2f).SetUnscaled();
    if (auto haptic = ToHapticTypes(hapticType)) CommonUtility::Haptic(*haptic);
    // The flag adds the tip but holds nothing back: the shrink and the haptic above have already
    // happened.
    if (isOnTutorial) {
        std::string tip = Localization::Get(kTutorialTipKey);
        if (const auto& show = Services().showTip)
            show(tip);
        else
            engine::Log::Warning("tip without a tip service: {}", tip);
    }
}

void ButtonFeedbackHandler::OnPointerUp(engine::PointerEventData&) {
    engine::Tween::KillAll(&transform());
    // Grows from whatever scale the press had reached, for example 0.96 when released halfway, so
    // there is no jump.
    engine::Tween::Scale(transform(), 1.0f, 0.1f).SetUnscaled();
    if (const char* clip = SfxClipOf(SfxType)) {
        if (const auto& play = Services().playSfx)
            play(clip);
        else
            engine::Log::Warning("no audio controller: the sound '{}' is not played", clip);
    }
}

void ButtonFeedbackHandler::SetOnTutorial(bool isTutorial) {
    isOnTutorial = isTutorial;
    // The flag is stored even when the object has no Button; the tip then still works and only the
    // interactable state is left alone.
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(!isTutorial);
}

void ButtonFeedbackHandler::OnDisable() {
    // Completing a press tween would leave the scale at 0.92, so the next line sets 1 explicitly.
    // Without it a button disabled while held would come back small.
    engine::Tween::KillAll(&transform(), /*complete=*/true);
    transform().SetLocalScale({1, 1, 1});
}

void ButtonFeedbackHandler::OnDestroy() { engine::Tween::KillAll(&transform()); }
