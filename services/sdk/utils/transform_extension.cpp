/*
 * Climbs from a node to the root, laying out fitted UI elements from the inside out, because a
 * parent's size depends on its children's; a null node does nothing.
 */
#include "services/sdk/utils/transform_extension.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_rebuilder.h"

void TransformExtension::RefreshHierarchySize(engine::Transform* node) {
    for (engine::Transform* t = node; t; t = t->parent()) {
        auto* rect = dynamic_cast<engine::RectTransform*>(t);
        if (rect && t->gameObject().GetComponent<engine::ContentSizeFitter>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}
