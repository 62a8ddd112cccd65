// A canvas: the root of a tree of UI elements that draws together.
//   ScreenSpaceOverlay  world units are logical screen pixels (1080 x 1920, origin bottom-left); drawn
//                       over the world; a root overlay canvas's rect is the screen divided by scaleFactor
//   ScreenSpaceCamera   treated like the overlay (the game's UI camera sees the same screen)
//   WorldSpace          placed in the battle world like a sprite, sorted with the world's renderers
// Root canvases draw in sortingOrder (then hierarchy order). A nested canvas draws inside its parent's
// walk unless overrideSorting is set, in which case it is drawn (and ray-tested) as its own root.
//   auto& ui = engine::GameObject::CreateUI("UI");
//   ui.AddComponent<engine::Canvas>();
//   auto& scaler = ui.AddComponent<engine::CanvasScaler>();
//   scaler.SetReferenceResolution({1080, 1920});
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/renderer.h"

namespace engine {

class Camera;
class CanvasScaler;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component, public WorldDrawable {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    bool isScreenSpace() const { return renderMode_ != RenderMode::WorldSpace; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    /// UI units to screen pixels of a root screen-space canvas (set by a CanvasScaler).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f) { scaleFactor_ = f > 1e-4f ? f : 1e-4f; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v > 0 ? v : 100; }
    /// The camera of a camera-space or world-space canvas (null: the main camera).
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* cam);

    /// True when no enabled canvas is above this one.
    bool isRootCanvas() const;
    /// The topmost canvas of this one's tree.
    Canvas* rootCanvas();
    /// True when this canvas is drawn as its own root (a root, or nested with overrideSorting).
    bool drawsAsRoot() const { return isRootCanvas() || overrideSorting_; }

    /// Every enabled canvas, in order of enabling.
    static const std::vector<Canvas*>& enabledCanvases();
    /// Applies scalers, screen rects and layout groups now (the render pass does it every frame).
    static void ForceUpdateCanvases();

    /// Puts a root screen-space canvas's rect over the whole logical screen.
    void UpdateRootRect();
    /// The first canvas scaler on this canvas's object, or null: GetComponent<CanvasScaler>(), looked up again
    /// only once the object's components have changed (the render pass asks every frame).
    CanvasScaler* scaler() const;

    // ---- WorldDrawable: root world-space canvases draw in the world pass ----
    bool ShouldDraw() const override;
    int SortingLayerIndex() const override { return SortingLayers::IndexOf(sortingLayerName_); }
    int SortingOrder() const override { return sortingOrder_; }
    float SortingDepth() const override;
    uint64_t SortingTieBreak() const override { return GetInstanceID(); }
    void DrawWorld(RenderContext& ctx) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    std::string sortingLayerName_ = "Default";
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    Ref<Camera> worldCamera_;
    bool listed_ = false;  // in the list of enabled canvases
    mutable CanvasScaler* scaler_ = nullptr;
    mutable uint32_t scalerVersion_ = 0;
    mutable bool scalerKnown_ = false;
};

}  // namespace engine
