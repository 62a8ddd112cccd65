// One frame's drawing, as a list of textured quads and polygons in logical screen pixels (origin
// bottom-left, y up), and the context world renderers draw into. The back end turns the list into
// SDL_Renderer calls; nothing here touches SDL, so the list can be built and inspected with no renderer.
//
// Drawing something new in the world (particles, lines): derive engine::Renderer and emit quads in
// Render(ctx), or submit loose quads for one frame with engine::Graphics::SubmitQuad.
//   void MyEffect::Render(engine::RenderContext& ctx) {
//       ctx.DrawSprite(*sprite, transform().localToWorld(), color);
//       ctx.DrawQuad(tex, corners, engine::RenderContext::kFullUv, engine::Color::white(),
//       engine::BlendMode::Additive);
//   }
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

class Texture;
class Sprite;

enum class BlendMode : uint8_t { Alpha, Additive };

struct DrawVertex {
    Vec2 position;  // logical screen pixels
    Vec2 uv;        // 0..1 over the texture, v down
    Color color;
};

struct DrawCommand {
    Texture* texture = nullptr;  // null draws white
    bool silhouette = false;     // draw the texture's white silhouette (flash, glow)
    BlendMode blend = BlendMode::Alpha;
    int clip = -1;  // index of a clip rectangle, or -1
    // A quad: corners bottom-left, bottom-right, top-right, top-left; uv per corner.
    Vec2 pos[4];
    Vec2 uv[4];
    Color color;
    // A polygon instead of a quad when indexCount > 0 (ranges of the list's vertex and index buffers).
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

class DrawList {
public:
    /// Empties the list, keeping its buffers.
    void Clear();
    /// Adds a clip rectangle (logical pixels) and returns its index.
    int AddClip(const Rect& r);
    const Rect& clip(int index) const { return clips_[index]; }
    void Add(const DrawCommand& cmd) { commands_.push_back(cmd); }
    /// Adds a polygon of `vertices` drawn as the triangles of `indices`.
    void AddPolygon(Texture* texture, const DrawVertex* vertices, int vertexCount, const int* indices, int indexCount,
                    int clip, BlendMode blend = BlendMode::Alpha, bool silhouette = false);
    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    size_t size() const { return commands_.size(); }

private:
    std::vector<DrawCommand> commands_;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Rect> clips_;
};

/// What a world renderer draws with: the frame's list and the camera's world-to-screen map.
class RenderContext {
public:
    static constexpr Vec2 kFullUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

    RenderContext(DrawList& list, const Affine2D& worldToScreen, float pixelScale)
        : list_(list), worldToScreen_(worldToScreen), pixelScale_(pixelScale) {}

    /// Draws `sprite` placed by `objectToWorld` (its pivot at the object's origin).
    void DrawSprite(const Sprite& sprite, const Affine2D& objectToWorld, Color color, bool flipX = false,
                    bool flipY = false, BlendMode blend = BlendMode::Alpha, bool silhouette = false);
    /// Draws a textured quad given by its world corners (bottom-left, bottom-right, top-right, top-left).
    void DrawQuad(Texture* texture, const Vec3 corners[4], const Vec2 uv[4], Color color,
                  BlendMode blend = BlendMode::Alpha, bool silhouette = false);
    const Affine2D& worldToScreen() const { return worldToScreen_; }
    /// Output pixels per logical pixel of the device being drawn to.
    float pixelScale() const { return pixelScale_; }
    DrawList& list() { return list_; }

private:
    DrawList& list_;
    Affine2D worldToScreen_;
    float pixelScale_;
};

}  // namespace engine
