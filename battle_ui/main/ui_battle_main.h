// The battle screen, so far: the run's coin counter (the target the battle coins fly to), the weather banner
// shown at the start of a monster or boss room, the card bar (the hand along the bottom with the boundary
// marker above it, and the staged cards of an opened card chest), and the way home once the results are
// claimed. It listens to the battle's screen events and hands each to the piece it concerns. The top bar, the
// door choice, the special-room panels and the banners are not built yet.
//   BuildUIBattleMain(root);     // the battle mode's first sub-page
#pragma once

#include <memory>

#include "battle/run/battle_ui_events.h"
#include "core/base/singleton.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/task/task.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class UIWeather;
class UIBattleSelect;
class UIBattleInputTag;

class UIBattleMain : public Singleton<UIBattleMain> {
public:
    /// Wait between the staged cards' arrival and their re-roll buttons, milliseconds.
    static constexpr int kRefreshInfoDelayMs = 300;
    /// Re-layout of the hand when the card phase starts, seconds.
    static constexpr float kSelectLayoutSeconds = 0.5f;

    engine::Ref<engine::Text> textCoin;
    engine::Ref<UIWeather> uiWeather;
    engine::Ref<UIBattleSelect> uiBattleSelect;
    engine::Ref<UIBattleInputTag> inputTag;

    UIBattleMain() { wantsFrameCalls_ = false; }

    /// The room is ready: the weather's banner in a monster or boss room.
    void OnReady(BattleUIArgs* args);
    /// The battle is over: the game goes home.
    void OnEnd(BattleUIArgs* args);
    /// Shows the run's coins.
    void RefreshCoin(int coins);
    /// The card phase starts: the bar shows and lays its hand out over 0.5 s.
    void OnSelectBuff(BattleUIArgs* args);
    /// The battle replaced the hand: the bar rebuilds its hand row.
    void OnCardRefresh(BattleUIArgs* args);
    /// A card chest opened (in the background): the bar shows, its cards fly in from the chest, and 300 ms
    /// after the last has started the re-roll buttons and the confirm button come.
    void OnCardAdd(BattleUIArgs* args);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<> CardAddRoutine(engine::Vec3 chestPos, std::shared_ptr<const CardHand> cardList);
    int coinSubscription_ = -1;
};

/// The page's template: the card bar and its boundary marker, the coin counter at the top right, the weather
/// banner, the component.
void BuildUIBattleMain(engine::GameObject& root);
