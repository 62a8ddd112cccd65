/*
 * Keeps a registry of layout groups and content size fitters and turns it, for each pass, into a
 * flat list of entries sorted so that parents come before children. RebuildAll makes each tree one
 * contiguous run of that list, gathers its numbers into a scratch vector and calls LayOut when
 * they differ from those stored for the tree. ForceRebuildLayoutImmediate skips the comparison and
 * lays out one subtree. Both refill the same buffers in the shared State, so one pass has to
 * finish before another starts. LayoutUtility answers size queries from the same UI links the pass
 * reads.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"

namespace engine {

namespace {

// The values matter: PlacementBefore compares them, so a fitter (0) has resized its object before
// the group (1) on that object divides the rect among its children.
enum Kind { kFitter = 0, kGroup = 1 };

// One layout controller as a pass sees it.
struct Entry {
    Component* c = nullptr;
    RectTransform* rt = nullptr;
    uint64_t tree = 0;  // instance id of the topmost controller object above (or of its own)
    int depth = 0;
    int kind = kGroup;
    size_t order = 0;  // registration order, the last tie-break
};

// What is remembered of a tree between passes, keyed in State::trees by the instance id of its
// topmost controller object.
struct LaidOutTree {
    std::vector<float> inputs;  // what the tree's layout read and wrote after it was last laid out
    // Number of the last pass that met this tree; an older number marks it for the clean-up in
    // RebuildAll.
    uint64_t seenInPass = 0;
};

struct State {
    std::vector<LayoutGroup*> groups;
    std::vector<ContentSizeFitter*> fitters;
    // Reused by every pass, so a pass allocates nothing once they have grown to the screen's size.
    std::vector<Entry> entries;
    // Groups only, children before parents; LayOut refills it on each call.
    std::vector<Entry> sizeOrder;
    // The current numbers of the tree being checked, kept apart from LaidOutTree::inputs so the
    // two can be compared.
    std::vector<float> scratch;
    std::unordered_map<uint64_t, LaidOutTree> trees;
    uint64_t pass = 0;
    uint64_t treesLaidOut = 0;
    // Set by MarkLayoutForRebuild and used up by the next RebuildAll.
    bool forceAll = false;
};

// The state is built on first use, so components can register whatever the order of static
// initialisation. `hooked` is a static too, which registers the reset hook once. The hook calls
// S() itself, so it must not run before this first call has returned: re-entering the
// initialisation of a static is undefined. A reset forgets the remembered trees but keeps the
// registered components, which change only through Add and Remove.
State& S() {
    static State s;
    static const bool hooked = [] {
        FrameLoop::AddResetHook([] {
            State& st = S();
            st.trees.clear();
            st.forceAll = false;
        });
        return true;
    }();
    (void)hooked;
    return s;
}

bool Controls(const RectTransform& rt) {
    const auto& links = rt.uiLinks();
    return (links.layoutGroup && links.layoutGroup->isActiveAndEnabled()) ||
           (links.fitter && links.fitter->isActiveAndEnabled());
}

// Depth below the root, and the topmost object above (or at) `rt` that carries an enabled controller.
void Locate(Entry& e) {
    int depth = 0;
    const RectTransform* top = e.rt;
    // Climbs to the hierarchy root and overwrites `top` at each controller met, so the highest one
    // wins. Plain objects in between count towards the depth but do not split a tree: with group A
    // at the root, a plain B below it and group C below B, C gets depth 2 and A's id.
    for (const Transform* t = e.rt->parent(); t; t = t->parent()) {
        ++depth;
        if (const RectTransform* a = RectTransform::Of(t); a && Controls(*a)) top = a;
    }
    e.depth = depth;
    e.tree = top->gameObject().GetInstanceID();
}

enum class Prop { Min, Preferred, Flexible };

// The value the highest-priority source gives (the largest among equals), or `fallback`.
float LayoutProperty(const RectTransform& rect, int axis, Prop prop, float fallback) {
    const auto& links = rect.uiLinks();
    float best = fallback;
    int bestPriority = INT_MIN;
    auto consider = [&](float v, int priority) {
        // A negative value means "not set": it is passed over so that a source of lower priority
        // can still answer.
        if (v < 0) return;
        if (priority > bestPriority) {
            // A higher priority wins even with a smaller value: a LayoutElement giving 80 at
            // priority 1 beats a text giving 120 at priority 0. At equal priority the result would
            // be 120.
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
        // Groups and graphics have the fixed priority 0, so a LayoutElement overrides them from 1
        // upwards and yields to them below 0. A group's value is the total it last calculated.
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

void AppendRectFields(const RectTransform& rt, std::vector<float>& out) {
    out.insert(out.end(), {rt.anchorMin.x, rt.anchorMin.y, rt.anchorMax.x, rt.anchorMax.y, rt.pivot.x, rt.pivot.y,
                           rt.anchoredPosition.x, rt.anchoredPosition.y, rt.sizeDelta.x, rt.sizeDelta.y});
}

// The min, preferred and flexible sizes along both axes, as LayoutUtility gives them, reading each
// source once.
void AppendSizes(const RectTransform& rt, std::vector<float>& out) {
    const auto& links = rt.uiLinks();
    LayoutElement* e = links.layoutElement && links.layoutElement->isActiveAndEnabled() ? links.layoutElement : nullptr;
    LayoutGroup* g = links.layoutGroup && links.layoutGroup->isActiveAndEnabled() ? links.layoutGroup : nullptr;
    Graphic* gr = links.graphic && links.graphic->isActiveAndEnabled() ? links.graphic : nullptr;
    for (int axis = 0; axis < 2; ++axis) {
        // Applies the same rule as LayoutProperty to three sizes at once. The two have to stay in
        // step, or the pass would compare other sizes than LayoutUtility reports.
        struct Pick {
            float best;
            int priority = INT_MIN;
            void Consider(float v, int p) {
                if (v < 0) return;
                if (p > priority || (p == priority && v > best)) {
                    best = v;
                    priority = p;
                }
            }
        } min{0}, preferred{0}, flexible{0};
        if (e) {
            int p = e->layoutPriority();
            min.Consider(axis == 0 ? e->minWidth() : e->minHeight(), p);
            preferred.Consider(axis == 0 ? e->preferredWidth() : e->preferredHeight(), p);
            flexible.Consider(axis == 0 ? e->flexibleWidth() : e->flexibleHeight(), p);
        }
        if (g) {
            min.Consider(axis == 0 ? g->minWidth() : g->minHeight(), 0);
            preferred.Consider(axis == 0 ? g->preferredWidth() : g->preferredHeight(), 0);
            flexible.Consider(axis == 0 ? g->flexibleWidth() : g->flexibleHeight(), 0);
        }
        if (gr) {
            min.Consider(axis == 0 ? gr->minWidth() : gr->minHeight(), 0);
            preferred.Consider(axis == 0 ? gr->preferredWidth() : gr->preferredHeight(), 0);
            flexible.Consider(axis == 0 ? gr->flexibleWidth() : gr->flexibleHeight(), 0);
        }
        // Preferred is raised to at least min, as in GetPreferredSize: min 50 and preferred 30 are
        // stored as 50 and 50.
        out.insert(out.end(), {min.best, std::max(min.best, preferred.best), flexible.best});
    }
}

// Everything one controller's layout reads or writes, as numbers.
void AppendInputs(const Entry& e, std::vector<float>& out) {
    // The resolved size, not just the fields: with stretched anchors it changes when the parent is
    // resized, although nothing on this object was touched.
    Rect r = e.rt->rect();
    out.insert(out.end(), {r.width, r.height});
    if (e.kind == kFitter) {
        auto* f = static_cast<ContentSizeFitter*>(e.c);
        out.insert(out.end(), {static_cast<float>(f->horizontalFit()), static_cast<float>(f->verticalFit())});
        AppendRectFields(*e.rt, out);
        AppendSizes(*e.rt, out);
        return;
    }
    auto* group = static_cast<LayoutGroup*>(e.c);
    group->AppendLayoutSettings(out);
    // Whether the sizes are read is itself decided by the settings just appended.
    const bool sizes = group->ReadsChildSizes();
    for (Transform* child : e.rt->children()) {
        auto* crt = child->gameObject().rectTransform();
        if (!crt) continue;
        bool takesPart = LayoutUtility::TakesPartInLayout(*crt);
        // The flag is written for a child that is left out too, so switching a child on or off
        // changes the numbers.
        out.push_back(takesPart ? 1.0f : 0.0f);
        if (!takesPart) continue;
        AppendRectFields(*crt, out);
        if (sizes) AppendSizes(*crt, out);
    }
}

void AppendTreeInputs(const Entry* begin, const Entry* end, std::vector<float>& out) {
    out.clear();
    for (const Entry* e = begin; e != end; ++e) AppendInputs(*e, out);
}

// Placement order: parents before children, fitters before groups on one object, then registration.
bool PlacementBefore(const Entry& a, const Entry& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    if (a.kind != b.kind) return a.kind < b.kind;
    // std::sort is not stable; the unique registration order keeps the result the same from pass
    // to pass.
    return a.order < b.order;
}

// Lays out the controllers of [begin, end), which come in placement order.
void LayOut(const Entry* begin, const Entry* end) {
    auto& sizeOrder = S().sizeOrder;
    sizeOrder.clear();
    // Sizes from the leaves up: the groups in reverse placement order.
    for (const Entry* e = end; e != begin;)
        if ((--e)->kind == kGroup) sizeOrder.push_back(*e);
    for (int axis = 0; axis < 2; ++axis) {
        // Every group is measured before anything is placed on this axis, children first, because
        // a parent's totals can depend on those its child groups have just computed.
        for (const Entry& e : sizeOrder) {
            auto* g = static_cast<LayoutGroup*>(e.c);
            axis == 0 ? g->CalculateLayoutInputHorizontal() : g->CalculateLayoutInputVertical();
        }
        // Parents first: a group may resize its children, and a child group then has to divide its
        // new rect, not the old one.
        for (const Entry* e = begin; e != end; ++e) {
            if (e->kind == kFitter) {
                auto* f = static_cast<ContentSizeFitter*>(e->c);
                axis == 0 ? f->SetLayoutHorizontal() : f->SetLayoutVertical();
            } else {
                auto* g = static_cast<LayoutGroup*>(e->c);
                axis == 0 ? g->SetLayoutHorizontal() : g->SetLayoutVertical();
            }
        }
    }
}

// The enabled controllers (inside `scope` when given) into S().entries, with their depth and tree.
void Collect(const RectTransform* scope) {
    State& s = S();
    s.entries.clear();
    auto add = [&](Component* c, int kind, size_t order) {
        if (!c->isActiveAndEnabled()) return;
        RectTransform* rt = c->gameObject().rectTransform();
        // `scope` limits which controllers are collected, but Locate still climbs past it, so
        // depth and tree do not depend on the scope.
        if (!rt || (scope && !rt->IsChildOf(scope))) return;
        Entry e;
        e.c = c;
        e.rt = rt;
        e.kind = kind;
        e.order = order;
        Locate(e);
        s.entries.push_back(e);
    };
    for (size_t i = 0; i < s.groups.size(); ++i) add(s.groups[i], kGroup, i);
    // Offset by the number of groups, so that no fitter shares an order number with a group.
    for (size_t i = 0; i < s.fitters.size(); ++i) add(s.fitters[i], kFitter, s.groups.size() + i);
}

}  // namespace

// Sorts by depth across the whole subtree, so several trees can be laid out as one run. The
// remembered inputs are not updated: if this call changed any numbers, the next RebuildAll sees a
// difference and lays the tree out once more.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    State& s = S();
    Collect(&root);
    if (s.entries.empty()) return;
    std::sort(s.entries.begin(), s.entries.end(), PlacementBefore);
    LayOut(s.entries.data(), s.entries.data() + s.entries.size());
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& /*rect*/) { S().forceAll = true; }

