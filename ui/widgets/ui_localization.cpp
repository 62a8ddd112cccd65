/*
 * Writes the text for a key into a text component, in the font of the loaded assets. Awake finds
 * the component, and Refresh does the work and may be called repeatedly, because it remembers the
 * key and the generation it last wrote. LocalizedLabel builds a label with this component already
 * filled in.
 */
#include "ui/widgets/ui_localization.h"

#include "core/assets/game_assets_manager.h"
#include "core/locale/localization.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "ui/common/ui_build.h"

void UILocalization::Awake() {
    content = GetComponent<engine::Text>();
    if (!content) engine::Log::Warning("'{}' has a localized text but no text component", name());
}

void UILocalization::Refresh() {
    engine::Text* text = content.get();
    if (!text) {
        engine::Log::Warning("the localized text '{}' has no text component", localizationKey);
        return;
    }
    // Until the texts are loaded the component keeps what it shows, and nothing is remembered, so
    // a later Refresh does the full work.
    if (!Localization::loaded()) return;
    // The font comes before the isDynamic check, so a dynamic text gets it too although its
    // content is left alone.
    if (GameAssetsManager* assets = GameAssetsManager::Instance())
        if (const auto& font = assets->font(); font && text->font() != font->family) text->SetFont(font->family);
    if (isDynamic) return;
    if (localizationKey.empty()) {
        engine::Log::Warning("'{}' has a localized text without a key", name());
        return;
    }
    // Both must match to skip the write: the same key under a new generation may have a different
    // text.
    if (localizationKey == lastLocalizationKey && writtenGeneration_ == Localization::generation()) return;
    const std::string* localized = Localization::Find(localizationKey);
    if (!localized) engine::Log::Warning("no text for the key '{}'", localizationKey);
    // A missing key is shown as the text itself. It is remembered like a found one, so the warning
    // isn't repeated until the key or the generation changes.
    text->SetText(localized ? *localized : localizationKey);
    lastLocalizationKey = localizationKey;
    writtenGeneration_ = Localization::generation();
}

namespace ui {
UILocalization& LocalizedLabel(engine::GameObject& parent, std::string name, std::string key, int size,
                               engine::TextAnchor align, engine::Color color) {
    // The key is copied here as the label's first text and moved from only further down, so this
    // call has to stay first.
    engine::Text& text = Label(parent, std::move(name), key, size, align, color);
    auto& localization = text.gameObject().AddComponent<UILocalization>();
    // Set directly so that the Refresh below doesn't depend on Awake having run.
    localization.content = &text;
    localization.localizationKey = std::move(key);
    localization.Refresh();  // outside a template its OnEnable ran before the key was set
    return localization;
}
}  // namespace ui
