// A text bound to a localization key: each time its object is enabled it writes the key's text in the
// player's language (Localization) and draws it with the game's current font. A dynamic text (set by
// code) only follows the font. The text is written again only when the key or the loaded language changed.
//   auto& title = ui::LocalizedLabel(page, "Title", "home/shop", ui::theme::kFontHeading);  // its UILocalization
//   title.localizationKey = "home/card"; title.Refresh();
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_types.h"
#include "engine/core/math.h"

namespace engine {
class Text;
}

class UILocalization : public engine::Component {
public:
    UILocalization() { wantsFrameCalls_ = false; }

    /// The text belongs to code: only the font is managed.
    bool isDynamic = false;
    std::string localizationKey;
    /// The text component on the same object.
    engine::Ref<engine::Text> content;
    /// The key written last.
    std::string lastLocalizationKey;

    /// Follows the font and writes the key's text (see the top of the file).
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }

private:
    int writtenGeneration_ = -1;
};

namespace ui {
/// A child of `parent` filled by a text showing the localized `key`.
UILocalization& LocalizedLabel(engine::GameObject& parent, std::string name, std::string key, int size,
                               engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                               engine::Color color = engine::Color::white());
}  // namespace ui
