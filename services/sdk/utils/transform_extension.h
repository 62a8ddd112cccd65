// Layout help for UI trees whose size follows their content.
#pragma once

namespace engine {
class Transform;
}

class TransformExtension {
public:
    /// From `node` up to the root: every UI element with a content-size fitter is laid out again at once, so a
    /// parent that fits its children sees their new sizes in the same frame.
    static void RefreshHierarchySize(engine::Transform* node);
};
