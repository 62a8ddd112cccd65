// Short tips over the screen: a line of text that fades in, stays two seconds and fades out, without
// blocking input. The service only raises the tip event; the tip layer (UITip) draws it. The caller hands
// over the finished text (a localized one, usually).
//   TipManager::Instance()->OnTip(Localization::Get("tip/lack_item"));
//   TipManager::Show(text);   // the same, and a warning in the log when there is no tip service
#pragma once

#include <string>
#include <vector>

#include "core/base/singleton.h"
#include "core/data/reward_args.h"
#include "engine/core/math.h"

class TipManager : public Singleton<TipManager> {
public:
    TipManager() { wantsFrameCalls_ = false; }

    /// Does nothing.
    void Init();
    /// A text tip.
    void OnTip(const std::string& content);
    /// An unlock tip at `pos` (the tip layer draws none).
    void OnTipUnlock(engine::Vec2 pos, const std::string& textTitle, const std::string& textContent);
    /// A reward tip at `pos` (the tip layer draws none).
    void OnTipReward(engine::Vec2 pos, const std::vector<RewardArgs>& listRewardArgs);
    /// A hub text tip at `pos` (the tip layer draws none).
    void OnTipHubText(engine::Vec2 pos, const std::string& textContent);
    /// A power change tip; nothing is raised when the two numbers are equal (the tip layer draws none).
    void OnTipPowerChange(int numberOrigin, int numberResult);
    /// A token info tip at `pos` (the tip layer draws none).
    void OnTipHubTokenInfo(engine::Vec2 pos);

    /// OnTip on the live service; without one the text goes to the log as a warning.
    static void Show(const std::string& content);
};
