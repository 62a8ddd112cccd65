// The screen of a running battle: the top bar with the room progress and the room's icon, the run's coin
// counter (the target the battle coins fly to), the weather banner, the loading cover, the card bar, the door
// buttons, the relic bar with the special-room panels, and the banner between rooms. It keeps no game state:
// it listens to the battle's screen events and hands each to the piece it concerns.
//   BuildUIBattleMain(root);     // the battle mode's first sub-page
// A run goes: init (cover on), start-init (top bar down, cover fades out), start (progress and icon), ready
// (weather), then per room the card choice (top bar up by 330, card bar), card chests, the door choice (top
// bar back, door buttons), the banner to the next room, and at last going home. The top bar's height is the
// only thing the screen keeps between events. A run that fails shows why in a dialog; the results open once
// the player has closed it.
#pragma once

#include <memory>
#include <string>

#include "battle/context/battle_ui_events.h"
#include "core/base/singleton.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/task/task.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class UIWeather;
class UIBattleSelect;
class UIBattleInputTag;
class UITextHandier;
class UIBattleItemControl;
class UIBattleRound;
class UIBattleNextRoom;
class UIBattlePause;

class UIBattleMain : public Singleton<UIBattleMain> {
public:
    /// Wait between the staged cards' arrival and their re-roll buttons, milliseconds.
    static constexpr int kRefreshInfoDelayMs = 300;
    /// Re-layout of the hand when the card phase starts, seconds.
    static constexpr float kSelectLayoutSeconds = 0.5f;
    /// The top bar's anchored y: in place, and slid up out of the way of the card choice; the slide's seconds.
    static constexpr float kTopShownY = 0, kTopSelectY = 330, kTopSlideSeconds = 0.3f;
    /// The loading cover's fade-out, seconds.
    static constexpr float kLoadingFadeSeconds = 0.3f;
    /// The room icon's name: the prefix and the room type in lower case (the icon loader adds its own
    /// "icon_"); special rooms show one icon of their own.
    static constexpr const char* kRoomIconPrefix = "room_";
    static constexpr const char* kSpecialRoomIcon = "room_special";
    /// The coin text before the run's coins are known.
    static constexpr const char* kInitialCoinText = "0";
    /// The dialog's first line when a run fails (the reason follows it).
    static constexpr const char* TEXT_BATTLE_FAILED = "msg/battle_failed";

    engine::Ref<UIWeather> uiWeather;
    engine::Ref<engine::RectTransform> uiTop;
    engine::Ref<UIBattleSelect> uiBattleSelect;
    engine::Ref<UIBattleItemControl> itemControl;
    engine::Ref<UIBattleRound> uiBattleRound;
    engine::Ref<UIBattleNextRoom> uiBattleNextRoom;
    engine::Ref<engine::CanvasGroup> loading;
    engine::Ref<engine::Image> roomIcon;
    engine::Ref<engine::RectTransform> barRect;
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::RectTransform> sign;
    engine::Ref<engine::Text> textCoin;
    /// Keeps textCoin on the run's coins.
    engine::Ref<UITextHandier> coinText;
    /// A time text (nothing registers it) and the selection time's text with its bar.
    engine::Ref<UITextHandier> textTime;
    engine::Ref<UITextHandier> textSelectTime;
    engine::Ref<UIBattleInputTag> inputTag;
    /// The pause and speed buttons and the pause popup.
    engine::Ref<UIBattlePause> uiPause;

    UIBattleMain() { wantsFrameCalls_ = false; }

    /// A run is loading: the cover on, the coin text reset.
    void OnInit(BattleUIArgs* args);
    /// The run's data is ready: the top bar in place, banner and card bar hidden, door buttons and relic bar
    /// reset, the cover fades out.
    void OnInitData(BattleUIArgs* args);
    /// A room starts: the banner goes, the progress and the room's icon follow the room.
    void OnStart(BattleUIArgs* args);
    /// The room is ready: the weather's banner in a monster or boss room.
    void UIReady(BattleUIArgs* args);
    /// Writes the payload's ready flag to the log.
    void OnPlay(BattleUIArgs* args);
    /// The card phase starts: the top bar slides up, the bar shows and lays its hand out over 0.5 s.
    void OnSelectBuff(BattleUIArgs* args);
    /// The battle replaced the hand: the bar rebuilds its hand row.
    void OnCardRefresh(BattleUIArgs* args);
    /// A card chest opened (in the background): the bar shows, its cards fly in from the chest, and 300 ms
    /// after the last has started the re-roll buttons and the confirm button come.
    void OnCardAdd(BattleUIArgs* args);
    /// The door choice opens (top bar back, door buttons) or closes (door buttons hidden).
    void OnNextRefresh(BattleUIArgs* args);
    /// The run moves on to the next room: the banner shows.
    void OnNextRound(BattleUIArgs* args);
    /// A special room's offer: its panel (chest rooms have none).
    void OnBtnSelect(BattleSpecialRoomArgs* args);
    /// A relic gained: it flies into the relic bar.
    void OnItemAdd(BattleSpecialRoomArgs* args);
    /// The special room's offer is answered: the panel slides away.
    void OnCloseBattleRoom(BattleSpecialRoomArgs* args);
    /// The battle's screens close: the game goes home.
    void OnEnd(BattleUIArgs* args);
    /// The run failed: a dialog says why; closing it lets the results open.
    void OnFailed(BattleFailedArgs* args);
    /// Shows the run's coins.
    void RefreshCoin(int coins);

    // Kept for the screen's other pieces; they do nothing.
    void UpdateUnitCount(int) {}
    void UpdateMinerCount(int) {}
    void UpdateTime(int) {}
    void OnCloseUpgrade() {}
    void OnShowInfo() {}

    /// The room progress of room `room` of `roomMax` (0 for the first room, 1 for the last).
    static float RoomProgress(int room, int roomMax);
    /// The icon name of a room type (the special-room icon for special rooms).
    static std::string RoomIconName(BattleRoomType type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<> CardAddRoutine(engine::Vec3 chestPos, std::shared_ptr<const CardHand> cardList);
    void SlideTop(float y);
    int timeSubscription_ = -1;
};

/// The page's template: the card bar and its boundary marker, the top bar, the coin counter, the door buttons,
/// the relic bar and special-room panels, the banner, the weather banner, the loading cover, and the pause
/// and speed buttons with the pause popup.
void BuildUIBattleMain(engine::GameObject& root);
