// Small builders for the code-built page templates: place a rect, add a panel, a label, an icon or a
// button, in the 1080 x 1920 units of the root canvas (origin bottom-left, y up).
//   auto& bar = ui::Child(root, "Header");
//   ui::Place(bar, {0, 1}, {0.5f, 1}, {0, 0}, {0, 180}, /*stretchX=*/true);   // along the top edge
//   ui::Panel(bar, "header_bg", ui::theme::kHeaderBar);
//   engine::Text& coins = ui::Label(bar, "TextCoin", "0", ui::theme::kFontSubhead, engine::TextAnchor::MiddleRight);
#pragma once

#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/ui_types.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace ui {

/// A new UI child of `parent`, filling it.
engine::GameObject& Child(engine::GameObject& parent, std::string name);
engine::GameObject& Child(engine::Transform& parent, std::string name);

/// A new UI child of `parent` placed `pos` from the parent's centre, `size` big.
engine::GameObject& Box(engine::GameObject& parent, std::string name, engine::Vec2 pos, engine::Vec2 size);
/// A new UI child of `parent` placed `pos` from the point `anchor` of the parent (0..1 on each axis), `size` big;
/// the same point of its own rect sits there, or the point `pivot` when given.
engine::GameObject& Box(engine::GameObject& parent, std::string name, engine::Vec2 anchor, engine::Vec2 pos,
                        engine::Vec2 size);
engine::GameObject& Box(engine::GameObject& parent, std::string name, engine::Vec2 anchor, engine::Vec2 pos,
                        engine::Vec2 size, engine::Vec2 pivot);

/// Anchors `go` to fill its parent with `inset` units on every side.
engine::RectTransform& Stretch(engine::GameObject& go, float inset = 0);
/// Anchors `go` at `anchor` (both corners) with `pivot`, placed `pos` from the anchor, `size` big. With
/// `stretchX` the rect spans the parent's width instead (size.x is then added to it).
engine::RectTransform& Place(engine::GameObject& go, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos,
                             engine::Vec2 size, bool stretchX = false);

/// An image over the whole of `go`: the sprite `spriteName` (sliced when it is a panel) tinted `color`;
/// an empty name draws the plain colour. It catches no rays unless asked.
engine::Image& Panel(engine::GameObject& go, std::string_view spriteName, engine::Color color = engine::Color::white(),
                     bool raycastTarget = false);
/// A child filled by a text.
engine::Text& Label(engine::GameObject& parent, std::string name, std::string text, int size,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                    engine::Color color = engine::Color::white());
/// A child image of `sprite` placed at `pos` from the parent's centre, `size` big; with no sprite named, the faint
/// placeholder holds its place until a picture is assigned.
engine::Image& Icon(engine::GameObject& parent, std::string name, std::string_view sprite, engine::Vec2 pos,
                    engine::Vec2 size);
/// A button on `go`, its image catching rays (an invisible one when `go` has no image).
engine::Button& MakeButton(engine::GameObject& go);

}  // namespace ui
