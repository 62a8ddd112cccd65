/*
 * Puts the canvas, its scaler, the named children and the page manager on one object, in that
 * order, so the groups exist before UIMain joins.
 */
#include "ui/shell/ui_root.h"

#include <string_view>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "ui/common/ui_build.h"

UIMain& BuildUIRoot(engine::GameObject& root) {
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0.5f);
    for (const char* name : kUIRootOrder) {
        engine::GameObject& child = ui::Child(root, name);
        // Parked pages sit in the hidden groups: not drawn, no input.
        std::string_view n = name;
        // Comparing through the string_view compares the text; two plain char pointers would
        // compare addresses.
        if (n == UIMain::kGroupInactive || n == UIMain::kGroupModeInactive) child.SetActive(false);
    }
    return root.AddComponent<UIMain>();
}
