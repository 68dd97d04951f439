#pragma once

#include "tools/artgen/MathUtil.h"
#include "tools/artgen/Shape.h"

namespace artgen {

// Repeating shapes over a whole w × h picture, as signed distances, so a pattern costs one pass.
enum class Pattern { Rays, Stripes, Dots, Diamonds, Rings, Chevrons, Waves, Honeycomb };

/// The pattern's shape over (0, 0, w, h); `scale` is its period in pixels, (cx, cy) its centre.
Shape PatternShape(Pattern pattern, float w, float h, float scale, float cx, float cy);

}  // namespace artgen
