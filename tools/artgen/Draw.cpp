/*
 * Software drawing on images, in two families. Fill, Shadow and InnerGlow walk the pixels around a
 * shape, turn its signed distance (negative inside) into coverage and blend a colour, which for
 * Fill comes from a Paint made by Solid, Linear, Vertical or Radial. The other functions resample,
 * recolour, blur, crop, rotate or layer whole pictures; apart from DrawImage and Composite, which
 * write to a target, they return a new image. Pixels hold colour already multiplied by alpha, so
 * each operation that scales alpha must scale the colour channels too.
 */
#include "tools/artgen/Draw.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/MathUtil.h"

namespace artgen {

namespace {

Rgba SampleStops(const std::vector<Stop>& stops, float t) {
    if (t <= stops.front().at) return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            const float span = stops[i].at - stops[i - 1].at;
            const float k = span > 0 ? (t - stops[i - 1].at) / span : 1.0f;
            return Mix(stops[i - 1].colour, stops[i].colour, k);
        }
    }
    return stops.back().colour;
}

struct PixelSpan {
    int x0, y0, x1, y1;
};

// Gives a half-open pixel range clipped to the image. A box from 10.2 to 19.6 with margin 2 yields
// 8 to 23, so columns 8 through 22 are visited. A box wholly outside the image yields an empty
// range and the loops do nothing.
PixelSpan Visit(const Image& image, const Box& box, float margin) {
    return {std::max(0, static_cast<int>(std::floor(box.x0 - margin))),
            std::max(0, static_cast<int>(std::floor(box.y0 - margin))),
            std::min(image.Width(), static_cast<int>(std::ceil(box.x1 + margin)) + 1),
            std::min(image.Height(), static_cast<int>(std::ceil(box.y1 + margin)) + 1)};
}

}  // namespace

Paint Solid(Rgba colour) {
    return [colour](float, float) { return colour; };
}

// Projects the point onto the line, so t stays constant across it: from (0, 0) to (10, 0), the
// point (5, 7) gets t = 0.5. The two ends must differ because their squared distance is the
// divisor. The paint owns its copy of the stops and can outlive the call.
Paint Linear(Vec2 from, Vec2 to, std::vector<Stop> stops) {
    const float ex = to.x - from.x;
    const float ey = to.y - from.y;
    const float len2 = ex * ex + ey * ey;
    return [=, stops = std::move(stops)](float x, float y) {
        return SampleStops(stops, ((x - from.x) * ex + (y - from.y) * ey) / len2);
    };
}

Paint Vertical(float y0, float y1, Rgba top, Rgba bottom) {
    return Linear({0, y0}, {0, y1}, {{0, top}, {1, bottom}});
}

Paint Radial(Vec2 centre, float radius, std::vector<Stop> stops) {
    return [=, stops = std::move(stops)](float x, float y) {
        const float dx = x - centre.x;
        const float dy = y - centre.y;
        return SampleStops(stops, Sqrt(dx * dx + dy * dy) / radius);
    };
}

void Fill(Image& image, const Shape& shape, const Paint& paint, float feather) {
    const PixelSpan s = Visit(image, shape.bounds, feather + 1);
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // With feather 1, a pixel centre half a pixel inside the edge gets full coverage, one
            // on the edge gets 0.5, and one half a pixel outside gets none.
            const float coverage = Clamp01(0.5f - shape.distance(px, py) / feather);
            if (coverage > 0.0f) image.Blend(x, y, paint(px, py), coverage);
        }
    }
}

void Shadow(Image& image, const Shape& shape, Rgba colour, float blur, float dx, float dy) {
    // Sigma is half the blur, so coverage is 0.5 on the moved edge and about 0.02 at a distance of
    // blur outside it. The floor of 0.5 avoids dividing by zero when blur is 0.
    const float sigma = std::max(blur, 0.5f) / 2.0f;
    Box box = shape.bounds;
    box = {box.x0 + dx, box.y0 + dy, box.x1 + dx, box.y1 + dy};
    // The margin reaches at least three sigma, where coverage has fallen to about 0.0013. That is
    // below the 0.002 cutoff used in the loop, so the box leaves no visible border.
    const PixelSpan s = Visit(image, box, blur * 1.5f + 1);
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) {
            const float d =
                shape.distance(static_cast<float>(x) + 0.5f - dx, static_cast<float>(y) + 0.5f - dy);
            // A Gaussian-blurred edge: half the error-function complement of the signed distance.
            const float coverage = 0.5f * Erfc(d / (sigma * 1.41421356f));
            if (coverage > 0.002f) image.Blend(x, y, colour, coverage);
        }
    }
}

