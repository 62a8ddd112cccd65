// The idle slot machine's panel: three reels spin fast, stop one after another on the icons the caller
// chose (reel 0 at once, reel 1 after 1 s, reel 2 after 1.5 s), then the award count and the close button
// fade in; closing puts the reels back, runs the caller's action and fades the panel out. The outcome is
// the caller's: the panel only shows it. Nothing in the game opens it yet (there is no idle award).
//   afk->Show(args);    // see AfkSlotMachineArgs
// All waits, speeds and fades follow scaled game time.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/task/task.h"
#include "lobby/afk/afk_events.h"
#include "lobby/afk/afk_slot.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

/// The localization keys of the panel's texts.
struct AfkTexts {
    static constexpr const char* TITLE = "afk/title";
    static constexpr const char* COLLECT = "afk/collect";
    static constexpr const char* kAll[] = {TITLE, COLLECT};
};

class UIAfk : public engine::Component {
public:
    /// The panel's page name (its template is the page prefix + this).
    static constexpr const char* kPageName = "Afk";
    /// The award display's text child and the text before the count.
    static constexpr const char* kAwardTextName = "Text";
    static constexpr const char* kAwardPrefix = "x";
    /// Icons on each reel.
    static constexpr int kIconCount = 8;

    UIAfk() { wantsFrameCalls_ = false; }

    std::vector<engine::Ref<AfkSlot>> listSlot;
    engine::Ref<engine::GameObject> main;
    engine::Ref<engine::GameObject> award;
    engine::Ref<engine::Button> btn;
    /// True from the start of a run until the last stop request.
    bool isStartSlotMachine = false;
    /// The reel that is stopping (or stopped last).
    int slotMachineIndex = 0;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// The caller's close action.
    std::function<void()> action;

    /// Shows the panel and runs the machine with `args` (see the top of the file).
    void Show(const AfkSlotMachineArgs& args);
    /// Starts every reel's fast spin on its stop icon and begins stopping reel 0.
    void OnStartSlotMachine(const AfkSlotMachineArgs& args);
    /// Begins stopping the next reel; after the last one, ends the run's stopping phase.
    void OnStopSlotMachine();
    /// Fades in the award, then the close button (when the last reel has stopped).
    void ShowAward();
    /// The close button: reels back to their start, the caller's action (once), the panel fades out.
    void OnClickClose();

private:
    /// The stop requests of one run; a later Show or a close ends them.
    engine::Task<> StopSequence(int run);
    int run_ = 0;
};

/// Builds the panel's template into `root`.
void BuildUIAfk(engine::GameObject& root);
