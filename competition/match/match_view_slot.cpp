/*
 * Fills a player card from a match record and builds the card's parts from a given size. The
 * builder stores a reference to each part it creates on the slot component, and Init later writes
 * through those references. Init can run again on the same card, as it replaces the texts and
 * icons.
 */
#include "competition/match/match_view_slot.h"

#include <algorithm>
#include <string>

#include "competition/common/competition_ui.h"
#include "competition/rank/trophy_helper.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/widgets/ui_localization.h"

namespace {
constexpr const char* kWinStreakKey = "match/win_streak";
}

void MatchViewSlot::Init(const MatchPlayerInfo& info) {
    if (textNickName) textNickName->SetText(info.nickname);
    if (textTrophy) textTrophy->SetText(std::to_string(info.trophy));
    ui::AssignIcon(info.avatar, imgAvatar.get());
    // The rank is not read from the record but worked out from the trophies, so the badge and the
    // number shown cannot disagree.
    ui::AssignIcon(TrophyHelper::GetRankIcon(TrophyHelper::GetRankByTrophy(info.trophy)), imgRank.get());
}

MatchViewSlot& BuildMatchViewSlot(engine::GameObject& root, engine::Vec2 size) {
    ui::Panel(root, "", ui::theme::kRowHighlight);
    engine::GameObject& face = ui::Child(root, "Face");
    ui::Stretch(face, 8);
    ui::Panel(face, "", ui::theme::kPanel);
    auto& slot = root.AddComponent<MatchViewSlot>();
    // From the top: the avatar, the name, the trophies, the rank badge.
    const float top = size.y / 2;
    // The avatar follows the card's width while the gaps below it are fixed. A card of 400 x 700
    // has top = 350 and an avatar of 208, which puts the name at y = 62 and the trophies at y =
    // -8.
    const float avatar = size.x * 0.52f;
    slot.imgAvatar = &ui::Icon(root, "ImgAvatar", "icon_avatar_01", {0, top - 30 - avatar / 2}, {avatar, avatar});
    const float nameY = top - 30 - avatar - 50;
    engine::GameObject& nameBox = ui::Box(root, "NickNameBox", {0, nameY}, {size.x - 40, 64});
    slot.textNickName = &competition_ui::NameLabel(nameBox, "TextNickName", ui::theme::kFontSubhead,
                                                   ui::theme::kFontCaption, engine::TextAnchor::MiddleCenter);
    const float trophyY = nameY - 70;
    ui::Icon(root, "IconTrophy", "icon_trophy", {-70, trophyY}, {56, 56});
    engine::GameObject& trophyBox = ui::Box(root, "TrophyBox", {40, trophyY}, {150, 60});
    slot.textTrophy = &ui::Label(trophyBox, "TextTrophy", "0", ui::theme::kFontButton, engine::TextAnchor::MiddleLeft,
                                 ui::theme::kWindowAccent);
    const float rankTop = trophyY - 40, bottom = -top + 20;
    // The badge takes what height is left, up to 120. At 400 x 700 the space runs from -48 to
    // -330, so it is 120 wide and centred at -189. The space equals the height minus 210 minus the
    // avatar, so a card 400 wide must be over 418 high to leave room.
    const float rank = std::min(120.0f, rankTop - bottom);
    slot.imgRank = &ui::Icon(root, "ImgRank", "icon_rank_1_Wood", {0, (rankTop + bottom) / 2}, {rank, rank});
    engine::GameObject& streak = ui::Box(root, "WinStreak", {0, top - 24}, {size.x - 60, 40});
    ui::Panel(streak, "", ui::theme::Alpha(ui::theme::kBar, 220));
    ui::LocalizedLabel(streak, "Text", kWinStreakKey, ui::theme::kFontTiny, engine::TextAnchor::MiddleCenter,
                       ui::theme::kTextEmphasis);
    streak.SetActive(false);
    slot.winStreak = &streak;
    return slot;
}
