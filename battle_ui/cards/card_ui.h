// One card of the hand as the player sees it: the card's face (its icon, or for an add-pawn card the unit's
// icon and pawn count; the rarity's colour, the type and the text), the re-roll button while the card is
// offered, the copy that follows the finger during a drag, and the play itself when the drag releases it
// on the field. The card bar creates one view per card; the record is shared with the battle's hand, so a
// re-roll changes both.
//   CardUI& view = *engine::Instantiate(*engine::Templates::Find(CardUI::kTemplateAddress),
//   &row).GetComponent<CardUI>(); view.Init(card, &bar); view.Use(worldPos, pawnsInRange);        // plays it and
//   destroys the view
#pragma once

#include <memory>
#include <vector>

#include "battle/context/battle_ui_events.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Text;
class CanvasGroup;
}  // namespace engine
class UIBattleSelect;
class PawnUnit;

class CardUI : public engine::Component {
public:
    /// The card view's template address.
    static constexpr const char* kTemplateAddress = "BattleCardUI";
    /// The card's size in canvas units.
    static constexpr float kWidth = 200, kHeight = 280;
    /// Scale of the copy that follows the finger.
    static constexpr float kFollowerScale = 1.2f;
    /// Fade-in of the re-roll button, seconds.
    static constexpr float kRefreshFadeSeconds = 0.5f;

    CardUI() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> costIcon;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> add;
    engine::Ref<engine::Image> addIcon;
    engine::Ref<engine::Text> addText;
    /// The card shown (shared with the battle's hand).
    std::shared_ptr<BattleCardArgs> cardData;
    engine::Ref<UIBattleSelect> select;
    /// The re-roll button's object (a button and a fade group).
    engine::Ref<engine::GameObject> refreshBtn;
    engine::Ref<engine::Text> refreshText;
    /// The rarity's colour is the frame; the type caption sits on it.
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Text> typeText;

    /// Stores the card and its bar, and draws the card.
    void Init(std::shared_ptr<BattleCardArgs> data, UIBattleSelect* bar);
    /// Draws the card's face.
    void ShowInfo();
    /// Shows the re-roll button with the re-rolls left (fading it in when it was hidden), or hides it at 0.
    void SetRefresh();
    void CloseRefresh();
    /// The re-roll button: spends one re-roll through the battle, then draws the button and the card again.
    void OnRefresh();
    /// A copy of this view under the bar's follower layer, active and 1.2 times as big; null without a bar.
    engine::GameObject* GetMove();
    /// A dragged card is hidden in the hand: the view is active exactly when not dragged.
    void SetDragging(bool isDragging);
    /// Lays the bar's visible cards out again over 0.3 s.
    void Refresh();
    void SetInfo();
    void HideInfo();
    /// Plays the card at `worldPos` on the distinct pawns of `unitsInRange` (first occurrence kept), lays the
    /// hand out again, lets the bar check for an empty hand, and destroys this view.
    void Use(engine::Vec3 worldPos, const std::vector<PawnUnit*>& unitsInRange);

private:
    static void AssignIcon(const std::string& name, engine::Image* image);
};

/// Builds the card view's template into `root`.
void BuildCardUI(engine::GameObject& root);
