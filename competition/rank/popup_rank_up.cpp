/*
 * Builds the rank-up popup's template and fills it when it opens. The build step stores the icon
 * and the label in the component, and OnOpen later writes the reached rank into them.
 */
#include "competition/rank/popup_rank_up.h"

#include "competition/common/competition_ui.h"
#include "competition/rank/trophy_helper.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/widgets/ui_localization.h"

namespace {
// Texts of the popup (data/localization/<language>/Text.csv).
constexpr const char* kTitle = "rank/up_title";
constexpr const char* kOk = "rank/up_ok";
}  // namespace

void PopupRankUp::OnOpen(PopupArgs* args) {
    // The cast also gives null for a null payload. In both cases the popup keeps the template's
    // content, the first rank's icon and an empty name.
    auto* rankUp = dynamic_cast<RankUpPopupArgs*>(args);
    if (!rankUp) return;
    ui::AssignIcon(TrophyHelper::GetRankIcon(rankUp->targetRank), imgRank.get());
    if (textRank) textRank->SetText(competition_ui::UpperCase(TrophyHelper::GetRankDisplayName(rankUp->targetRank)));
}

void BuildPopupRankUp(engine::GameObject& root) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kBackdrop, 200), /*raycastTarget=*/true);
    auto& popup = root.AddComponent<PopupRankUp>();
    engine::GameObject& window = competition_ui::Window(root, "Window", {820, 960}, kTitle);
    // Rank 0's icon, since icon numbers are one above the rank. OnOpen replaces it.
    popup.imgRank = &ui::Icon(window, "ImgRank", "icon_rank_1_Wood", {0, 90}, {380, 380});
    engine::GameObject& nameBox = competition_ui::TopChild(window, "NameBox", {0, -660}, {760, 110});
    popup.textRank = &ui::Label(nameBox, "TextRank", "", ui::theme::kFontHero, engine::TextAnchor::MiddleCenter,
                                ui::theme::kWindowAccent);
    // PopupBase is named explicitly because OnClose belongs to it and not to PopupRankUp.
    competition_ui::Button(window, "BtnOk", kOk, {0, -800}, {420, 120}, ui::theme::kButtonConfirm,
                           competition_ui::Call<PopupBase>(popup, &PopupBase::OnClose));
}
