/*
 * Fades the next-room banner in and out through its CanvasGroup, and builds its layout. Both calls
 * end earlier tweens on that group before starting their own, so the two fades do not fight over
 * the alpha. The builder wires the group and leaves the object inactive until a Show.
 */
#include "battle_ui/main/ui_battle_round.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/ui_localization.h"

namespace {
constexpr const char* TEXT_NEXT_ROOM = "battle/next_room";
constexpr engine::Color kBannerShade{0.04f, 0.05f, 0.09f, 0.78f};
}

void UIBattleRound::Show() {
    gameObject().SetActive(true);
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    // A Hide still under way has to end here: its completion would switch the banner off again
    // after this Show.
    engine::Tween::KillAll(group);
    group->SetAlpha(0);
    engine::Tween::Fade(*group, 1.0f, kFadeSeconds);
}

void UIBattleRound::Hide() {
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) {
        gameObject().SetActive(false);
        return;
    }
    engine::Tween::KillAll(group);
    // The banner may be gone before the fade ends, so the callback holds a Ref and checks it.
    engine::Ref<engine::GameObject> banner = &gameObject();
    engine::Tween::Fade(*group, 0.0f, kFadeSeconds).OnComplete([banner] {
        if (engine::GameObject* go = banner.get()) go->SetActive(false);
    });
}

void BuildUIBattleRound(engine::GameObject& root) {
    ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {0, 200}, /*stretchX=*/true);
    ui::Panel(root, "", kBannerShade);
    auto& band = ui::Child(root, "Line");
    ui::Place(band, {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 6}, /*stretchX=*/true);
    ui::Panel(band, "", ui::theme::kBattleAccent);
    auto& text = ui::LocalizedLabel(root, "Text", TEXT_NEXT_ROOM, ui::theme::kFontBanner,
                                    engine::TextAnchor::MiddleCenter, ui::theme::kTextCounter);
    text.content->SetFontStyle(engine::Text::FontStyle::Bold);
    auto& banner = root.AddComponent<UIBattleRound>();
    banner.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    banner.canvasGroup->SetBlocksRaycasts(false);
    root.SetActive(false);
}
