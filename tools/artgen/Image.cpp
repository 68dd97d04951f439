/*
 * Stores pictures as premultiplied floats and converts colours into and out of that form. The
 * constructor, Blend and FromRgba8 multiply colour by alpha on the way in, BlendPixel combines
 * pixels already in that form, and ToRgba8 divides the alpha out again.
 */
#include "tools/artgen/Image.h"

#include <cmath>

#include "tools/artgen/MathUtil.h"

namespace artgen {

namespace {

// Clamps before the cast, as a value beyond 255 would not fit the byte; 0.5 becomes 127.5 and
// rounds to 128.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(value) * 255.0f));
}

}  // namespace

Rgba Hex(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Rgba Mix(Rgba from, Rgba to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

Rgba Lighter(Rgba colour, float t) {
    // Giving white the colour's own alpha leaves the opacity unchanged by the mix.
    return Mix(colour, Rgba{1, 1, 1, colour.a}, t);
}
Rgba Darker(Rgba colour, float t) {
    return Mix(colour, Rgba{0, 0, 0, colour.a}, t);
}

Image::Image(int width, int height, Rgba fill)
    : m_Width(width),
      m_Height(height),
      m_Pixels(static_cast<std::size_t>(width) * height,
               Pixel{fill.r * fill.a, fill.g * fill.a, fill.b * fill.a, fill.a}) {}

Pixel Image::Sample(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return {};
    return At(x, y);
}

void Image::Blend(int x, int y, Rgba colour, float coverage) {
    const float a = Clamp01(colour.a * coverage);
    if (a <= 0.0f) return;
    BlendPixel(x, y, Pixel{colour.r * a, colour.g * a, colour.b * a, a});
}

void Image::BlendPixel(int x, int y, const Pixel& source) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    Pixel& d = At(x, y);
    // The old pixel keeps the share the source leaves uncovered: half-transparent white, stored as
    // 0.5 in all four components, over opaque black gives 0.5 grey with alpha 1.
    const float keep = 1.0f - source.a;
    d.r = source.r + d.r * keep;
    d.g = source.g + d.g * keep;
    d.b = source.b + d.b * keep;
    d.a = source.a + d.a * keep;
}

std::vector<std::uint8_t> Image::ToRgba8() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(m_Pixels.size() * 4);
    for (const Pixel& p : m_Pixels) {
        const std::uint8_t alpha = ToByte(p.a);
        // Tests the rounded byte, so an alpha below about 0.002 also counts as zero. This avoids a
        // division by zero and gives invisible pixels the same four bytes.
        if (alpha == 0) {
            bytes.insert(bytes.end(), {0, 0, 0, 0});
            continue;
        }
        bytes.push_back(ToByte(p.r / p.a));
        bytes.push_back(ToByte(p.g / p.a));
        bytes.push_back(ToByte(p.b / p.a));
        bytes.push_back(alpha);
    }
    return bytes;
}

std::vector<std::uint8_t> Image::ToRgb8(Rgba backdrop) const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(m_Pixels.size() * 3);
    for (const Pixel& p : m_Pixels) {
        const float keep = 1.0f - p.a;
        // The stored colour already includes its alpha, so only the backdrop is scaled; the
        // backdrop's own alpha is ignored.
        bytes.push_back(ToByte(p.r + backdrop.r * keep));
        bytes.push_back(ToByte(p.g + backdrop.g * keep));
        bytes.push_back(ToByte(p.b + backdrop.b * keep));
    }
    return bytes;
}

// The caller must supply width * height * 4 bytes, since the buffer is read without a length.
Image Image::FromRgba8(int width, int height, const std::uint8_t* bytes) {
    Image image(width, height);
    for (std::size_t i = 0; i < image.m_Pixels.size(); ++i) {
        const float a = static_cast<float>(bytes[i * 4 + 3]) / 255.0f;
        image.m_Pixels[i] = Pixel{static_cast<float>(bytes[i * 4]) / 255.0f * a,
                                  static_cast<float>(bytes[i * 4 + 1]) / 255.0f * a,
                                  static_cast<float>(bytes[i * 4 + 2]) / 255.0f * a, a};
    }
    return image;
}

}  // namespace artgen
