// The bubble over an exit door that shows what kind of room lies behind it: the battle HUD's picture of the
// room map's door bubble (DoorBubble), registered under DoorBubble::kTemplate so that the door piece builds
// one. The door shows it once it stands open, hides it when it closes or is set up again, and marks it with a
// short pulse when the player chooses it.
//   bubble.Show(BattleRoomType::Elite);     // the room's icon: ROOM_ICON_PREFIX + "elite"
//   bubble.Select();                         // 1.4 times as large for 0.1 s, back in 0.1 s
#pragma once

#include <string>

#include "battle/context/battle_types.h"
#include "battle/map/door_bubble.h"
#include "engine/core/object.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

class HudGateBubble : public DoorBubble {
public:
    /// The room icons' prefix, followed by the room type's name in lower case (shared with the battle
    /// screen's room icon).
    static constexpr const char* ROOM_ICON_PREFIX = "icon_room_";
    static constexpr float kSelectScale = 1.4f, kSelectSeconds = 0.1f;

    HudGateBubble() { wantsFrameCalls_ = false; }

    /// The picture of the room type.
    engine::Ref<engine::SpriteRenderer> bubble;

    /// The icon name of a room type ("icon_room_monster").
    static std::string RoomIconName(BattleRoomType roomType);

    /// Moves to `thisTransform`'s position, shows and draws the icon of `roomType`.
    void Init(engine::Transform& thisTransform, BattleRoomType roomType);
    void Show(BattleRoomType roomType) override;
    void Select() override;
    void Hide() override;
    bool shown() const override;
    /// The icon shown last.
    const std::string& iconName() const { return iconName_; }

protected:
    void OnDestroy() override;

private:
    std::string iconName_;
};

/// Builds a bubble into `root`: a light disc with the room's icon on it.
HudGateBubble& BuildHudGateBubble(engine::GameObject& root);
