// The avatar of one grid slot (and of a falling card): the avatar image, the marker that it is the user and
// an out marker of its own that stays hidden (the grid slot shows the out state).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class Image;
}

class MatchViewPlayerSlot : public engine::Component {
public:
    MatchViewPlayerSlot() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> img_avatar;
    engine::Ref<engine::GameObject> obj_player;
    engine::Ref<engine::GameObject> obj_out;

    /// The avatar's icon, the you-marker when `isPlayer`; its own out marker hidden.
    void SetAvatar(const std::string& avatar, bool isPlayer, bool isOut);
    /// Shows or hides its own out marker (nothing calls it).
    void OnSetOut(bool isOut);
};

/// Builds an avatar slot of `size` into `root`.
MatchViewPlayerSlot& BuildMatchViewPlayerSlot(engine::GameObject& root, float size);
