// A screen of 1,000 UI elements shared by the UI benchmarks: 40 cards in a grid, each a sliced panel with
// icons, labels and buttons laid out by a row group, inside a grid group.
//   bench::BuildScreen1000();   // into the current world, under a new canvas "UI"
#pragma once

namespace bench {

/// Builds the screen; returns nothing, the objects belong to the world.
void BuildScreen1000();

}  // namespace bench
