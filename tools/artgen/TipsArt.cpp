/*
 * Composes three wide illustrations from shapes, emoji and ready-made pieces. Each picture starts
 * from a shared backdrop of rays and glow, then paints its subject from back to front, so the
 * order of the calls decides what covers what. Vertical sizes and offsets scale with the picture
 * height through a unit that equals one pixel at a height of 240, while the horizontal centre
 * comes from the width. A wider picture therefore gains room at the sides without stretching its
 * subject.
 */
#include <algorithm>

#include "tools/artgen/Currency.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/GameArt.h"
#include "tools/artgen/MathUtil.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/UiKit.h"

// The title pictures of the tips popup: connection error, video loading, special gifts loading.
namespace artgen {

using namespace palette;

namespace {

// Rays and glow are square, so the shorter side sets their size and both are centred: at 360 by
// 240 they are 240 across and start at x 60.
Image Backdrop(int width, int height, Rgba colour) {
    Image image(width, height);
    const int side = std::min(width, height);
    Composite(image, RayBurst(side, colour.WithAlpha(0.55f), 16), (width - side) / 2, (height - side) / 2);
    Composite(image, Glow(side, kWhite.WithAlpha(0.7f)), (width - side) / 2, (height - side) / 2);
    return image;
}

// The white ring is centred at 0.94 r and is 0.12 r wide, so it runs from 0.88 r to r and ends
// flush with the disc.
void Badge(Image& image, Fonts& fonts, float cx, float cy, float r, Rgba colour, const char* text) {
    Shadow(image, Circle(cx, cy, r), kShadow, r * 0.3f, 0, r * 0.1f);
    Fill(image, Circle(cx, cy, r), Vertical(cy - r, cy + r, Lighter(colour, 0.25f), Darker(colour, 0.1f)));
    Fill(image, Outline(Circle(cx, cy, r - r * 0.06f), r * 0.12f), Solid(kWhite));
    fonts.DrawText(image, text, cx, cy, TextStyle{Face::Black, static_cast<int>(r * 1.3f), Solid(kWhite)});
}

}  // namespace

Image TipsNetwork(Fonts& fonts, int width, int height) {
    Image image = Backdrop(width, height, kBlueLight);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float cx = w / 2, cy = h * 0.55f, u = h / 240.0f;
    // Joining the parts into one shape first gives the cloud a single shadow and one continuous
    // gradient, with no seams where the circles overlap.
    Shape cloud = Union(
        Union(Circle(cx - 55 * u, cy + 10 * u, 45 * u), Circle(cx + 5 * u, cy - 25 * u, 62 * u)),
        Union(Circle(cx + 65 * u, cy + 8 * u, 48 * u), RoundRect(cx - 100 * u, cy, 210 * u, 58 * u, 29 * u)));
    Shadow(image, cloud, kShadow, 12 * u, 0, 6 * u);
    Fill(image, cloud, Vertical(cy - 90 * u, cy + 60 * u, kWhite, Hex(0xD9E6FF)));
    // Wi-Fi arcs, greyed, over the cloud.
    const float wx = cx, wy = cy + 30 * u;
    for (int i = 0; i < 3; ++i) {
        // Radii are 22, 42 and 62 units. The wedge keeps 0.75 radians either side of straight up,
        // and its radius of 1.5 r reaches past the band: for the first arc the band ends at 26.5
        // units and the wedge at 33.
        const float r = (22 + 20 * static_cast<float>(i)) * u;
        Fill(image, Intersect(Outline(Circle(wx, wy, r), 9 * u), Wedge(wx, wy, r * 1.5f, -0.75f, 0.75f)),
             Solid(kGreyDeep));
    }
    Fill(image, Circle(wx, wy, 7 * u), Solid(kGreyDeep));
    Badge(image, fonts, cx + 78 * u, cy - 50 * u, 28 * u, kRed, "!");
    return image;
}

Image TipsVideo(Fonts& fonts, int width, int height) {
    Image image = Backdrop(width, height, kOrangeLight);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float cx = w / 2, cy = h * 0.52f, u = h / 240.0f;
    const Shape screen = RoundRect(cx - 95 * u, cy - 62 * u, 190 * u, 124 * u, 20 * u);
    Shadow(image, screen, kShadow, 12 * u, 0, 6 * u);
    Fill(image, screen, Vertical(cy - 62 * u, cy + 62 * u, Hex(0x6A4CE0), Hex(0x2B1B8A)));
    // Shrinking the screen by 5 units and drawing a 4-unit band puts the line between 3 and 7
    // units inside the edge.
    Fill(image, Outline(Grow(screen, -5 * u), 4 * u), Solid(kWhite.WithAlpha(0.8f)));
    Fill(image,
         Grow(Polygon({{cx - 20 * u, cy - 32 * u}, {cx + 34 * u, cy}, {cx - 20 * u, cy + 32 * u}}), 6 * u),
         Vertical(cy - 30 * u, cy + 30 * u, kWhite, Hex(0xE2DAFF)));
    const Image clock = EmojiIcon(fonts, "⏳", static_cast<int>(80 * u));
    // Drawn last, so the hourglass covers the lower right corner of the screen.
    Composite(image, clock, static_cast<int>(cx + 55 * u), static_cast<int>(cy + 10 * u));
    return image;
}

Image TipsOfferWall(Fonts&, int width, int height) {
    Image image = Backdrop(width, height, kPink);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float u = h / 240.0f;
    // At a height of 260 the unit is about 1.083, which truncates to 162 pixels for the big box
    // and 108 for the small ones.
    const int big = static_cast<int>(150 * u), small = static_cast<int>(100 * u);
    Composite(image, GiftBox(small, kBlue, kGoldLight), static_cast<int>(w / 2 - 140 * u),
              static_cast<int>(h - small - 30 * u));
    Composite(image, GiftBox(small, kGreen, kPink), static_cast<int>(w / 2 + 40 * u),
              static_cast<int>(h - small - 26 * u));
    // The big box comes after the small ones and its base sits lower, 22 units above the bottom
    // against 30 and 26, so it reads as standing in front.
    Composite(image, GiftBox(big, kViolet, kGold), static_cast<int>(w / 2 - big / 2.0f),
              static_cast<int>(h - big - 22 * u));
    DrawCoin(image, w / 2 - 120 * u, 60 * u, 22 * u);
    DrawCoin(image, w / 2 + 125 * u, 70 * u, 18 * u);
    Fill(image, Star(w / 2 + 90 * u, 40 * u, 12 * u, 3 * u, 4), Solid(kWhite));
    Fill(image, Star(w / 2 - 80 * u, 120 * u, 9 * u, 2 * u, 4), Solid(kWhite));
    return image;
}

}  // namespace artgen
