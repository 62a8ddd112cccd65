/*
 * Builds UI objects in code from a few layered steps. Child and Box create an object under a
 * parent and set its rect, through Stretch or Place; Label and Icon build on them and add a
 * graphic. Panel and MakeButton instead add components to an object the caller already has. Each
 * builder returns a reference to what it made or placed, so the caller can adjust it further.
 */
#include "ui/common/ui_build.h"

#include "core/assets/asset_names.h"
#include "engine/render/placeholder_sprite.h"
#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace ui {

engine::GameObject& Child(engine::Transform& parent, std::string name) {
    engine::GameObject& go = engine::GameObject::CreateUI(std::move(name), &parent);
    Stretch(go);
    return go;
}

engine::GameObject& Child(engine::GameObject& parent, std::string name) {
    return Child(parent.transform(), std::move(name));
}

engine::RectTransform& Stretch(engine::GameObject& go, float inset) {
    auto& rt = *go.rectTransform();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {0, 0};
    // With the anchors on the parent's opposite corners, sizeDelta is the difference from the
    // parent's size, hence negative for a margin. An inset of 10 gives -20 on each axis, so a 200
    // x 100 parent holds a 180 x 80 rect.
    rt.sizeDelta = {-2 * inset, -2 * inset};
    return rt;
}

engine::RectTransform& Place(engine::GameObject& go, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos,
                             engine::Vec2 size, bool stretchX) {
    auto& rt = *go.rectTransform();
    // Stretching replaces only the x anchors, and anchor.x is then ignored. The y anchors still
    // meet in one point, so size.y stays a plain height: a size of {-40, 180} under a 1080 wide
    // parent gives 1040 x 180.
    rt.anchorMin = stretchX ? engine::Vec2{0, anchor.y} : anchor;
    rt.anchorMax = stretchX ? engine::Vec2{1, anchor.y} : anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
}

engine::Image& Panel(engine::GameObject& go, std::string_view spriteName, engine::Color color, bool raycastTarget) {
    auto& image = go.AddComponent<engine::Image>();
    if (!spriteName.empty()) {
        image.SetSprite(engine::Sprites::Load(spriteName));
        if (engine::PlaceholderSprite::IsPanelLike(spriteName)) image.SetType(engine::Image::Type::Sliced);
    }
    image.SetColor(color);
    image.SetRaycastTarget(raycastTarget);
    return image;
}

engine::Text& Label(engine::GameObject& parent, std::string name, std::string text, int size, engine::TextAnchor align,
                    engine::Color color) {
    engine::GameObject& go = Child(parent, std::move(name));
    auto& label = go.AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetAlignment(align);
    label.SetColor(color);
    // The label covers its whole parent, so if it caught rays it could take the taps meant for a
    // button there.
    label.SetRaycastTarget(false);
    return label;
}

engine::GameObject& Box(engine::GameObject& parent, std::string name, engine::Vec2 pos, engine::Vec2 size) {
    return Box(parent, std::move(name), {0.5f, 0.5f}, pos, size, {0.5f, 0.5f});
}

engine::GameObject& Box(engine::GameObject& parent, std::string name, engine::Vec2 anchor, engine::Vec2 pos,
                        engine::Vec2 size) {
    return Box(parent, std::move(name), anchor, pos, size, anchor);
}

engine::GameObject& Box(engine::GameObject& parent, std::string name, engine::Vec2 anchor, engine::Vec2 pos,
                        engine::Vec2 size, engine::Vec2 pivot) {
    engine::GameObject& go = engine::GameObject::CreateUI(std::move(name), &parent.transform());
    Place(go, anchor, pivot, pos, size);
    return go;
}

engine::Image& Icon(engine::GameObject& parent, std::string name, std::string_view sprite, engine::Vec2 pos,
                    engine::Vec2 size) {
    engine::GameObject& go = Box(parent, std::move(name), pos, size);
    auto& image = go.AddComponent<engine::Image>();
    // An icon whose picture comes later holds its place with the faint placeholder, not a labelled stand-in.
    image.SetSprite(engine::Sprites::Load(sprite.empty() ? std::string_view(SpriteNames::PLACEHOLDER) : sprite));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

engine::Button& MakeButton(engine::GameObject& go) {
    // On an object that Panel has already dressed, the button takes over that image and keeps its
    // sprite and colour.
    engine::Image* image = go.GetComponent<engine::Image>();
    if (!image) {
        image = &go.AddComponent<engine::Image>();
        image->SetColor({1, 1, 1, 0});
    }
    // Panel leaves rays off by default, so a reused image needs them switched on here for the
    // button to be hit.
    image->SetRaycastTarget(true);
    auto& button = go.AddComponent<engine::Button>();
    button.SetTargetGraphic(image);
    return button;
}

}  // namespace ui
