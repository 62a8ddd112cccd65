/*
 * Mirrors a battle value into a text by subscribing to the change notification that the text's
 * type selects. Registering subscribes and then pushes the current value once through UpdateText,
 * the path later changes take too. Unregistering goes by the type that was subscribed, kept beside
 * the subscription id, so changing textType in between does no harm.
 */
#include "battle_ui/hud/ui_text_handier.h"

#include <algorithm>
#include <string>

#include "battle/context/battle_context.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "ui/widgets/sliced_bar.h"

namespace {
IntNotification* NotificationOf(UITextType type) {
    switch (type) {
        case UITextType::Battle_Coin:
            return &BattleContext::OnBattleCoinChanged;
        case UITextType::Battle_Time:
            return &BattleContext::OnSelectTimeChanged;
        case UITextType::Battle_Gem:
            return nullptr;
    }
    return nullptr;
}
}  // namespace

void UITextHandier::OnRegisterEvent() {
    engine::Log::Info("battle text registers: {}", EnumName(textType));
    OnUnRegisterEvent();  // one subscription at a time
    IntNotification* notification = NotificationOf(textType);
    if (!notification) return;
    engine::Ref<UITextHandier> self = this;
    subscription_ = notification->Subscribe([self](int value) {
        if (UITextHandier* me = self.get()) me->UpdateText(value);
    });
    subscribedType_ = textType;
    if (textType == UITextType::Battle_Coin) {
        UpdateText(BattleContext::battleCoin);
    } else {
        // Only Battle_Time gets here: Battle_Gem has no notification and returned above.
        UpdateText(BattleContext::selectTime);
    }
}

void UITextHandier::OnUnRegisterEvent() {
    if (subscription_ < 0) return;
    if (IntNotification* notification = NotificationOf(subscribedType_)) notification->Unsubscribe(subscription_);
    subscription_ = -1;
}

void UITextHandier::UpdateText(int value) {
    if (engine::Text* t = text.get()) t->SetText(std::to_string(value));
    // The bar reads selectTime itself, not the value passed in.
    if (textType == UITextType::Battle_Time) SetBarFromSelectTime();
}

void UITextHandier::SetBarFromSelectTime() {
    // With 15 left the fill is 15 / 30 = 0.5; 45 would give 1.5 and is capped at 1.
    if (SlicedBar* b = bar.get())
        b->OnSetFill(std::min(static_cast<float>(BattleContext::selectTime) / kFullTime, 1.0f));
}
