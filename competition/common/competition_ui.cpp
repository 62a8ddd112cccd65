#include "competition/common/competition_ui.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

namespace competition_ui {

engine::GameObject& TopChild(engine::GameObject& parent, std::string name, engine::Vec2 pos, engine::Vec2 size) {
    engine::GameObject& go = engine::GameObject::CreateUI(std::move(name), &parent.transform());
    ui::Place(go, {0.5f, 1}, {0.5f, 1}, pos, size);
    return go;
}

engine::GameObject& Window(engine::GameObject& parent, std::string name, engine::Vec2 size, const char* titleKey) {
    engine::GameObject& window = engine::GameObject::CreateUI(std::move(name), &parent.transform());
    ui::Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    ui::Panel(window, "", ui::theme::kWindow, /*raycastTarget=*/true);
    Heading(window, titleKey);
    return window;
}

void Heading(engine::GameObject& parent, const char* titleKey, float y) {
    engine::GameObject& title = TopChild(parent, "Title", {0, y}, {760, 110});
    ui::LocalizedLabel(title, "Text", titleKey, ui::theme::kFontWindowTitle, engine::TextAnchor::MiddleCenter,
                       ui::theme::kWindowAccent);
}

engine::GameObject& CloseButton(engine::GameObject& window, std::function<void()> onClick) {
    engine::GameObject& close = engine::GameObject::CreateUI("BtnClose", &window.transform());
    ui::Place(close, {1, 1}, {1, 1}, {-24, -24}, {110, 110});
    ui::Panel(close, "", ui::theme::kButtonNeutral);
    ui::Label(close, "Text", "X", ui::theme::kFontHeading);
    ui::MakeButton(close).onClick.AddListener(std::move(onClick));
    close.AddComponent<ButtonFeedbackHandler>().SfxType = UISfxType::Close;
    return close;
}

engine::GameObject& Button(engine::GameObject& parent, std::string name, const char* labelKey, engine::Vec2 pos,
                           engine::Vec2 size, engine::Color color, std::function<void()> onClick, bool opensPage) {
    engine::GameObject& go = TopChild(parent, std::move(name), pos, size);
    ui::Panel(go, "", color);
    ui::LocalizedLabel(go, "Text", labelKey, ui::theme::kFontButton);
    ui::MakeButton(go).onClick.AddListener(std::move(onClick));
    go.AddComponent<ButtonFeedbackHandler>().SfxType = opensPage ? UISfxType::Open : UISfxType::Generic;
    return go;
}

engine::Text& NameLabel(engine::GameObject& parent, std::string name, int size, int minSize, engine::TextAnchor align) {
    engine::Text& text = ui::Label(parent, std::move(name), "", size, align, ui::theme::kWindowText);
    text.SetSupportRichText(false);
    text.SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Overflow);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(minSize);
    text.SetResizeTextMaxSize(size);
    return text;
}

std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace competition_ui
