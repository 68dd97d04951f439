#pragma once

#include <functional>
#include <vector>

#include "tools/artgen/Image.h"
#include "tools/artgen/Shape.h"

namespace artgen {

/// The colour a fill gives each point, in pixels.
using Paint = std::function<Rgba(float, float)>;

struct Stop {
    float at = 0.0f;
    Rgba colour;
};

Paint Solid(Rgba colour);
/// A gradient along the line from `from` to `to`, clamped at both ends.
Paint Linear(Vec2 from, Vec2 to, std::vector<Stop> stops);
/// A vertical gradient from `top` at y0 to `bottom` at y1.
Paint Vertical(float y0, float y1, Rgba top, Rgba bottom);
/// A gradient by distance from the centre, `radius` mapping to 1.
Paint Radial(Vec2 centre, float radius, std::vector<Stop> stops);

/// Fills the shape with the paint, edges anti-aliased over `feather` pixels.
void Fill(Image& image, const Shape& shape, const Paint& paint, float feather = 1.0f);
/// A soft shadow of the shape: its colour fading out over `blur` pixels each side of the moved edge.
void Shadow(Image& image, const Shape& shape, Rgba colour, float blur, float dx = 0.0f, float dy = 0.0f);
/// A glow inside the shape along its edge, `width` pixels deep.
void InnerGlow(Image& image, const Shape& shape, Rgba colour, float width);

/// Draws `source` scaled into the rectangle (area-averaged when shrinking, bilinear when growing).
void DrawImage(Image& target, const Image& source, float x, float y, float width, float height,
               float opacity = 1.0f);
/// The picture resampled to width × height.
Image Resize(const Image& source, int width, int height);
/// Every pixel's colour replaced by `colour`, keeping alpha (for shadows and tinted masks).
Image Silhouette(const Image& source, Rgba colour);
/// The picture with its colours multiplied by `tint`.
Image Tinted(const Image& source, Rgba tint);
/// A box blur of the given radius, three passes (close to Gaussian).
Image Blur(const Image& source, int radius);
/// The smallest sub-rectangle holding every pixel with alpha.
Image CropToContent(const Image& source);
/// The picture turned clockwise by `radians` about its centre, same size (corners may be cut).
Image Rotated(const Image& source, float radians);
/// Copies `source` with its top-left at (x, y) using source-over.
void Composite(Image& target, const Image& source, int x, int y, float opacity = 1.0f);

}  // namespace artgen
