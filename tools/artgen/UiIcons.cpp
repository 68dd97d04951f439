/*
 * Draws the line glyphs, either bare or on a glossy round button. Both functions take their glyph
 * from one helper, which builds it as a single shape in proportions of a square, so a glyph looks
 * the same at any size and in both uses. The callers then paint shadows, body and glyph in layers,
 * from back to front.
 */
#include "tools/artgen/Draw.h"
#include "tools/artgen/MathUtil.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/UiKit.h"

namespace artgen {

using namespace palette;

namespace {

// The glyph in a square of side s whose top-left is (ox, oy).
Shape GlyphShape(Glyph glyph, float ox, float oy, float s) {
    // Maps fractions of the square to pixels: at the origin with s = 72, p(0.5, 0.25) is (36, 18).
    // The stroke radius w is then 5.4, so lines are 10.8 pixels thick.
    auto p = [&](float x, float y) { return Vec2{ox + x * s, oy + y * s}; };
    const float w = s * 0.075f;
    switch (glyph) {
        case Glyph::Close:
            return Union(Capsule(p(0.3f, 0.3f), p(0.7f, 0.7f), w), Capsule(p(0.7f, 0.3f), p(0.3f, 0.7f), w));
        case Glyph::Back:
            return Union(Capsule(p(0.6f, 0.24f), p(0.34f, 0.5f), w),
                         Capsule(p(0.34f, 0.5f), p(0.6f, 0.76f), w));
        case Glyph::Forward:
            return Union(Capsule(p(0.4f, 0.24f), p(0.66f, 0.5f), w),
                         Capsule(p(0.66f, 0.5f), p(0.4f, 0.76f), w));
        case Glyph::Plus:
            return Union(Capsule(p(0.26f, 0.5f), p(0.74f, 0.5f), w),
                         Capsule(p(0.5f, 0.26f), p(0.5f, 0.74f), w));
        case Glyph::Minus:
            return Capsule(p(0.26f, 0.5f), p(0.74f, 0.5f), w);
        case Glyph::Tick:
            return Union(Capsule(p(0.26f, 0.52f), p(0.43f, 0.69f), w),
                         Capsule(p(0.43f, 0.69f), p(0.75f, 0.33f), w));
        case Glyph::Menu:
            return Union(Union(Capsule(p(0.24f, 0.3f), p(0.76f, 0.3f), w * 0.8f),
                               Capsule(p(0.24f, 0.5f), p(0.76f, 0.5f), w * 0.8f)),
                         Capsule(p(0.24f, 0.7f), p(0.76f, 0.7f), w * 0.8f));
        case Glyph::Info:
            return Union(Circle(ox + 0.5f * s, oy + 0.27f * s, w * 1.1f),
                         Capsule(p(0.5f, 0.45f), p(0.5f, 0.74f), w));
        case Glyph::Play:
            // Growing the triangle rounds its corners to match the round caps of the other glyphs.
            return Grow(Polygon({p(0.38f, 0.28f), p(0.74f, 0.5f), p(0.38f, 0.72f)}), s * 0.04f);
    }
    // The switch returns for each listed Glyph; a value outside the enum gets a circle of zero
    // radius.
    return Circle(0, 0, 0);
}

}  // namespace

Image GlyphIcon(Glyph glyph, int size, Rgba colour) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const Shape shape = GlyphShape(glyph, 0, 0, s);
    Shadow(image, shape, kShadow, s * 0.06f, 0, s * 0.03f);
    Fill(image, shape, Solid(colour));
    return image;
}

Image RoundGlyphButton(Glyph glyph, int size, Rgba base) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const float c = s / 2;
    const float r = s * 0.44f;
    Shadow(image, Circle(c, c + s * 0.04f, r), kShadow, s * 0.06f, 0, s * 0.02f);
    // The darker disc sits 0.035 s lower and shows as a lip. At size 80 the radius is 35.2, so the
    // lip ends at 78, still inside the picture.
    Fill(image, Circle(c, c + s * 0.035f, r), Solid(Darker(base, 0.35f)));
    Fill(image, Circle(c, c, r), Vertical(c - r, c + r, Lighter(base, 0.3f), base));
    Fill(image, Outline(Circle(c, c, r - s * 0.02f), s * 0.03f), Solid(kWhite.WithAlpha(0.85f)));
    Fill(image, Intersect(Circle(c, c, r * 0.86f), Ellipse(c, c - r * 0.5f, r * 0.7f, r * 0.38f)),
         Solid(kWhite.WithAlpha(0.25f)), 2);
    // The glyph's square encloses the disc, with its top left at (c - r, c - r), so the glyph
    // grows with the disc and not with the whole picture.
    const Shape mark = GlyphShape(glyph, c - r, c - r, 2 * r);
    // The dark copy goes down before the white mark, so that just its lower edge shows.
    Fill(image, Offset(mark, 0, s * 0.02f), Solid(Darker(base, 0.45f).WithAlpha(0.6f)));
    Fill(image, mark, Solid(kWhite));
    return image;
}

}  // namespace artgen
