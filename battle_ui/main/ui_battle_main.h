// The battle screen, so far: the run's coin counter (the target the battle coins fly to), the weather banner
// shown at the start of a monster or boss room, and the way home once the results are claimed. The hand of
// cards, the room and the other pages of the battle screen are not built yet.
//   BuildUIBattleMain(root);     // the battle mode's first sub-page
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class BattleUIArgs;
class UIWeather;

class UIBattleMain : public engine::Component {
public:
    engine::Ref<engine::Text> textCoin;
    engine::Ref<UIWeather> uiWeather;

    UIBattleMain() { wantsFrameCalls_ = false; }

    /// The room is ready: the weather's banner in a monster or boss room.
    void OnReady(BattleUIArgs* args);
    /// The battle is over: the game goes home.
    void OnEnd(BattleUIArgs* args);
    /// Shows the run's coins.
    void RefreshCoin(int coins);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int coinSubscription_ = -1;
};

/// The page's template: the coin counter at the top right, the weather banner, the component.
void BuildUIBattleMain(engine::GameObject& root);
