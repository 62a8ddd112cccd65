/*
 * Answers alpha, interactable and raycast queries by walking from a transform up through its
 * parents. Awake stores the group in the RectTransform's links, where ForGroups finds it; disabled
 * groups are skipped.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"

namespace engine {

namespace {
template <class F>
void ForGroups(const Transform& t, F&& f) {
    for (const Transform* p = &t; p; p = p->parent()) {
        auto* rt = RectTransform::Of(p);
        if (!rt) continue;
        CanvasGroup* g = rt->uiLinks().group;
        if (!g || !g->isActiveAndEnabled()) continue;
        // The group is visited before its ignore flag is tested, so it still counts itself and
        // cuts off only those above. A false from f also ends the walk.
        if (!f(*g) || g->ignoreParentGroups()) return;
    }
}
}  // namespace

void CanvasGroup::Awake() {
    if (auto* rt = gameObject().rectTransform()) rt->uiLinks().group = this;
}

void CanvasGroup::OnDestroy() {
    if (auto* rt = gameObject().rectTransform(); rt && rt->uiLinks().group == this) rt->uiLinks().group = nullptr;
}

float CanvasGroup::EffectiveAlpha(const Transform& t) {
    float a = 1;
    ForGroups(t, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::IsInteractable(const Transform& t) {
    bool on = true;
    // Returns the value it assigns, so the first group that is off settles the answer.
    ForGroups(t, [&](const CanvasGroup& g) { return on = g.interactable(); });
    return on;
}

bool CanvasGroup::BlocksRaycasts(const Transform& t) {
    bool on = true;
    ForGroups(t, [&](const CanvasGroup& g) { return on = g.blocksRaycasts(); });
    return on;
}

}  // namespace engine
