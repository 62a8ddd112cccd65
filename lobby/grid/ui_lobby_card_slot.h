// A card on the lobby's formation grid: the unit's icon at its stage and its pawn count. It belongs to a
// cell (its bound cell) and sits on it one unit in front; MoveToSlot and Reset glide it back there.
#pragma once

#include <vector>

#include "core/assets/asset_names.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "lobby/grid/lobby_grid_card_data.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class UILobbyGridSlot;

class UILobbyCardSlot : public engine::Component {
public:
    /// Glide time onto a cell, in seconds (out-quad).
    static constexpr float kMoveSeconds = 0.1f;
    /// Separator between a unit's name and its stage in the icon name ("footman_2").
    static constexpr const char* kIconSeparator = SpriteNames::UNIT_STAGE_SEPARATOR;

    UILobbyCardSlot() { wantsFrameCalls_ = false; }

    engine::Ref<UILobbyGridSlot> boundGridSlot;
    engine::Ref<engine::Image> cardImage;
    LobbyGridCardData cardArgs;
    engine::Ref<engine::Transform> buffContainer;
    engine::Ref<engine::Text> numText;
    engine::Ref<engine::Text> nameText;

    /// Takes the card's data and cell and stands on the cell at once.
    void Init(const LobbyGridCardData& args, UILobbyGridSlot* slot);
    /// Glides to the bound cell (whatever `slot` is); nothing when unbound.
    void MoveToSlot(UILobbyGridSlot* slot);
    /// Glides back to the bound cell; nothing when unbound.
    void Reset();
    void BindToSlot(UILobbyGridSlot* slot);
    void Initialize(UILobbyGridSlot* slot);
    void UnbindFromSlot();
    /// A drag starts: the card is drawn above the others.
    void Drag();
    void Drop() {}
    /// Glides to the world point `position` (a finger), replacing any glide under way.
    void MoveTo(engine::Vec3 position, float seconds);
    /// The icons of the buffs' stats (an up or down arrow per stat), one per (buff, stat) pair.
    void SetBuff(const std::vector<std::shared_ptr<BuffData>>& buffList);
    /// The icon names SetBuff shows, in order.
    static std::vector<std::string> BuffIconNames(const std::vector<std::shared_ptr<BuffData>>& buffList);

private:
    // Bound to the card: it dies with it.
    engine::Tween moveTween_;
};

/// Builds a card view into `root` (the card template).
void BuildUILobbyCardSlot(engine::GameObject& root);
