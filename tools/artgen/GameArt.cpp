/*
 * Paints the tiles, cards, badges and bars of the game screens, one independent function per
 * picture. Shapes are sized from the requested pixels and laid down back to front, so the order of
 * the calls decides what stays visible. Nothing is kept between calls here; the functions that
 * draw words or emoji borrow the caller's Fonts, and with it the main-thread rule and the
 * exception for a missing font.
 */
#include "tools/artgen/GameArt.h"

#include <algorithm>

#include "tools/artgen/Currency.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/MathUtil.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Patterns.h"
#include "tools/artgen/UiKit.h"

namespace artgen {

using namespace palette;

Image CheckInTile(TileState state, int size) {
    switch (state) {
        case TileState::UnCheck:
            return Panel(Vertical(0, static_cast<float>(size), Hex(0xFFFFFF), Hex(0xEDE6FF)), size, 24, 8,
                         Hex(0xCDBFFF));
        case TileState::Checking: {
            Image image(size, size);
            const float s = static_cast<float>(size);
            // The body leaves 8 pixels at each side, 6 above and 10 below, as 6 + s - 16 = s - 10.
            // The gradient runs between the same two y values, so change them together.
            const Shape body = RoundRect(8, 6, s - 16, s - 16, 24);
            Shadow(image, body, kGold.WithAlpha(0.9f), 10);
            Fill(image, body, Vertical(6, s - 10, kGoldLight, kOrange));
            Fill(image, Outline(Grow(body, -2), 4), Solid(kWhite));
            return image;
        }
        case TileState::Checked:
            return Panel(Vertical(0, static_cast<float>(size), Hex(0xB9A8F0), Hex(0x8E7AD8)), size, 24, 8,
                         Hex(0xFFFFFF, 0.4f));
    }
    // Reached only for a value outside the enumerators; the caller still gets a transparent
    // picture of the requested size.
    return Image(size, size);
}

Image ColourCard(Rgba colour, int size, float radius) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const Shape body = RoundRect(8, 6, s - 16, s - 16, radius);
    Shadow(image, body, kShadow, 8, 0, 3);
    Fill(image, body, Vertical(6, s - 10, Lighter(colour, 0.2f), Darker(colour, 0.15f)));
    Fill(image, Intersect(body, RoundRect(8, 6, s - 16, (s - 16) * 0.4f, radius)),
         Solid(kWhite.WithAlpha(0.12f)));
    Fill(image, Outline(Grow(body, -2.5f), 3), Solid(kWhite.WithAlpha(0.45f)));
    return image;
}

Image CardFace(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    // The radius and rim widths are plain pixels that do not scale with size, so a bigger picture
    // keeps the same corners for 9-slice use.
    const Shape body = RoundRect(0, 0, s, s, 30);
    Fill(image, body, Vertical(0, s, Hex(0xFFF8E6), Hex(0xFFE9B8)));
    Fill(image, Outline(Grow(body, -5), 8),
         Linear({0, 0}, {s, s}, {{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDeep}}));
    Fill(image, Outline(Grow(body, -12), 2), Solid(kGoldEdge.WithAlpha(0.5f)));
    return image;
}

Image CardCell(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const Shape body = RoundRect(2, 2, s - 4, s - 4, 18);
    Fill(image, body, Vertical(2, s - 2, Hex(0xFFFFFF), Hex(0xF6F0FF)));
    InnerGlow(image, body, Hex(0x8B69FF, 0.35f), 8);
    Fill(image, Outline(body, 2), Solid(Hex(0xD9CCFF)));
    return image;
}

Image PrizeBurst(int size, int level) {
    const Rgba colours[] = {Hex(0x8CF2A2), Hex(0xFFE066), Hex(0xFF9A3C)};
    // Only the colour index is clamped. Levels 0, 1 and 2 give 4, 7 and 10 stars below; level 3
    // would keep the last colour but draw 13.
    const Rgba colour = colours[std::clamp(level, 0, 2)];
    Image image = RayBurst(size, colour.WithAlpha(0.85f), 12 + 4 * level);
    Composite(image, Glow(size, kWhite.WithAlpha(0.8f)), 0, 0);
    const float s = static_cast<float>(size);
    // The seed depends on level alone, which keeps the layout repeatable. The loop draws angle,
    // distance and radius in that order, so an extra draw in between would shift the stars after
    // it.
    Random random(static_cast<std::uint64_t>(level) + 11);
    for (int i = 0; i < 4 + 3 * level; ++i) {
        const float a = random.Range(0, 2 * kPi);
        const float d = random.Range(0.25f, 0.42f) * s;
        const float r = random.Range(0.03f, 0.06f) * s;
        // Angle zero points up and grows clockwise, because y runs downwards. The farthest tip
        // lies 0.42 + 0.06 = 0.48 of the size from the centre, so no star is cut off at the edge.
        Fill(image, Star(s / 2 + d * Sin(a), s / 2 - d * Cos(a), r, r * 0.25f, 4), Solid(kWhite));
    }
    return image;
}

