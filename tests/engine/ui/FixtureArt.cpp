/*
 * Draws a small sprite atlas and a gradient pixel by pixel and saves them as PNG files, with a
 * JSON description of the atlas beside its picture. The shape functions work from the signed
 * distance between a pixel's centre and the shape's edge, which Coverage turns into alpha. The
 * cell positions passed to them must agree with the rectangles in the JSON, because nothing
 * derives one from the other.
 */
#include "tests/engine/ui/FixtureArt.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"

namespace engine::testing {

namespace {
// Coverage of a pixel by a shape given its signed distance (negative inside), one pixel of soft edge.
float Coverage(float distance) {
    // A distance of -0.5 or less gives 1, the edge itself 0.5, and 0.5 or more gives 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Measures from the box centre by shrinking the box by the radius and then subtracting the radius
// again. With half sizes 31 and radius 14, the point (31, 0) gives qx = 14 and qy = -17, so the
// result is 14 + 0 - 14 = 0, on the edge.
float RoundedBoxDistance(float x, float y, float halfWidth, float halfHeight, float radius) {
    float qx = std::fabs(x) - (halfWidth - radius), qy = std::fabs(y) - (halfHeight - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

void Put(Texture& texture, int x, int y, float r, float g, float b, float a) {
    texture.At(x, y) = ToRgba8({r, g, b, a});
}

// A white rounded box with a grey rim, in the square cell at (left, top).
void RoundedBox(Texture& texture, int left, int top, int size, float radius, float rim) {
    float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float px = static_cast<float>(x) + 0.5f - half, py = static_cast<float>(y) + 0.5f - half;
            // The box is inset by one pixel so that its soft edge ends inside the cell: the
            // outermost column of a straight side has distance 0.5 and so alpha 0.
            float d = RoundedBoxDistance(px, py, half - 1.0f, half - 1.0f, radius);
            float shade = d > -rim ? 0.75f : 1.0f;
            Put(texture, left + x, top + y, shade, shade, shade, Coverage(d));
        }
    }
}

void Coin(Texture& texture, int left, int top, int size) {
    float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float px = static_cast<float>(x) + 0.5f - half, py = static_cast<float>(y) + 0.5f - half;
            float r = std::hypot(px, py);
            float d = r - (half - 1.0f);
            bool rim = r > half - 7.0f;
            // For a 64 pixel coin this is the arc between radii 14 and 20, in the quadrant where x
            // and y are both low.
            bool shine = px < -4.0f && py < -4.0f && r < half - 12.0f && r > half - 18.0f;
            float red = rim ? 0.85f : 1.0f, green = rim ? 0.55f : 0.78f, blue = rim ? 0.05f : 0.2f;
            if (shine) red = green = blue = 1.0f;
            Put(texture, left + x, top + y, red, green, blue, Coverage(d));
        }
    }
}

void Ring(Texture& texture, int left, int top, int size, float thickness) {
    float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float px = static_cast<float>(x) + 0.5f - half, py = static_cast<float>(y) + 0.5f - half;
            float r = std::hypot(px, py);
            // The larger of the two distances keeps only what is inside the outer circle and
            // outside the hole. For size 128 and thickness 22 the band runs from radius 41 to 63.
            float outer = r - (half - 1.0f), inner = (half - 1.0f - thickness) - r;
            Put(texture, left + x, top + y, 1, 1, 1, Coverage(std::max(outer, inner)));
        }
    }
}
}  // namespace

void WriteFixtureArt(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "Atlases");
    std::filesystem::create_directories(root / "Textures");
    auto atlas = Texture::Create(320, 128);
    RoundedBox(*atlas, 0, 0, 64, 14.0f, 3.0f);
    RoundedBox(*atlas, 64, 0, 64, 22.0f, 0.0f);
    Coin(*atlas, 128, 0, 64);
    Ring(*atlas, 192, 0, 128, 22.0f);
    SavePng(*atlas, root / "Atlases/Fixture.png");
    // The folders must exist by now, since a stream does not create them. The borders of 18 and 24
    // contain the rounded corners, which end 1 + 14 = 15 and 1 + 22 = 23 pixels in, so slicing
    // stretches only straight edges.
    std::ofstream(root / "Atlases/Fixture.atlas.json") << R"({
  "pixelsPerUnit": 100,
  "sprites": [
    { "name": "panel", "rect": [0, 0, 64, 64], "border": [18, 18, 18, 18] },
    { "name": "button", "rect": [64, 0, 64, 64], "border": [24, 24, 24, 24] },
    { "name": "coin", "rect": [128, 0, 64, 64] },
    { "name": "ring", "rect": [192, 0, 128, 128] }
  ]
})";

    auto gradient = Texture::Create(256, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Dividing by 255 rather than 256 lets the last column reach exactly t = 1.
            float t = static_cast<float>(x) / 255.0f;
            Put(*gradient, x, y, 0.49f + 0.51f * t, 0.3f + 0.3f * t, 0.9f - 0.75f * t, 1.0f);
        }
    }
    SavePng(*gradient, root / "Textures/FixtureGradient.png");
}

}  // namespace engine::testing
