// Builders shared by the code-built templates of the profile, rank and leaderboard pages: a window with its
// title and close button, buttons with localized labels, and a name label that shows whatever a player typed
// as plain text.
//   engine::GameObject& window = competition_ui::Window(root, "Window", {960, 1400}, "profile/title");
//   competition_ui::CloseButton(window, competition_ui::Call<UIBase>(page, &UIBase::CloseUI));
#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/ui_types.h"

namespace engine {
class Text;
}  // namespace engine

namespace competition_ui {

/// An action calling `fn` on `target` while it lives.
template <class T>
std::function<void()> Call(T& target, void (T::*fn)()) {
    engine::Ref<T> ref = &target;
    return [ref, fn] {
        if (ref) (ref.get()->*fn)();
    };
}

/// A rect child of `parent` placed from its top centre (`pos` from there, y down is negative).
engine::GameObject& TopChild(engine::GameObject& parent, std::string name, engine::Vec2 pos, engine::Vec2 size);
/// A centred window of `size` with a panel catching rays and a localized title at its top.
engine::GameObject& Window(engine::GameObject& parent, std::string name, engine::Vec2 size, const char* titleKey);
/// A localized title at the top of `parent`.
void Heading(engine::GameObject& parent, const char* titleKey, float y = -40);
/// The "X" button at the top right corner of `window`.
engine::GameObject& CloseButton(engine::GameObject& window, std::function<void()> onClick);
/// A button placed from the top centre of `parent`, with a localized label.
engine::GameObject& Button(engine::GameObject& parent, std::string name, const char* labelKey, engine::Vec2 pos,
                           engine::Vec2 size, engine::Color color, std::function<void()> onClick,
                           bool opensPage = false);
/// A text for a player's name: drawn as plain text (markup is shown, never applied), one line shrunk to
/// fit between `minSize` and `size`.
engine::Text& NameLabel(engine::GameObject& parent, std::string name, int size, int minSize,
                        engine::TextAnchor align = engine::TextAnchor::MiddleLeft);

/// `text` in upper case (the letters a to z; others stay as they are).
std::string UpperCase(std::string text);

}  // namespace competition_ui
