#include "lobby/features/feature_buttons.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "lobby/features/feature_handler.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

namespace {

struct Entry {
    const char* name;
    FeatureType feature;
    const char* icon;
    const char* key;
    /// Where on the page: the anchor and the position from it.
    engine::Vec2 anchor, pos, size;
};

// The upgrades and the towers beside Play; the settings in the top left corner of the level's panel, clear of
// its enemies and of the unit it unlocks.
constexpr Entry kButtons[] = {
    {"BtnFeatureUpgrade",
     FeatureType::Upgrade,
     "icon_feature_upgrade",
     FeatureTexts::UPGRADE,
     {0, 0},
     {128, 330},
     {220, 170}},
    {"BtnFeatureTower", FeatureType::Tower, "icon_feature_tower", FeatureTexts::TOWER, {1, 0}, {-128, 330}, {220, 170}},
    {"BtnFeatureSetting", FeatureType::Setting, "icon_feature_setting", nullptr, {0, 1}, {85, -278}, {90, 90}},
};

}  // namespace

void BuildFeatureButtons(engine::GameObject& page) {
    for (const Entry& entry : kButtons) {
        engine::GameObject& button = ui::Box(page, entry.name, entry.anchor, entry.pos, entry.size, {0.5f, 0.5f});
        ui::Panel(button, "", ui::theme::kButtonPage, /*raycastTarget=*/true);
        ui::MakeButton(button);
        button.AddComponent<ButtonFeedbackHandler>();
        button.AddComponent<FeatureHandler>().feature = entry.feature;
        if (!entry.key) {
            ui::Icon(button, "Icon", entry.icon, {0, 0}, {76, 76});
            continue;
        }
        ui::Icon(button, "Icon", entry.icon, {0, 22}, {100, 100});
        engine::GameObject& label = ui::Box(button, "Label", {0.5f, 0}, {0, 26}, {210, 44}, {0.5f, 0.5f});
        ui::LocalizedLabel(label, "Text", entry.key, ui::theme::kFontFootnote, engine::TextAnchor::MiddleCenter,
                           ui::theme::kPageText);
    }
}