void LayoutRebuilder::RebuildAll() {
    State& s = S();
    ++s.pass;
    // Taken and cleared before any layout runs, so a mark set during this pass counts for the next
    // one.
    bool force = s.forceAll;
    s.forceAll = false;
    Collect(nullptr);
    if (s.entries.empty()) return;
    // Sorting by tree first makes each tree a contiguous run, which the loop below relies on.
    std::sort(s.entries.begin(), s.entries.end(), [](const Entry& a, const Entry& b) {
        if (a.tree != b.tree) return a.tree < b.tree;
        return PlacementBefore(a, b);
    });
    // Sets the clean-up limit below: with 10 live trees, the map is swept once it holds more than
    // 36.
    size_t treeCount = 0;
    const Entry* all = s.entries.data();
    for (size_t begin = 0; begin < s.entries.size();) {
        size_t end = begin + 1;
        while (end < s.entries.size() && s.entries[end].tree == s.entries[begin].tree) ++end;
        ++treeCount;
        // A tree met for the first time gets empty inputs here. The scratch vector holds at least
        // a rect's width and height, so the two differ and the tree is laid out.
        LaidOutTree& tree = s.trees[s.entries[begin].tree];
        tree.seenInPass = s.pass;
        AppendTreeInputs(all + begin, all + end, s.scratch);
        if (force || s.scratch != tree.inputs) {
            LayOut(all + begin, all + end);
            ++s.treesLaidOut;
            // What the layout just wrote is part of the inputs: the next pass compares against the result.
            AppendTreeInputs(all + begin, all + end, tree.inputs);
        }
        begin = end;
    }
    // Forget trees that no longer exist, now and then (their ids are never reused).
    if (s.trees.size() > 2 * treeCount + 16) std::erase_if(s.trees, [&](const auto& kv) { return kv.second.seenInPass != s.pass; });
}

uint64_t LayoutRebuilder::treesLaidOut() { return S().treesLaidOut; }

// Stores a plain pointer without owning it, so the component has to be removed before it dies.
// Adding it twice has no effect; a duplicate would be laid out twice per pass.
void LayoutRebuilder::Add(LayoutGroup* g) {
    auto& v = S().groups;
    if (std::find(v.begin(), v.end(), g) == v.end()) v.push_back(g);
}
void LayoutRebuilder::Remove(LayoutGroup* g) { std::erase(S().groups, g); }
void LayoutRebuilder::Add(ContentSizeFitter* f) {
    auto& v = S().fitters;
    if (std::find(v.begin(), v.end(), f) == v.end()) v.push_back(f);
}
void LayoutRebuilder::Remove(ContentSizeFitter* f) { std::erase(S().fitters, f); }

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
    // Looks at the child's own switch, not at its ancestors: an inactive parent does not change
    // which children count.
    if (!child.gameObject().activeSelf()) return false;
    LayoutElement* e = child.uiLinks().layoutElement;
    // ignoreLayout counts only while its LayoutElement is enabled; disabling the element brings
    // the child back into the layout.
    return !(e && e->isActiveAndEnabled() && e->ignoreLayout());
}

}  // namespace engine
