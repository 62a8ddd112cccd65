// The battle's page: it listens to the battle's screen events and hands each to the piece of the screen it
// concerns. Built so far: the card bar (the hand, the staged cards of a card chest, the card phase) and the
// boundary marker between the hand and the field; the top bar, the door choice, the special-room panels,
// the banner and the texts join it with the rest of the battle screen.
//   Templates: UIMain::ModeSubPageAddress(UIMain::kBattleMode, Game::kSceneName) builds this page.
#pragma once

#include <memory>

#include "battle/run/battle_ui_events.h"
#include "core/base/singleton.h"
#include "engine/core/math.h"
#include "engine/task/task.h"

class UIBattleSelect;
class UIBattleInputTag;

class UIBattleMain : public Singleton<UIBattleMain> {
public:
    /// Wait between the staged cards' arrival and their re-roll buttons, milliseconds.
    static constexpr int kRefreshInfoDelayMs = 300;
    /// Re-layout of the hand when the card phase starts, seconds.
    static constexpr float kSelectLayoutSeconds = 0.5f;


    engine::Ref<UIBattleSelect> uiBattleSelect;
    engine::Ref<UIBattleInputTag> inputTag;

    /// The card phase starts: the bar shows and lays its hand out over 0.5 s.
    void OnSelectBuff(BattleUIArgs* args);
    /// The battle replaced the hand: the bar rebuilds its hand row.
    void OnCardRefresh(BattleUIArgs* args);
    /// A card chest opened (in the background): the bar shows, its cards fly in from the chest, and 300 ms
    /// after the last has started the re-roll buttons and the confirm button come.
    void OnCardAdd(BattleUIArgs* args);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> CardAddRoutine(engine::Vec3 chestPos, std::shared_ptr<const CardHand> cardList);
};

/// Builds the battle page into `root`.
void BuildUIBattleMain(engine::GameObject& root);