void InnerGlow(Image& image, const Shape& shape, Rgba colour, float width) {
    const PixelSpan s = Visit(image, shape.bounds, 1);
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) {
            const float d = shape.distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (d > 0.5f) continue;
            const float inside = Clamp01(0.5f - d);
            // The glow is strongest on the edge and gone at depth width; with width 10 it is at
            // half strength 5 pixels in. The separate inside factor only smooths the outer edge.
            const float glow = 1.0f - Smoothstep(0.0f, width, -d);
            image.Blend(x, y, colour, inside * glow);
        }
    }
}

Image Resize(const Image& source, int width, int height) {
    Image out(width, height);
    const float sx = static_cast<float>(source.Width()) / static_cast<float>(width);
    const float sy = static_cast<float>(source.Height()) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Pixel sum;
            // One shrinking axis is enough to choose averaging for both, since bilinear sampling
            // would skip source pixels there. Going from 100 to 40 columns, sx is 2.5 and output
            // column 1 covers 2.5 to 5.0: half of column 2 and all of columns 3 and 4.
            if (sx > 1.0f || sy > 1.0f) {
                // Area average over the source footprint, each source pixel weighted by its overlap.
                const float fx0 = static_cast<float>(x) * sx, fx1 = fx0 + sx;
                const float fy0 = static_cast<float>(y) * sy, fy1 = fy0 + sy;
                float total = 0.0f;
                for (int j = static_cast<int>(fy0); j < static_cast<int>(std::ceil(fy1)); ++j) {
                    const float wy =
                        std::min(fy1, static_cast<float>(j + 1)) - std::max(fy0, static_cast<float>(j));
                    for (int i = static_cast<int>(fx0); i < static_cast<int>(std::ceil(fx1)); ++i) {
                        const float wx =
                            std::min(fx1, static_cast<float>(i + 1)) - std::max(fx0, static_cast<float>(i));
                        // Rounding can push the end of the footprint just past the last source
                        // pixel, hence the clamp on both indices.
                        const Pixel p =
                            source.Sample(std::min(i, source.Width() - 1), std::min(j, source.Height() - 1));
                        const float w = wx * wy;
                        sum = {sum.r + p.r * w, sum.g + p.g * w, sum.b + p.b * w, sum.a + p.a * w};
                        total += w;
                    }
                }
                sum = {sum.r / total, sum.g / total, sum.b / total, sum.a / total};
            } else {
                // The half-pixel shifts line up pixel centres rather than corners. Doubling a
                // picture maps output column 0 to -0.25, and the clamp in the lookup then repeats
                // the border column.
                const float fx = (static_cast<float>(x) + 0.5f) * sx - 0.5f;
                const float fy = (static_cast<float>(y) + 0.5f) * sy - 0.5f;
                const int ix = static_cast<int>(std::floor(fx));
                const int iy = static_cast<int>(std::floor(fy));
                const float tx = fx - static_cast<float>(ix);
                const float ty = fy - static_cast<float>(iy);
                auto at = [&](int i, int j) {
                    return source.At(std::clamp(i, 0, source.Width() - 1),
                                     std::clamp(j, 0, source.Height() - 1));
                };
                const Pixel a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
                auto mix = [&](float pa, float pb, float pc, float pd) {
                    return Lerp(Lerp(pa, pb, tx), Lerp(pc, pd, tx), ty);
                };
                sum = {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b),
                       mix(a.a, b.a, c.a, d.a)};
            }
            out.At(x, y) = sum;
        }
    }
    return out;
}

void DrawImage(Image& target, const Image& source, float x, float y, float width, float height,
               float opacity) {
    const int w = std::max(1, static_cast<int>(std::lround(width)));
    const int h = std::max(1, static_cast<int>(std::lround(height)));
    // A picture already at the target size skips resampling, so its pixels are not softened.
    const Image scaled = (w == source.Width() && h == source.Height()) ? source : Resize(source, w, h);
    Composite(target, scaled, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), opacity);
}

