/*
 * Keeps two process-wide lists: the sorting layer names, whose positions give the draw order, and
 * the live drawables, which enter on construction and leave on destruction. A renderer looks its
 * layer up by name whenever it is asked for its index, so a replaced layer list takes effect at
 * once.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/time/frame_loop.h"

namespace engine {

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    // The static makes this register once, on first use; an engine reset then leaves only
    // "Default".
    static const bool hooked = [] {
        FrameLoop::AddResetHook([] { Layers() = {"Default"}; });
        return true;
    }();
    (void)hooked;
    return layers;
}
std::vector<WorldDrawable*>& Drawables() {
    static std::vector<WorldDrawable*> all;
    return all;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    Layers() = std::move(names);
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& l = Layers();
    int fallback = 0;
    for (size_t i = 0; i < l.size(); ++i) {
        if (l[i] == name) return static_cast<int>(i);
        if (l[i] == "Default") fallback = static_cast<int>(i);
    }
    return fallback;
}

const std::vector<std::string>& SortingLayers::names() { return Layers(); }

WorldDrawable::WorldDrawable() {
    slot_ = Drawables().size();
    Drawables().push_back(this);
}

WorldDrawable::~WorldDrawable() {
    auto& all = Drawables();
    if (slot_ < all.size() && all[slot_] == this) {
        // The last entry fills the gap and learns its new slot, so removal needs no search but
        // changes the order: destroying A in {A, B, C} leaves {C, B}.
        all[slot_] = all.back();
        all[slot_]->slot_ = slot_;
        all.pop_back();
    }
}

const std::vector<WorldDrawable*>& WorldDrawable::all() { return Drawables(); }

Renderer::Renderer() = default;

float Renderer::SortingDepth() const { return transform().position().z; }

}  // namespace engine
