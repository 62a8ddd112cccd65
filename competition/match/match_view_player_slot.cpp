/*
 * Switches the parts of one avatar slot and builds them. Both setters test the two marker objects
 * before use, so a slot with some left unassigned still works.
 */
#include "competition/match/match_view_player_slot.h"

#include "engine/ui/image.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"

namespace {
/// The ring around the user's own avatar.
constexpr engine::Color kYouRing = engine::Color::FromBytes(255, 214, 90);
constexpr const char* kOutIcon = "match_out";
}  // namespace

void MatchViewPlayerSlot::SetAvatar(const std::string& avatar, bool isPlayer, bool /*isOut*/) {
    ui::AssignIcon(avatar, img_avatar.get());
    if (obj_player) obj_player->SetActive(isPlayer);
    // Hides the marker whatever the third argument says, so an earlier OnSetOut(true) does not
    // survive a new avatar.
    if (obj_out) obj_out->SetActive(false);
}

void MatchViewPlayerSlot::OnSetOut(bool isOut) {
    if (obj_out) obj_out->SetActive(isOut);
}

MatchViewPlayerSlot& BuildMatchViewPlayerSlot(engine::GameObject& root, float size) {
    auto& slot = root.AddComponent<MatchViewPlayerSlot>();
    // The ring is 16 larger than the avatar: for a size of 130 it measures 146 and shows 8 on each
    // side.
    engine::GameObject& you = ui::Box(root, "ObjPlayer", {0, 0}, {size + 16, size + 16});
    ui::Panel(you, "", kYouRing);
    you.SetActive(false);
    slot.obj_player = &you;
    slot.img_avatar = &ui::Icon(root, "ImgAvatar", "icon_avatar_01", {0, 0}, {size, size});
    engine::Image& out = ui::Icon(root, "ObjOut", std::string("icon_") + kOutIcon, {0, 0}, {size * 0.7f, size * 0.7f});
    out.gameObject().SetActive(false);
    slot.obj_out = &out.gameObject();
    return slot;
}
