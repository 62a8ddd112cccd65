/*
 * Shows a room type as an icon on a disc, hidden until Show loads the matching sprite. Select
 * plays a scale pulse on the whole bubble, and Hide only deactivates the object, so the same
 * bubble can be shown again.
 */
#include "battle_ui/hud/hud_gate_bubble.h"

#include <cctype>

#include "battle_ui/hud/hud.h"
#include "core/data/enum_info.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "ui/common/theme.h"

namespace {
constexpr int kBubbleOrder = 210;
}

std::string HudGateBubble::RoomIconName(BattleRoomType roomType) {
    std::string name(EnumName(roomType));
    // The cast to unsigned char matters because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ROOM_ICON_PREFIX + name;
}

void HudGateBubble::Init(engine::Transform& thisTransform, BattleRoomType roomType) {
    transform().SetPosition(thisTransform.position());
    Show(roomType);
}

void HudGateBubble::Show(BattleRoomType roomType) {
    gameObject().SetActive(true);
    iconName_ = RoomIconName(roomType);
    if (engine::SpriteRenderer* icon = bubble.get()) icon->SetSprite(engine::Sprites::Load(iconName_));
}

void HudGateBubble::Select() {
    engine::Transform& t = transform();
    // A second choice during a pulse replaces it; the new one starts from the current scale and
    // still ends at 1.
    engine::Tween::KillAll(&t);
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(t, kSelectScale, kSelectSeconds))
        .Append(engine::Tween::Scale(t, 1.0f, kSelectSeconds))
        .SetTarget(&t);
}

void HudGateBubble::Hide() { gameObject().SetActive(false); }

bool HudGateBubble::shown() const { return gameObject().activeSelf(); }

void HudGateBubble::OnDestroy() { engine::Tween::KillAll(&transform()); }

HudGateBubble& BuildHudGateBubble(engine::GameObject& root) {
    auto& back = root.AddComponent<engine::SpriteRenderer>();
    back.SetSprite(HUD::DiscSprite());
    back.SetColor(ui::theme::kParchment.WithAlpha(0.95f));
    back.SetSortingOrder(kBubbleOrder);
    auto& icon = engine::GameObject::Create("Icon", &root.transform());
    icon.transform().SetLocalScale({0.8f, 0.8f, 1});
    auto& sr = icon.AddComponent<engine::SpriteRenderer>();
    // One above the disc, so the icon is drawn over it.
    sr.SetSortingOrder(kBubbleOrder + 1);
    auto& gate = root.AddComponent<HudGateBubble>();
    // Show draws through this reference; without it only the icon's name would be recorded.
    gate.bubble = &sr;
    root.SetActive(false);
    return gate;
}
