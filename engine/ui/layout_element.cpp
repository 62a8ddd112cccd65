/*
 * Registers the element in its RectTransform's links on Awake; on destroy, clears that link only
 * if it still points here.
 */
#include "engine/ui/layout_element.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"

namespace engine {

void LayoutElement::Awake() {
    if (auto* rt = gameObject().rectTransform()) rt->uiLinks().layoutElement = this;
}

void LayoutElement::OnDestroy() {
    if (auto* rt = gameObject().rectTransform(); rt && rt->uiLinks().layoutElement == this)
        rt->uiLinks().layoutElement = nullptr;
}

}  // namespace engine
