// The base of everything drawn in the world (sprites, particles, world-space canvases), and the sorting
// layers that order it. Each frame every enabled renderer is sorted by sorting layer, then sorting order,
// then depth (larger z first, so nearer things draw on top), then creation order, and asked to Render.
//   class Trail : public engine::Renderer {
//       void Render(engine::RenderContext& ctx) override { ctx.DrawQuad(nullptr, corners, uv, color()); }
//   };
//   engine::SortingLayers::Set({"Background", "Default", "Units", "Effects"});
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace engine {

/// The named sorting layers, back to front. "Default" always exists.
class SortingLayers {
public:
    /// Replaces the layer list (back to front); "Default" is added at the front when missing.
    static void Set(std::vector<std::string> namesBackToFront);
    /// Position of a layer in the list; unknown names sort as "Default".
    static int IndexOf(std::string_view name);
    static const std::vector<std::string>& names();
};

/// Something that draws into the world pass; engine::Renderer and world-space canvases are ones.
class WorldDrawable {
public:
    virtual ~WorldDrawable();
    virtual bool ShouldDraw() const = 0;
    virtual int SortingLayerIndex() const = 0;
    virtual int SortingOrder() const = 0;
    /// The z used to order drawables of equal layer and order.
    virtual float SortingDepth() const = 0;
    virtual uint64_t SortingTieBreak() const = 0;
    virtual void DrawWorld(RenderContext& ctx) = 0;

    /// Every live drawable (unordered).
    static const std::vector<WorldDrawable*>& all();

protected:
    WorldDrawable();
    WorldDrawable(const WorldDrawable&) = delete;
    WorldDrawable& operator=(const WorldDrawable&) = delete;

private:
    size_t slot_ = 0;
};

class Renderer : public Component, public WorldDrawable {
public:
    Renderer();

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// False for renderers switched off by their owner without disabling the component.
    bool forceHidden() const { return forceHidden_; }
    void SetForceHidden(bool hidden) { forceHidden_ = hidden; }

    /// Emits this frame's quads in world space.
    virtual void Render(RenderContext& ctx) = 0;

    // ---- WorldDrawable ----
    bool ShouldDraw() const override { return isActiveAndEnabled() && !forceHidden_; }
    int SortingLayerIndex() const override { return SortingLayers::IndexOf(sortingLayerName_); }
    int SortingOrder() const override { return sortingOrder_; }
    float SortingDepth() const override;
    uint64_t SortingTieBreak() const override { return GetInstanceID(); }
    void DrawWorld(RenderContext& ctx) override { Render(ctx); }

private:
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    bool forceHidden_ = false;
};

}  // namespace engine
