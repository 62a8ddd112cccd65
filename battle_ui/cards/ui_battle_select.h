// The card bar of the battle screen: the hand row along the bottom, from which cards are dragged onto the
// field, and the staging row in the middle, into which the cards of an opened card chest fly from the chest
// and where they can be re-rolled until the player confirms them. The children of the two rows are the
// state: one card view (CardUI) per card of the battle's hand.
//   bar.AddCardToSelectAtWorldPosition(chestPos, hand);   // a card chest opened (awaitable)
//   bar.RefreshCardRefreshInfo();                          // re-roll buttons and the confirm button come in
//   bar.Select();                                          // confirm: the staged cards join the hand row
//   bar.RefreshList(0.5f);                                 // n cards at the n inner points of n+1 divisions
// When the last card of the hand is played (outside the sandbox) the bar hides its hand row and sends the
// battle on to the door choice. Every routine runs on the main thread and works on the children the rows
// hold when it resumes.
#pragma once

#include <memory>
#include <string>

#include "battle/context/battle_ui_events.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/task/task.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class CardUI;

class UIBattleSelect : public engine::Component {
public:
    /// The bar's template address.
    static constexpr const char* kTemplateAddress = "UIBattleSelect";
    /// Margin and usable share of a row's width.
    static constexpr float kMargin = 0.05f, kUsable = 0.9f;
    /// Re-layout after a rebuild or a played card, seconds.
    static constexpr float kPlayedRelayoutSeconds = 0.3f;
    /// Height of the hand row (its top is the boundary between the hand and the field).
    static constexpr float kHandHeight = 340;

    UIBattleSelect() { wantsFrameCalls_ = false; }

    /// Address of the card view template.
    std::string cardViewTemplate;
    /// The follower layer: the copies that follow a dragging finger.
    engine::Ref<engine::Transform> move;
    /// The hand row, and its fade group.
    engine::Ref<engine::RectTransform> selectControl;
    engine::Ref<engine::CanvasGroup> selectControlGroup;
    engine::Ref<engine::Text> textRefresh;
    /// The staging panel and its row.
    engine::Ref<engine::GameObject> refreshCard;
    engine::Ref<engine::RectTransform> refreshCardControl;
    engine::Ref<engine::GameObject> select_card_info;
    engine::Ref<engine::Text> select_card_info_text;
    /// The confirm button's object (with a fade group) and its button.
    engine::Ref<engine::GameObject> selectBtnTrans;
    engine::Ref<engine::Button> selectBtnBtn;

    /// Rebuilds the hand row from `cardList` (in the background): old views and copies go, 100 ms later one
    /// view per card comes, any drag is abandoned and the row is laid out over 0.3 s.
    void Refresh(std::shared_ptr<const CardHand> cardList);
    /// Refresh, then shows the hand row fading in over 0.5 s.
    void Init(std::shared_ptr<const CardHand> cardList);
    /// Lays the active card views of the hand row out over `time` seconds.
    void RefreshList(float time);
    /// After a card was played: the hand row stays while the battle's hand holds a card or in the sandbox;
    /// otherwise it hides and the battle goes on to the door choice.
    void Inspect();
    void Show();
    void Hide();
    /// The battle leaves the room.
    void NextRound();
    /// Flies one view per card from the screen point of `worldPos` into the staging row, 300 ms apart;
    /// completes when the last one has started.
    engine::Task<> AddCardToSelectAtWorldPosition(engine::Vec3 worldPos, std::shared_ptr<const CardHand> cardData);
    /// Shows the staged cards' re-roll buttons and brings in the confirm button (fading in when it was hidden,
    /// clickable once the fade ends).
    void RefreshCardRefreshInfo();
    /// The confirm button: the staged cards lose their re-roll buttons and join the hand row; the battle
    /// starts its card phase.
    void Select();
    /// Flies one view per card from the screen point of `worldPos` straight into the hand row, 500 ms apart,
    /// then waits 500 ms more.
    engine::Task<> AddCardAtWorldPosition(engine::Vec3 worldPos, std::shared_ptr<const CardHand> cardData);
    void SetInfo(const std::shared_ptr<BattleCardArgs>& cardData);
    void HideInfo();

private:
    engine::Task<> RefreshRoutine(std::shared_ptr<const CardHand> cardList);
    /// Counts rebuilds of the hand row: a rebuild that a later one overtook during its wait builds nothing.
    int refreshGeneration_ = 0;
    CardUI* MakeView(engine::Transform& row, const std::shared_ptr<BattleCardArgs>& card);
};

/// A slot widget of the bar's screen; nothing uses it.
class UIBattleSelectSlot : public engine::Component {
public:
    UIBattleSelectSlot() { wantsFrameCalls_ = false; }
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
    void Init(bool isShow);
    void OnSelectRecover() {}
    void OnSelectRouge() {}
    void OnSelectStage() {}
};

/// Builds the bar's template into `root` (a full-screen UI object).
void BuildUIBattleSelect(engine::GameObject& root);
