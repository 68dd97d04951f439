#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

/// A straight-alpha colour, components 0..1.
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

/// 0xRRGGBB as a colour.
Rgba Hex(std::uint32_t rgb, float alpha = 1.0f);
Rgba Mix(Rgba from, Rgba to, float t);
/// Towards white by t (0..1).
Rgba Lighter(Rgba colour, float t);
/// Towards black by t (0..1).
Rgba Darker(Rgba colour, float t);

/// A premultiplied pixel; every drawing operation blends in this form.
struct Pixel {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

/// A float RGBA picture with premultiplied alpha, row 0 at the top. Values are owned; copies are deep.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = {0, 0, 0, 0});

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool Empty() const { return m_Width == 0 || m_Height == 0; }

    Pixel& At(int x, int y) { return m_Pixels[static_cast<std::size_t>(y) * m_Width + x]; }
    const Pixel& At(int x, int y) const { return m_Pixels[static_cast<std::size_t>(y) * m_Width + x]; }
    /// The pixel or transparent outside the picture.
    Pixel Sample(int x, int y) const;

    /// Source-over blend of a straight colour with the given coverage (0..1).
    void Blend(int x, int y, Rgba colour, float coverage);
    /// Source-over blend of a premultiplied pixel.
    void BlendPixel(int x, int y, const Pixel& source);

    /// 8-bit straight RGBA bytes in memory order R, G, B, A, rounded.
    std::vector<std::uint8_t> ToRgba8() const;
    /// 8-bit RGB bytes composited over the given opaque backdrop.
    std::vector<std::uint8_t> ToRgb8(Rgba backdrop) const;
    /// A picture from straight 8-bit RGBA bytes.
    static Image FromRgba8(int width, int height, const std::uint8_t* bytes);

private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<Pixel> m_Pixels;
};

}  // namespace artgen
