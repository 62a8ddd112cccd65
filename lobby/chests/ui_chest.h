// The chest page: a chest box pops up, each tap takes one item out of it and shows it large, the tap after
// the last item shows every item in a grid, and one more tap fades the page out, closes it and announces
// that a chest was opened. With n items that is n + 2 taps from the ready box to closed.
//   co_await UIMain::Instance()->OpenUI(UIChest::kPageName, UIPageType::Overlay);
//   ChestSystem::Instance()->Refresh(name);      // EVENT_CHEST_REFRESH_UI: the box comes up
// States: the box coming up (input blocked, no tap catcher) -> box ready -> items being taken out -> result
// grid (input blocked while it comes up) -> closing (input blocked while it fades) -> closed. While the page
// blocks input it holds the acting overlay and takes no tap itself either, so a tap in the middle of an
// animation is never counted; a page closed at any moment lifts the overlay it holds. The page only shows
// the items: whoever asked for the chest has granted them already.
#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "lobby/chests/chest_events.h"
#include "lobby/chests/chest_system.h"
#include "ui/shell/ui_base.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine
class ChestViewBox;
class ChestViewDisplay;
class ChestViewResult;

class UIChest : public UIBase {
public:
    static constexpr const char* kPageName = ChestSystem::kPageName;

    UIChest() { wantsFrameCalls_ = false; }

    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// The tap catcher over the whole page, shown only while the page takes taps.
    engine::Ref<engine::GameObject> objActionDetector;
    engine::Ref<ChestViewBox> viewBox;
    engine::Ref<ChestViewResult> viewResult;
    engine::Ref<ChestViewDisplay> viewDisplay;
    /// The chest's name over it and the line that says what a tap does.
    engine::Ref<engine::Text> textTitle;
    engine::Ref<engine::Text> textHint;
    /// Items taken out so far.
    int drawItemCount = 0;
    std::shared_ptr<ChestItemList> listChestItemArgs;
    /// The result grid is up.
    bool isChestEmpty = false;

    float fadeInSeconds = 0.2f, fadeOutSeconds = 0.3f;

    /// A chest opens: the page fades in and the box comes up; the page takes taps once it is up.
    void OnRefresh(ChestArgs* args);
    /// The result grid comes up with the payload's items.
    void OnResult(ChestArgs* args);
    /// The tap catcher's handler: the next step of the reveal (see the top of the file).
    void OnReward();
    /// The base close, then EVENT_CHEST_CLOSE_UI; lifts the acting overlay the page holds.
    void CloseUI() override;
    /// True while the page waits for a tap.
    bool IsTakingTaps() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Block();
    void Unblock();
    void ShowTapCatcher(bool shown);
    void SetHint(const char* key);
    /// Counts the openings: a callback of an earlier opening (or of a closed page) finds a newer count.
    int opening_ = 0;
    bool blocked_ = false;
    bool open_ = false;
};

/// Builds the page's template into `root`.
void BuildUIChest(engine::GameObject& root);
