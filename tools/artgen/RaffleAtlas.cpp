/*
 * Draws the raffle artwork and packs it into one atlas. Each drawing routine takes a pixel size
 * and returns a finished image, and the order of its fills is the layering: any shadow comes
 * first, then the body, then highlights, outlines or text. Most measures are fractions of the
 * size, but some strokes and insets are fixed pixels and do not scale with it. BuildRaffleAtlas
 * chooses the sizes and gives the OutputSet the packed result.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/ArtSets.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Fonts.h"
#include "tools/artgen/Palette.h"

// The raffle screens' own pieces: the title ribbon, the big ticket of the result popup, the round plus
// and minus steps of the buy page, the cells' ticket frame and the winner's laurel halo.
namespace artgen {

using namespace palette;

namespace {

Image Ribbon(int width, int height) {
    Image image(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Sets both the tails and the band's inset. At height 96 it is 30.72, so the left tail runs to
    // 49.15 and the band, starting at 30.72, hides its inner end.
    const float fold = h * 0.32f;
    // Swallow tails behind, then the band.
    const Shape tails = Union(Polygon({{0, h * 0.3f},
                                       {fold * 1.6f, h * 0.3f},
                                       {fold * 1.6f, h * 0.92f},
                                       {0, h * 0.92f},
                                       {fold * 0.6f, h * 0.61f}}),
                              Polygon({{w, h * 0.3f},
                                       {w - fold * 1.6f, h * 0.3f},
                                       {w - fold * 1.6f, h * 0.92f},
                                       {w, h * 0.92f},
                                       {w - fold * 0.6f, h * 0.61f}}));
    Fill(image, tails, Vertical(h * 0.3f, h, kRedDeep, Hex(0x8E1038)));
    const Shape band = RoundRect(fold, h * 0.08f, w - 2 * fold, h * 0.7f, h * 0.12f);
    Shadow(image, band, kShadow, 6, 0, 4);
    Fill(image, band, Vertical(h * 0.08f, h * 0.78f, Hex(0xFF6A7A), kRedDeep));
    // The gloss shares the band's top edge and corner radius but is only 0.28 of the height, so it
    // lights the upper part.
    Fill(image, Intersect(band, RoundRect(fold, h * 0.08f, w - 2 * fold, h * 0.28f, h * 0.12f)),
         Solid(kWhite.WithAlpha(0.18f)));
    // An outline straddles its edge, so the band is shrunk by 3 first; the 2.5 pixel line then
    // lies 1.75 to 4.25 pixels inside.
    Fill(image, Outline(Grow(band, -3), 2.5f), Solid(kGoldLight.WithAlpha(0.8f)));
    return image;
}

Image BigTicket(Fonts& fonts, int width) {
    const float w = static_cast<float>(width), h = w * 0.56f;
    Image image(width, static_cast<int>(h));
    const float m = w * 0.04f;
    Shape body = RoundRect(m, m, w - 2 * m, h - 2 * m, w * 0.06f);
    // The circles are centred on the left and right edges, so half of each bites into the ticket.
    // At width 340 the bite is about 24.8 pixels deep.
    body = Subtract(Subtract(std::move(body), Circle(m, h / 2, h * 0.13f)), Circle(w - m, h / 2, h * 0.13f));
    Shadow(image, body, kShadow, m, 0, m * 0.5f);
    Fill(image, body, Linear({0, 0}, {w, h}, {{0, kGoldLight}, {0.45f, kGold}, {1, kGoldDeep}}));
    Fill(image, Outline(Grow(RoundRect(m, m, w - 2 * m, h - 2 * m, w * 0.06f), -w * 0.03f), w * 0.01f),
         Solid(kWhite.WithAlpha(0.7f)));
    // Dots go in pairs mirrored about mid-height, spaced by a fraction of the width, so their
    // number stays much the same at other sizes.
    for (float x = m + w * 0.08f; x < w - m - w * 0.06f; x += w * 0.06f) {
        Fill(image, Circle(x, m + h * 0.09f, w * 0.008f), Solid(kGoldEdge.WithAlpha(0.7f)));
        Fill(image, Circle(x, h - m - h * 0.09f, w * 0.008f), Solid(kGoldEdge.WithAlpha(0.7f)));
    }
    TextStyle style{Face::Black, static_cast<int>(h * 0.13f), Solid(Hex(0x7A2E00)), kGoldLight, 2};
    fonts.DrawText(image, "TICKETS", w / 2, h - m - h * 0.2f, style);
    return image;
}

// Draws the button face only, with no plus or minus sign on it. `on` changes the colours and the
// strength of the rim, while the geometry stays the same, so the two states can be swapped in
// place.
Image Step(int size, bool on) {
    Image image(size, size);
    const float s = static_cast<float>(size), c = s / 2;
    const Shape disc = Circle(c, c, s * 0.42f);
    Shadow(image, disc, kShadow, s * 0.06f, 0, s * 0.04f);
    const Rgba top = on ? kBlueLight : kGreyLight;
    const Rgba bottom = on ? kBlueDeep : kGreyDeep;
    Fill(image, disc, Vertical(c - s * 0.42f, c + s * 0.42f, top, bottom));
    // The highlight's top is 0.48 of the size above the centre and the disc's only 0.42, so the
    // intersection trims the overhang.
    Fill(image, Intersect(disc, Circle(c, c - s * 0.18f, s * 0.3f)), Solid(kWhite.WithAlpha(0.2f)));
    Fill(image, Outline(Grow(disc, -2), 3), Solid(kWhite.WithAlpha(on ? 0.7f : 0.4f)));
    return image;
}

Image CountFrame(int width, int height) {
    Image image(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Shape body = RoundRect(2, 2, w - 4, h - 4, h * 0.45f);
    // Both stops are translucent, so whatever lies behind the frame shows through.
    Fill(image, body, Vertical(2, h - 2, Hex(0x1A0B3D, 0.55f), Hex(0x1A0B3D, 0.35f)));
    Fill(image, Outline(body, 2), Solid(kWhite.WithAlpha(0.35f)));
    return image;
}

Image Halo(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size), c = s / 2;
    // The gradient reaches zero alpha exactly at the circle's radius, so the glow fades out with
    // no visible rim.
    Fill(image, Circle(c, c, s * 0.5f),
         Radial({c, c}, s * 0.5f,
                {{0, kGoldLight.WithAlpha(0.9f)}, {0.55f, kGold.WithAlpha(0.55f)}, {1, kGold.WithAlpha(0)}}));
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * 3.14159265f * static_cast<float>(i) / 12;
        // Each star is built above the centre and then turned about it in 30 degree steps. At size
        // 320 it starts at y = 44.8, which puts the ring at a radius of 115.2.
        Fill(image, Rotate(Star(c, c * 0.28f, s * 0.05f, s * 0.02f, 4), c, c, a),
             Solid(kWhite.WithAlpha(0.85f)));
    }
    return image;
}

// Paints one bulb over whatever is already in the image. A lit bulb first gets a glow 2.4 times
// its radius, which must go underneath; the bulb's gradient is centred up and to the left to look
// round.
void DrawLamp(Image& image, float x, float y, float r, bool on) {
    if (on)
        Fill(image, Circle(x, y, r * 2.4f),
             Radial({x, y}, r * 2.4f, {{0, Hex(0xFFF6B0, 0.85f)}, {1, Hex(0xFFF6B0, 0)}}));
    Fill(image, Circle(x, y, r),
         Radial({x - r * 0.3f, y - r * 0.3f}, r * 1.2f,
                on ? std::vector<Stop>{{0, kWhite}, {0.5f, Hex(0xFFF3A0)}, {1, kGold}}
                   : std::vector<Stop>{{0, Hex(0xE7D9B0)}, {1, Hex(0xA8874A)}}));
}

/// The free-entry wheel's lamps over its rim: 18 bulbs, every other one lit; `phase` swaps them.
Image Lamps(int size, float radius, int phase) {
    Image image(size, size);
    const float c = static_cast<float>(size) / 2;
    for (int i = 0; i < 18; ++i) {
        const float a = 2 * 3.14159265f * static_cast<float>(i) / 18;
        // Angles run clockwise from the top, 20 degrees apart. The count must stay even, or two
        // neighbours with the same state would meet where the ring closes. At size 604 and radius
        // 276 the 18 pixel glow ends 8 pixels short of the image edge.
        DrawLamp(image, c + radius * std::sin(a), c - radius * std::cos(a), 7.5f, (i + phase) % 2 == 0);
    }
    return image;
}

}  // namespace

void BuildRaffleAtlas(Fonts& fonts, OutputSet& out) {
    AtlasBuilder atlas;
    atlas.Add({"ribbon", Ribbon(256, 96), {96, 30, 96, 30}});
    atlas.Add({"ticket_big", BigTicket(fonts, 340), {}});
    atlas.Add({"step_on", Step(96, true), {}});
    atlas.Add({"step_off", Step(96, false), {}});
    atlas.Add({"count_frame", CountFrame(96, 48), {22, 22, 22, 22}});
    atlas.Add({"winner_halo", Halo(320), {}});
    // Matches the raffle rim of the Wheel atlas: 604 pixels, lamps 276 from the centre.
    atlas.Add({"lamps_a", Lamps(604, 276, 0), {}});
    // Same geometry as lamps_a with the opposite phase, so alternating the two pictures makes the
    // bulbs blink without moving.
    atlas.Add({"lamps_b", Lamps(604, 276, 1), {}});
    out.AddAtlas(std::string(kAtlasFolder) + "/Raffle", atlas.Pack());
}

}  // namespace artgen
