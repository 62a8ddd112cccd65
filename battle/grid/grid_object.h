// One cell of a placement grid: its record and its view, which grows to the cell's size when shown (if the
// cell is free), shrinks away and switches off when hidden, and bobs while selected.
//   cell.Init({x, y, true});  cell.Show();  cell.Hide();
#pragma once

#include "engine/core/component.h"

/// A cell: its column, its row, and whether it is free.
struct GridArgs {
    int x = 0;
    int y = 0;
    bool available = true;
};

class GridObject : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kHideSeconds = 0.5f;

    /// The cell's record; a copy, linked again whenever the grid changes it.
    GridArgs gridArgs;

    GridObject() { wantsFrameCalls_ = false; }

    void Init(GridArgs args) { gridArgs = args; }
    /// Grows to the cell's size in 0.5 s when the cell is free (the object stays as active as it was).
    void Show();
    /// Shrinks to nothing in 0.5 s, then switches the object off.
    void Hide();
    /// Bobs up and down by 0.1 without end.
    void OnSelected();
    /// Settles back at local height 0 in 0.3 s.
    void OnDeselected();

protected:
    void OnDestroy() override;
};