Image StarBadge(Fonts& fonts, int size, const char* word) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const float c = s / 2;
    const Shape burst = Star(c, c * 0.92f, s * 0.42f, s * 0.36f, 16);
    Shadow(image, burst, kShadow, s * 0.05f, 0, s * 0.03f);
    Fill(image, burst, Linear({0, 0}, {s, s}, {{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDeep}}));
    Fill(image, Outline(Grow(Star(c, c * 0.92f, s * 0.42f, s * 0.36f, 16), -s * 0.04f), s * 0.015f),
         Solid(kWhite.WithAlpha(0.8f)));
    const Shape ribbon = RoundRect(s * 0.06f, s * 0.62f, s * 0.88f, s * 0.2f, s * 0.05f);
    Fill(image, ribbon, Vertical(s * 0.62f, s * 0.82f, kRed, kRedDeep));
    Fill(image, Outline(ribbon, s * 0.015f), Solid(kWhite));
    // The initialisers are positional and follow the field order of TextStyle: a transparent
    // outline of width zero, then the shadow colour and its drop.
    TextStyle style{Face::Black, static_cast<int>(s * 0.13f), Solid(kWhite), {0, 0, 0, 0}, 0, kShadow,
                    s * 0.012f};
    fonts.DrawText(image, word, c, s * 0.72f, style);
    Fill(image, Star(c, c * 0.8f, s * 0.14f, s * 0.06f, 5), Solid(kWhite));
    return image;
}

Image Tag(Fonts& fonts, int width, Rgba colour, const char* word) {
    const float w = static_cast<float>(width);
    const float h = w * 0.45f;
    Image image(width, static_cast<int>(h));
    const Shape body = RoundRect(w * 0.04f, h * 0.08f, w * 0.92f, h * 0.76f, h * 0.2f);
    Shadow(image, body, kShadow, h * 0.1f, 0, h * 0.05f);
    Fill(image, body, Vertical(h * 0.08f, h * 0.84f, Lighter(colour, 0.2f), Darker(colour, 0.15f)));
    Fill(image, Outline(Grow(body, -h * 0.06f), h * 0.04f), Solid(kWhite.WithAlpha(0.7f)));
    fonts.DrawText(
        image, word, w / 2, h * 0.46f,
        TextStyle{
            Face::Black, static_cast<int>(h * 0.46f), Solid(kWhite), {0, 0, 0, 0}, 0, kShadow, h * 0.04f});
    return image;
}

Image Switch(int width, bool on) {
    const float w = static_cast<float>(width);
    const float h = w * 0.58f;
    Image image(width, static_cast<int>(h));
    const Shape track = RoundRect(w * 0.04f, h * 0.1f, w * 0.92f, h * 0.8f, h * 0.4f);
    Fill(image, track, Vertical(0, h, on ? kGreen : kGrey, on ? kGreenDeep : kGreyDeep));
    InnerGlow(image, track, Hex(0x000000, 0.18f), h * 0.12f);
    // The knob's centre sits half a height from either end: width 100 gives h = 58, so kx is 29
    // when off and 71 when on.
    const float kx = on ? w - h * 0.5f : h * 0.5f;
    Shadow(image, Circle(kx, h * 0.5f, h * 0.34f), kShadow, h * 0.1f, 0, h * 0.04f);
    Fill(image, Circle(kx, h * 0.5f, h * 0.34f), Vertical(h * 0.16f, h * 0.84f, kWhite, Hex(0xE8E8F2)));
    return image;
}

Image ProgressBar(int width, int height, bool fill) {
    Image image(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The radius is half of the bar's own height, h - 2, which makes the ends full half circles:
    // 19 for a height of 40.
    const Shape bar = RoundRect(1, 1, w - 2, h - 2, h / 2 - 1);
    if (fill) {
        Fill(image, bar, Vertical(1, h - 1, Hex(0xFFE066), kOrange));
        Fill(image, Intersect(bar, RoundRect(4, 3, w - 8, h * 0.35f, h * 0.2f)),
             Solid(kWhite.WithAlpha(0.45f)));
    } else {
        Fill(image, bar, Solid(Hex(0x2B1B5A, 0.35f)));
        InnerGlow(image, bar, Hex(0x000000, 0.3f), h * 0.25f);
    }
    return image;
}

Image AvatarFrame(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size), c = s / 2;
    // The shadow is cast by the ring and not by a full disc, so the middle stays open for the
    // avatar.
    Shadow(image, Outline(Circle(c, c, s * 0.45f), s * 0.06f), kShadow, s * 0.04f, 0, s * 0.02f);
    Fill(image, Outline(Circle(c, c, s * 0.45f), s * 0.06f),
         Linear({0, 0}, {s, s}, {{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDeep}}));
    Fill(image, Outline(Circle(c, c, s * 0.42f), s * 0.008f), Solid(kGoldEdge));
    return image;
}

Image EmojiIcon(Fonts& fonts, const char* emoji, int size) {
    const Image art = fonts.Emoji(emoji);
    const float inner = static_cast<float>(size) * 0.88f;
    // The smaller ratio fits both sides and keeps the proportions: art of 136 × 128 at size 96 has
    // 84.48 pixels to fill and becomes 84 × 79 after truncation.
    const float scale =
        std::min(inner / static_cast<float>(art.Width()), inner / static_cast<float>(art.Height()));
    const int w = static_cast<int>(static_cast<float>(art.Width()) * scale);
    const int h = static_cast<int>(static_cast<float>(art.Height()) * scale);
    const Image scaled = Resize(art, w, h);
    Image image(size, size);
    Image shadow(size, size);
    // The shadow has its own full-size layer, so the blur can spread past the silhouette without
    // softening the art. Below size 48 the blur division gives 0, which max raises to 1.
    Composite(shadow, Silhouette(scaled, kShadow), (size - w) / 2, (size - h) / 2 + size / 24);
    Composite(image, Blur(shadow, std::max(1, size / 48)), 0, 0);
    Composite(image, scaled, (size - w) / 2, (size - h) / 2);
    return image;
}

}  // namespace artgen