Image Silhouette(const Image& source, Rgba colour) {
    Image out(source.Width(), source.Height());
    for (int y = 0; y < source.Height(); ++y) {
        for (int x = 0; x < source.Width(); ++x) {
            // A pixel with alpha 0.5 under a colour with alpha 0.4 ends with alpha 0.2, and the
            // colour is multiplied by the same 0.2.
            const float a = source.At(x, y).a * colour.a;
            out.At(x, y) = {colour.r * a, colour.g * a, colour.b * a, a};
        }
    }
    return out;
}

Image Tinted(const Image& source, Rgba tint) {
    Image out = source;
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            Pixel& p = out.At(x, y);
            p = {p.r * tint.r * tint.a, p.g * tint.g * tint.a, p.b * tint.b * tint.a, p.a * tint.a};
        }
    }
    return out;
}

Image Blur(const Image& source, int radius) {
    Image a = source;
    Image b(source.Width(), source.Height());
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    // Horizontal and vertical passes alternate, three of each. The swap after each pass makes the
    // newest result the next input, so the final picture ends up in a. Radius 2 averages 5 samples
    // per pass and spreads a pixel up to 6 away in each direction.
    for (int pass = 0; pass < 6; ++pass) {
        const bool horizontal = pass % 2 == 0;
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x) {
                Pixel sum;
                for (int k = -radius; k <= radius; ++k) {
                    const Pixel p = horizontal ? a.Sample(x + k, y) : a.Sample(x, y + k);
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
                }
                b.At(x, y) = {sum.r * norm, sum.g * norm, sum.b * norm, sum.a * norm};
            }
        }
        std::swap(a, b);
    }
    return a;
}

Image CropToContent(const Image& source) {
    int x0 = source.Width(), y0 = source.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < source.Height(); ++y) {
        for (int x = 0; x < source.Width(); ++x) {
            // Alpha below one 8-bit step counts as empty.
            if (source.At(x, y).a < 1.0f / 255.0f) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    // x1 is still -1 when no pixel qualified; a 1 x 1 image stands in for an empty one.
    if (x1 < 0) return Image(1, 1);
    Image out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) out.At(x, y) = source.At(x0 + x, y0 + y);
    return out;
}

Image Rotated(const Image& source, float radians) {
    Image out(source.Width(), source.Height());
    const float cx = static_cast<float>(source.Width()) / 2.0f;
    const float cy = static_cast<float>(source.Height()) / 2.0f;
    const float c = Cos(radians);
    const float s = Sin(radians);
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx;
            const float dy = static_cast<float>(y) + 0.5f - cy;
            // Works backwards from each output pixel to its source position, so the result has no
            // holes. For a quarter turn, a pixel right of the centre reads from above it, which is
            // clockwise with y pointing down.
            const float fx = cx + dx * c + dy * s - 0.5f;
            const float fy = cy - dx * s + dy * c - 0.5f;
            const int ix = static_cast<int>(std::floor(fx));
            const int iy = static_cast<int>(std::floor(fy));
            const float tx = fx - static_cast<float>(ix);
            const float ty = fy - static_cast<float>(iy);
            const Pixel a = source.Sample(ix, iy), b = source.Sample(ix + 1, iy);
            const Pixel p = source.Sample(ix, iy + 1), q = source.Sample(ix + 1, iy + 1);
            auto mix = [&](float pa, float pb, float pc, float pd) {
                return Lerp(Lerp(pa, pb, tx), Lerp(pc, pd, tx), ty);
            };
            out.At(x, y) = {mix(a.r, b.r, p.r, q.r), mix(a.g, b.g, p.g, q.g), mix(a.b, b.b, p.b, q.b),
                            mix(a.a, b.a, p.a, q.a)};
        }
    }
    return out;
}

void Composite(Image& target, const Image& source, int x, int y, float opacity) {
    for (int j = 0; j < source.Height(); ++j) {
        for (int i = 0; i < source.Width(); ++i) {
            const Pixel p = source.At(i, j);
            if (p.a <= 0.0f) continue;
            target.BlendPixel(x + i, y + j, {p.r * opacity, p.g * opacity, p.b * opacity, p.a * opacity});
        }
    }
}

}  // namespace artgen
