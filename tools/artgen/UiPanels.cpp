/*
 * Draws reusable interface pieces: button and panel bodies, a busy indicator, stars and light
 * effects. Each function starts with a new picture or, for the grey version, a copy, and builds it
 * up in layers, so later fills cover earlier ones. Dimensions of the round effects are fractions
 * of the picture size, while the button keeps fixed pixel insets and corners, which the slicing
 * borders chosen by callers depend on.
 */
#include "tools/artgen/Draw.h"
#include "tools/artgen/MathUtil.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Patterns.h"
#include "tools/artgen/UiKit.h"

namespace artgen {

using namespace palette;

Image GlossyButton(Rgba base, int width, int height) {
    Image image(width, height);
    const float w = static_cast<float>(width);
    // The 14 rows outside the body are 2 above it, 6 for the lip and 6 for the shadow. At a height
    // of 88 the body is 74 tall and ends at row 76, and the lip ends at 82.
    const float bodyH = static_cast<float>(height) - 14;
    const float r = 24;
    const Shape body = RoundRect(4, 2, w - 8, bodyH, r);
    Shadow(image, Offset(body, 0, 6), kShadow, 6, 0, 3);
    Fill(image, Offset(body, 0, 6), Solid(Darker(base, 0.35f)));
    Fill(image, body, Vertical(2, 2 + bodyH, Lighter(base, 0.28f), base));
    // Intersecting with the body shrunk by 3 keeps the highlight off the rim, even at the corners.
    Fill(image, Intersect(Grow(body, -3), RoundRect(10, 6, w - 20, bodyH * 0.42f, r * 0.7f)),
         Vertical(6, 6 + bodyH * 0.42f, kWhite.WithAlpha(0.45f), kWhite.WithAlpha(0.12f)));
    Fill(image, Outline(body, 2), Solid(Darker(base, 0.3f).WithAlpha(0.5f)));
    return image;
}

Image Panel(Paint fill, int size, float radius, float shadow, Rgba stroke) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    // The body starts at 0.7 of the shadow margin, not the full margin, leaving 1.3 of it below
    // for the shadow, which falls downwards. With a shadow of 10 that is 7 pixels above and 13
    // below.
    const Shape body = RoundRect(shadow, shadow * 0.7f, s - 2 * shadow, s - 2 * shadow, radius);
    if (shadow > 0) Shadow(image, body, kShadow, shadow * 0.8f, 0, shadow * 0.3f);
    Fill(image, body, fill);
    // Centring a 3-pixel band 1.5 pixels inside the edge keeps the stroke within the body, so it
    // does not spread into the margin. The default stroke has zero alpha and is skipped.
    if (stroke.a > 0) Fill(image, Outline(Grow(body, -1.5f), 3), Solid(stroke));
    return image;
}

Image WhiteRounded(int size, float radius) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    Fill(image, RoundRect(0, 0, s, s, radius), Solid(kWhite));
    return image;
}

Image Desaturated(const Image& source, float lighten) {
    Image out = source;
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            Pixel& p = out.At(x, y);
            if (p.a <= 0.0f) continue;
            // Dividing by alpha recovers the true colour, and clear pixels were skipped above to
            // avoid dividing by zero. Lightening then closes part of the gap to white: luma 0.2
            // with 0.3 gives 0.44.
            const float luma = (0.299f * p.r + 0.587f * p.g + 0.114f * p.b) / p.a;
            const float v = Lerp(luma, 1.0f, lighten);
            p = {v * 0.96f * p.a, v * 0.97f * p.a, v * 1.02f * p.a, p.a};
        }
    }
    return out;
}

Image Spinner(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    for (int i = 0; i < 12; ++i) {
        // The negated angle places the dots anticlockwise from the top, so dot 3 is at the left.
        // Dividing the fade by 13 keeps the last of the 12 visible: its fade is 2/13, for an alpha
        // of about 0.28.
        const float angle = 2 * kPi * static_cast<float>(i) / 12.0f;
        const float fade = 1.0f - static_cast<float>(i) / 13.0f;
        const float r = s * (0.05f + 0.035f * fade);
        Fill(image, Circle(s / 2 + s * 0.36f * Sin(-angle), s / 2 - s * 0.36f * Cos(-angle), r),
             Solid(kWhite.WithAlpha(0.15f + 0.85f * fade)));
    }
    return image;
}

Image GoldStar(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const float c = s / 2;
    Shadow(image, Star(c, c + s * 0.03f, s * 0.44f, s * 0.2f, 5), kShadow, s * 0.05f, 0, s * 0.03f);
    // The edge star is grown by 0.02 s and the gold one by 0.01 s, so a thin rim shows around it,
    // thicker below because the edge star also sits lower.
    Fill(image, Grow(Star(c, c + s * 0.02f, s * 0.42f, s * 0.19f, 5), s * 0.02f), Solid(kGoldEdge));
    Fill(image, Grow(Star(c, c, s * 0.42f, s * 0.19f, 5), s * 0.01f),
         Linear({c - s * 0.3f, c - s * 0.4f}, {c + s * 0.3f, c + s * 0.4f},
                {{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDeep}}));
    Fill(image,
         Intersect(Star(c, c, s * 0.42f, s * 0.19f, 5),
                   Ellipse(c - s * 0.1f, c - s * 0.18f, s * 0.25f, s * 0.14f)),
         Solid(kWhite.WithAlpha(0.35f)), 2);
    return image;
}

Image Sparkle(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const float c = s / 2;
    Fill(image, Circle(c, c, s * 0.45f),
         Radial({c, c}, s * 0.45f, {{0, kWhite.WithAlpha(0.55f)}, {1, kWhite.WithAlpha(0)}}));
    Fill(image, Star(c, c, s * 0.48f, s * 0.07f, 4), Solid(kWhite));
    // An eighth of a turn puts the four small tips midway between the large ones.
    Fill(image, Star(c, c, s * 0.24f, s * 0.05f, 4, kPi / 4), Solid(kWhite.WithAlpha(0.8f)));
    return image;
}

Image Glow(int size, Rgba colour) {
    Image image(size, size);
    const float c = static_cast<float>(size) / 2;
    // Alpha falls to zero exactly at the circle's edge, so no outline shows. The middle stop is
    // half the caller's alpha: 0.7 at the centre gives 0.35 at 40 percent of the radius.
    Fill(image, Circle(c, c, c),
         Radial({c, c}, c,
                {{0, colour}, {0.4f, colour.WithAlpha(colour.a * 0.5f)}, {1, colour.WithAlpha(0)}}));
    return image;
}

Image RayBurst(int size, Rgba colour, int rays) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const float c = s / 2;
    // The ray pattern covers the whole square, so the circle trims it and the gradient fades it
    // out at the same radius.
    Fill(
        image, Intersect(PatternShape(Pattern::Rays, s, s, static_cast<float>(rays), c, c), Circle(c, c, c)),
        Radial({c, c}, c, {{0, colour}, {0.6f, colour.WithAlpha(colour.a * 0.5f)}, {1, colour.WithAlpha(0)}}),
        1.5f);
    return image;
}

}  // namespace artgen
