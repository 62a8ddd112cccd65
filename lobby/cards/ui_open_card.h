// The card-draw page: a sealed pack bobs until the player taps it open; it then shrinks and spins away while
// the drawn cards grow into view, and Collect closes the page and ends the draw (OpenCardSystem::Close). It is
// driven by EVENT_OPEN_CARD, which no draw raises (the draws show their cards on the chest page).
//   co_await UIMain::Instance()->OpenUI(UIOpenCard::kPageName, UIPageType::Overlay);
//   EventManager::TriggerEvent(OpenCardEvents::EVENT_OPEN_CARD, &args);
// The open button takes one tap (it is disabled by it); Collect takes taps only once the cards have grown in.
// Coins and gems show as an icon and an amount, a unit as its card with the level and stage it has.
#pragma once

#include <vector>

#include "core/save/user_unit.h"
#include "engine/core/game_object.h"
#include "lobby/cards/open_card_events.h"
#include "ui/shell/ui_base.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine

class UIOpenCard : public UIBase {
public:
    static constexpr const char* kPageName = "OpenCard";
    static constexpr const char* kOpenSfx = "pack";

    UIOpenCard() { wantsFrameCalls_ = false; }

    engine::Ref<engine::GameObject> open;
    engine::Ref<engine::Image> packImage;
    /// The prompt, with its fade group.
    engine::Ref<engine::CanvasGroup> text;
    std::vector<UserUnit> listUnitData;
    engine::Ref<engine::Transform> get;
    std::string templateCard;
    std::string templateUnit;
    engine::Ref<engine::Transform> container;

    float bobHeight = 100, bobSeconds = 0.8f;
    float packShrinkTo = 0.3f, packSeconds = 1, packSpinDegrees = 1000, cardsSeconds = 0.5f;

    /// Shows the sealed pack of `args`.
    void OpenCard(OpenCardArgs* args);
    /// The open button: the cards come out.
    void OnOpen();
    /// The collect button: the page closes and the draw ends.
    void OnClose();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StopTweens();
    /// The pack's size and its turn about its upright axis (shown as its width).
    void ApplyPackTransform();
    float packScale_ = 1, packTurn_ = 0;
};

/// Builds the page's template into `root`.
void BuildUIOpenCard(engine::GameObject& root);
