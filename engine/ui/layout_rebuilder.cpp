#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"

namespace engine {

namespace {

std::vector<LayoutGroup*>& Groups() {
    static std::vector<LayoutGroup*> v;
    return v;
}
std::vector<ContentSizeFitter*>& Fitters() {
    static std::vector<ContentSizeFitter*> v;
    return v;
}

int Depth(const Component& c) {
    int d = 0;
    for (const Transform* t = c.transform().parent(); t; t = t->parent()) ++d;
    return d;
}

enum class Prop { Min, Preferred, Flexible };

// The value the highest-priority source gives (the largest among equals), or `fallback`.
float LayoutProperty(const RectTransform& rect, int axis, Prop prop, float fallback) {
    const auto& links = rect.uiLinks();
    float best = fallback;
    int bestPriority = INT_MIN;
    auto consider = [&](float v, int priority) {
        if (v < 0) return;
        if (priority > bestPriority) {
            best = v;
            bestPriority = priority;
        } else if (priority == bestPriority && v > best) {
            best = v;
        }
    };
    if (LayoutElement* e = links.layoutElement; e && e->isActiveAndEnabled()) {
        float v = prop == Prop::Min         ? (axis == 0 ? e->minWidth() : e->minHeight())
                  : prop == Prop::Preferred ? (axis == 0 ? e->preferredWidth() : e->preferredHeight())
                                            : (axis == 0 ? e->flexibleWidth() : e->flexibleHeight());
        consider(v, e->layoutPriority());
    }
    if (LayoutGroup* g = links.layoutGroup; g && g->isActiveAndEnabled()) {
        float v = prop == Prop::Min         ? (axis == 0 ? g->minWidth() : g->minHeight())
                  : prop == Prop::Preferred ? (axis == 0 ? g->preferredWidth() : g->preferredHeight())
                                            : (axis == 0 ? g->flexibleWidth() : g->flexibleHeight());
        consider(v, 0);
    }
    if (Graphic* gr = links.graphic; gr && gr->isActiveAndEnabled()) {
        float v = prop == Prop::Min         ? (axis == 0 ? gr->minWidth() : gr->minHeight())
                  : prop == Prop::Preferred ? (axis == 0 ? gr->preferredWidth() : gr->preferredHeight())
                                            : (axis == 0 ? gr->flexibleWidth() : gr->flexibleHeight());
        consider(v, 0);
    }
    return best;
}

void Rebuild(const RectTransform* root) {
    auto inScope = [root](const Component* c) {
        return c->isActiveAndEnabled() && (!root || c->transform().IsChildOf(root));
    };
    std::vector<std::pair<int, LayoutGroup*>> groups;
    for (LayoutGroup* g : Groups())
        if (inScope(g)) groups.emplace_back(Depth(*g), g);
    std::vector<std::pair<int, ContentSizeFitter*>> fitters;
    for (ContentSizeFitter* f : Fitters())
        if (inScope(f)) fitters.emplace_back(Depth(*f), f);
    if (groups.empty() && fitters.empty()) return;
    // Sizes from the leaves up; placement from the roots down, fitters before groups at one depth.
    std::stable_sort(groups.begin(), groups.end(), [](auto& a, auto& b) { return a.first > b.first; });
    struct Controller {
        int depth;
        int kind;  // 0 fitter, 1 group
        Component* c;
    };
    std::vector<Controller> controllers;
    for (auto& [d, f] : fitters) controllers.push_back({d, 0, f});
    for (auto& [d, g] : groups) controllers.push_back({d, 1, g});
    std::stable_sort(controllers.begin(), controllers.end(), [](const Controller& a, const Controller& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.kind < b.kind;
    });
    for (int axis = 0; axis < 2; ++axis) {
        for (auto& [d, g] : groups) axis == 0 ? g->CalculateLayoutInputHorizontal() : g->CalculateLayoutInputVertical();
        for (auto& c : controllers) {
            if (c.kind == 0) {
                auto* f = static_cast<ContentSizeFitter*>(c.c);
                axis == 0 ? f->SetLayoutHorizontal() : f->SetLayoutVertical();
            } else {
                auto* g = static_cast<LayoutGroup*>(c.c);
                axis == 0 ? g->SetLayoutHorizontal() : g->SetLayoutVertical();
            }
        }
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(&root); }
void LayoutRebuilder::RebuildAll() { Rebuild(nullptr); }

void LayoutRebuilder::Add(LayoutGroup* g) {
    if (std::find(Groups().begin(), Groups().end(), g) == Groups().end()) Groups().push_back(g);
}
void LayoutRebuilder::Remove(LayoutGroup* g) { std::erase(Groups(), g); }
void LayoutRebuilder::Add(ContentSizeFitter* f) {
    if (std::find(Fitters().begin(), Fitters().end(), f) == Fitters().end()) Fitters().push_back(f);
}
void LayoutRebuilder::Remove(ContentSizeFitter* f) { std::erase(Fitters(), f); }

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return LayoutProperty(rect, axis, Prop::Min, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    return std::max(LayoutProperty(rect, axis, Prop::Min, 0), LayoutProperty(rect, axis, Prop::Preferred, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return LayoutProperty(rect, axis, Prop::Flexible, 0);
}

bool LayoutUtility::TakesPartInLayout(const RectTransform& child) {
    if (!child.gameObject().activeSelf()) return false;
    LayoutElement* e = child.uiLinks().layoutElement;
    return !(e && e->isActiveAndEnabled() && e->ignoreLayout());
}

}  // namespace engine
