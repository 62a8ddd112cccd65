// A player card: the avatar, the nickname, the trophies and the rank their trophies reach. The search scene
// shows the user's card, the duel view and the tutorial duel page one card per side.
//   card.Init(MatchSystem::ToInfo(player));
#pragma once

#include "competition/match/match_events.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MatchViewSlot : public engine::Component {
public:
    MatchViewSlot() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Text> textNickName;
    engine::Ref<engine::Text> textTrophy;
    engine::Ref<engine::Image> imgAvatar;
    engine::Ref<engine::Image> imgRank;
    /// A marker that nothing sets (hidden).
    engine::Ref<engine::GameObject> winStreak;

    /// Shows `info`: nickname as plain text, trophies in decimal, the avatar and the rank icon of the trophies.
    void Init(const MatchPlayerInfo& info);
};

/// Builds a card of `size` into `root` (its nickname, trophies, avatar, rank icon and hidden win streak).
MatchViewSlot& BuildMatchViewSlot(engine::GameObject& root, engine::Vec2 size);
