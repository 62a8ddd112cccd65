/*
 * Collects a frame's drawing as commands in submission order, with polygon data and clip
 * rectangles in side buffers that commands refer to by index. RenderContext maps world corners to
 * screen pixels before adding its quads, so the list holds screen positions only.
 */
#include "engine/render/draw_list.h"

#include "engine/render/sprite.h"

namespace engine {

// Clip indexes and polygon ranges handed out earlier mean nothing after this.
void DrawList::Clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
}

int DrawList::AddClip(const Rect& r) {
    clips_.push_back(r);
    return static_cast<int>(clips_.size()) - 1;
}

void DrawList::AddPolygon(Texture* texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                          int indexCount, int clip, BlendMode blend, bool silhouette) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    DrawCommand cmd;
    cmd.texture = texture;
    cmd.silhouette = silhouette;
    cmd.blend = blend;
    cmd.clip = clip;
    // The ranges are taken before the data is appended: with 3 vertices already stored, the new
    // polygon starts at 3.
    cmd.firstVertex = static_cast<int>(vertices_.size());
    cmd.vertexCount = vertexCount;
    cmd.firstIndex = static_cast<int>(indices_.size());
    cmd.indexCount = indexCount;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // Indices are copied as given, without adding firstVertex.
    indices_.insert(indices_.end(), indices, indices + indexCount);
    commands_.push_back(cmd);
}

void RenderContext::DrawSprite(const Sprite& sprite, const Affine2D& objectToWorld, Color color, bool flipX, bool flipY,
                               BlendMode blend, bool silhouette) {
    Rect b = sprite.bounds();
    Affine2D m = worldToScreen_ * objectToWorld;
    DrawCommand cmd;
    cmd.texture = sprite.texture().get();
    cmd.silhouette = silhouette;
    cmd.blend = blend;
    cmd.color = color;
    Vec3 local[4] = {{b.xMin(), b.yMin()}, {b.xMax(), b.yMin()}, {b.xMax(), b.yMax()}, {b.xMin(), b.yMax()}};
    for (int i = 0; i < 4; ++i) cmd.pos[i] = m.Apply(local[i]);
    // The texture must exist here, since its size is needed for the uv, although a command itself
    // may have none.
    const Texture* t = sprite.texture().get();
    float tw = static_cast<float>(t->width()), th = static_cast<float>(t->height());
    const Rect& r = sprite.rect();
    // A rect at x 64, 32 wide, in a texture 128 wide gives u from 0.5 to 0.75.
    float u0 = r.x / tw, u1 = (r.x + r.width) / tw, v0 = r.y / th, v1 = (r.y + r.height) / th;
    // Flipping swaps only the uv, so the quad keeps its place and the image mirrors inside it.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // v runs down while the corners start at the bottom, so the bottom ones take v1.
    cmd.uv[0] = {u0, v1};
    cmd.uv[1] = {u1, v1};
    cmd.uv[2] = {u1, v0};
    cmd.uv[3] = {u0, v0};
    list_.Add(cmd);
}

void RenderContext::DrawQuad(Texture* texture, const Vec3 corners[4], const Vec2 uv[4], Color color, BlendMode blend,
                             bool silhouette) {
    DrawCommand cmd;
    cmd.texture = texture;
    cmd.silhouette = silhouette;
    cmd.blend = blend;
    cmd.color = color;
    for (int i = 0; i < 4; ++i) {
        cmd.pos[i] = worldToScreen_.Apply(corners[i]);
        cmd.uv[i] = uv[i];
    }
    list_.Add(cmd);
}

}  // namespace engine
