// The rating prompt: asks whether the player enjoys the game; a thumb up leads to the rating, a thumb down
// to the feedback mail. Exactly one of its three views shows at a time; it opens on the main one.
//   PopupManager::Instance()->OnPopupRate();
#pragma once

#include "engine/core/game_object.h"
#include "meta/popups/popup_base.h"

class PopupRate : public PopupBase {
public:
    static constexpr const char* TEXT_QUESTION = "popup/rate_question";
    static constexpr const char* TEXT_RATE = "popup/rate_rate";
    static constexpr const char* TEXT_RATE_BUTTON = "popup/rate_button";
    static constexpr const char* TEXT_FEEDBACK = "popup/rate_feedback";
    static constexpr const char* TEXT_FEEDBACK_BUTTON = "popup/rate_feedback_button";

    engine::Ref<engine::GameObject> objMain;
    engine::Ref<engine::GameObject> objRate;
    engine::Ref<engine::GameObject> objFeedback;

    /// Shows only the rate view.
    void OnOpen();
    void OnThumbUp();
    /// Shows only the feedback view.
    void OnThumbDown();
    /// Starts the store's review and closes the prompt.
    void OnRate();
    /// Opens the support mail.
    void OnFeedback();

private:
    void Show(engine::GameObject* view);
};

/// The rating prompt's template.
void BuildPopupRate(engine::GameObject& root);
