#pragma once

namespace engine {

class GameObject;

namespace bench {

/// Fills `canvas` (a root canvas on a 720 × 1280 screen) with a typical busy screen for frame
/// benchmarks: `images` coloured images (every fourth one sprite-less, the rest sharing a small
/// texture) in a grid, and `texts` single-line labels of mixed sizes over them.
void BuildUiFrameScene(GameObject& canvas, int images = 200, int texts = 50);

/// Builds a layout tree of about `nodes` objects under `parent`: a vertical group of rows, each a
/// horizontal group of controlled cells with preferred sizes. Returns the tree's root.
GameObject& BuildLayoutTree(GameObject& parent, int nodes = 1000);

}  // namespace bench
}  // namespace engine
