/*
 * Draws the game's icons, from the scratch card and the wheel to tickets, gifts and a wallet.
 * Positions and widths are mostly fractions of the requested size, so an icon keeps its
 * proportions at different scales, and parts are painted back to front. FreeSpinIcon builds on
 * MiniWheel, while TabIcon picks one of the other drawings and adjusts it for an unselected tab.
 * Pictures are painted afresh on each call and not cached here.
 */
#include "tools/artgen/Currency.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/MathUtil.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/UiKit.h"

namespace artgen {

using namespace palette;

namespace {

// One colour per wedge: MiniWheel indexes this with a literal loop bound of 8, so the array and
// that loop must change together.
const Rgba kWheelColours[] = {Hex(0xFF4D5E), Hex(0xFFC21A), Hex(0x2F8CFF), Hex(0x2ECC5A),
                              Hex(0x8B69FF), Hex(0xFF8A1F), Hex(0xFF5FA2), Hex(0x22D3EE)};

}  // namespace

// The card is painted upright on its own image and then turned as a whole, which keeps its shadow,
// rim and scratch marks aligned. The coin is added after the turn and so stays level.
Image ScratchCardIcon(int size) {
    Image card(size, size);
    const float s = static_cast<float>(size);
    const float w = s * 0.62f, h = s * 0.8f;
    const float x = (s - w) / 2, y = (s - h) / 2;
    const Shape body = RoundRect(x, y, w, h, s * 0.07f);
    Shadow(card, body, kShadow, s * 0.05f, 0, s * 0.03f);
    Fill(card, body, Vertical(y, y + h, Hex(0xA47CFF), kVioletDeep));
    Fill(card, Outline(Grow(body, -s * 0.02f), s * 0.025f), Solid(kGold));
    Fill(card, Star(x + w / 2, y + h * 0.2f, s * 0.09f, s * 0.04f, 5), Solid(kGoldLight));
    // The silver scratch area, partly rubbed off to show gold underneath.
    const Shape area = RoundRect(x + w * 0.12f, y + h * 0.36f, w * 0.76f, h * 0.52f, s * 0.04f);
    Fill(card, area, Vertical(y + h * 0.36f, y + h * 0.88f, Hex(0xE9ECF5), Hex(0xA9AFC2)));
    // Three overlapping finger strokes across the area.
    auto stroke = [&](float ax, float ay, float bx, float by) {
        // Stroke ends are fractions of the card's box, not of the picture. At size 100 the card
        // starts at (19, 10) and measures 62 by 80, so (0.2, 0.66) lands at (31.4, 62.8).
        return Capsule({x + w * ax, y + h * ay}, {x + w * bx, y + h * by}, s * 0.05f);
    };
    // Joining the strokes into one shape paints their overlaps once, and cutting it to the area
    // stops the round ends from putting gold on the violet card.
    const Shape rub =
        Intersect(Union(Union(stroke(0.2f, 0.66f, 0.5f, 0.46f), stroke(0.28f, 0.78f, 0.74f, 0.5f)),
                        stroke(0.5f, 0.82f, 0.8f, 0.64f)),
                  area);
    Fill(card, rub, Vertical(y + h * 0.45f, y + h * 0.8f, kGoldLight, kGold));
    Image image = Rotated(card, -0.18f);
    DrawCoin(image, s * 0.74f, s * 0.76f, s * 0.16f);
    return image;
}

Image MiniWheel(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const float c = s / 2;
    const float r = s * 0.42f;
    Shadow(image, Circle(c, c + s * 0.02f, r + s * 0.04f), kShadow, s * 0.05f, 0, s * 0.02f);
    Fill(image, Circle(c, c + s * 0.02f, r + s * 0.045f), Vertical(c - r, c + r, kGold, kGoldDeep));
    for (int i = 0; i < 8; ++i) {
        // A wedge spans 45 degrees and the first starts half a wedge early, at -22.5, so a colour
        // and not a seam is centred on angle zero.
        const float a0 = 2 * kPi * static_cast<float>(i) / 8 - kPi / 8;
        Fill(image, Wedge(c, c + s * 0.02f, r * 0.9f, a0, a0 + 2 * kPi / 8), Solid(kWheelColours[i]));
    }
    Fill(image, Circle(c, c + s * 0.02f, r * 0.9f),
         Radial({c, c - r * 0.3f}, r, {{0, kWhite.WithAlpha(0.3f)}, {1, kWhite.WithAlpha(0)}}));
    Fill(image, Circle(c, c + s * 0.02f, r * 0.2f),
         Vertical(c - r * 0.2f, c + r * 0.2f, kGoldLight, kGoldDeep));
    // Pointer at the top.
    Fill(image,
         Grow(Polygon({{c - s * 0.08f, s * 0.04f}, {c + s * 0.08f, s * 0.04f}, {c, s * 0.2f}}), s * 0.015f),
         Vertical(s * 0.02f, s * 0.2f, kRed, kRedDeep));
    Fill(image,
         Outline(Grow(Polygon({{c - s * 0.08f, s * 0.04f}, {c + s * 0.08f, s * 0.04f}, {c, s * 0.2f}}),
                      s * 0.015f),
                 s * 0.015f),
         Solid(kWhite));
    return image;
}

Image FreeSpinIcon(Fonts& fonts, int size) {
    Image image = MiniWheel(size);
    const float s = static_cast<float>(size);
    // The pill spans 0.7 to 0.94 of the height, which puts the word's centre at 0.82.
    const Shape pill = RoundRect(s * 0.14f, s * 0.7f, s * 0.72f, s * 0.24f, s * 0.12f);
    Shadow(image, pill, kShadow, s * 0.04f, 0, s * 0.02f);
    Fill(image, pill, Vertical(s * 0.7f, s * 0.94f, kGreenLight, kGreenDeep));
    Fill(image, Outline(pill, s * 0.02f), Solid(kWhite));
    fonts.DrawText(
        image, "FREE", s / 2, s * 0.82f,
        TextStyle{
            Face::Black, static_cast<int>(s * 0.16f), Solid(kWhite), {0, 0, 0, 0}, 0, kShadow, s * 0.015f});
    return image;
}

Image LottoBall(Fonts& fonts, int size, Rgba colour, const char* number) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const float c = s / 2;
    const float r = s * 0.44f;
    Shadow(image, Circle(c, c + s * 0.03f, r), kShadow, s * 0.06f, 0, s * 0.02f);
    // The light centre is shifted up and left by about 0.46 r. The far side of the ball is then
    // 1.46 r away, close to the gradient radius of 1.45 r, so the darkest shade arrives at the
    // lower right edge.
    Fill(image, Circle(c, c, r),
         Radial({c - r * 0.3f, c - r * 0.35f}, r * 1.45f,
                {{0, Lighter(colour, 0.65f)}, {0.45f, colour}, {1, Darker(colour, 0.45f)}}));
    Fill(image, Ellipse(c - r * 0.28f, c - r * 0.45f, r * 0.42f, r * 0.24f),
         Radial({c - r * 0.28f, c - r * 0.45f}, r * 0.42f,
                {{0, kWhite.WithAlpha(0.85f)}, {1, kWhite.WithAlpha(0)}}));
    // The first character is read directly, so number must not be null; an empty string gives a
    // plain ball.
    if (number[0] != '\0') {
        fonts.DrawText(image, number, c, c + s * 0.02f,
                       TextStyle{Face::Black, static_cast<int>(s * 0.46f), Solid(kWhite),
                                 Darker(colour, 0.5f), static_cast<int>(s * 0.03f) + 1});
    }
    return image;
}

Image BallSlot(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const float c = s / 2;
    Fill(image, Circle(c, c, s * 0.42f), Solid(Hex(0x2B1B5A, 0.18f)));
    for (int i = 0; i < 16; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 16;
        // Each of the 16 steps covers 22.5 degrees and the dash takes the first 11.25, leaving the
        // rest as a gap; the capsule's round ends reach a little into it.
        const float b = a + kPi / 16;
        Fill(image,
             Capsule({c + s * 0.42f * Sin(a), c - s * 0.42f * Cos(a)},
                     {c + s * 0.42f * Sin(b), c - s * 0.42f * Cos(b)}, s * 0.018f),
             Solid(kWhite.WithAlpha(0.8f)));
    }
    return image;
}

Image Ticket(Fonts& fonts, int width, Rgba colour, const char* label) {
    const float w = static_cast<float>(width);
    const float h = w * 0.55f;
    Image image(width, static_cast<int>(h));
    const float m = w * 0.04f;
    Shape body = RoundRect(m, m, w - 2 * m, h - 2 * m, w * 0.05f);
    // The notch circles are centred on the left and right edges, so only their inner halves cut
    // into the ticket. The shadow is made from this notched shape and follows the cut.
    body = Subtract(Subtract(std::move(body), Circle(m, h / 2, h * 0.12f)), Circle(w - m, h / 2, h * 0.12f));
    Shadow(image, body, kShadow, m, 0, m * 0.4f);
    Fill(image, body, Vertical(m, h - m, Lighter(colour, 0.3f), Darker(colour, 0.1f)));
    Fill(image, Outline(Grow(RoundRect(m, m, w - 2 * m, h - 2 * m, w * 0.05f), -w * 0.035f), w * 0.012f),
         Solid(kWhite.WithAlpha(0.55f)));
    const float cut = m + (w - 2 * m) * 0.3f;
    for (float y = m + h * 0.1f; y < h - m - h * 0.06f; y += h * 0.09f)
        Fill(image, Circle(cut, y, w * 0.011f), Solid(Darker(colour, 0.3f)));
    Fill(image, Star((m + cut) / 2, h / 2, h * 0.18f, h * 0.08f, 5),
         Vertical(h * 0.3f, h * 0.7f, kGoldLight, kGold));
    TextStyle style{Face::Black, static_cast<int>(h * 0.26f), Solid(kWhite), Darker(colour, 0.45f),
                    static_cast<int>(w * 0.008f) + 1};
    // Shrinks the label until it fits 85% of the part right of the dots: at width 200 that is
    // 128.8 * 0.85, about 109 pixels, starting from size 28. It stops at size 8 even if the label
    // is still wider. Measure is not told the outline width, and the spare 15% leaves room for it.
    while (style.size > 8 && fonts.Measure(Face::Black, style.size, label) > (w - m - cut) * 0.85f)
        --style.size;
    fonts.DrawText(image, label, (cut + w - m) / 2, h / 2, style);
    return image;
}

Image GiftBox(int size, Rgba box, Rgba ribbon) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const Shape base = RoundRect(s * 0.16f, s * 0.46f, s * 0.68f, s * 0.44f, s * 0.05f);
    const Shape lid = RoundRect(s * 0.1f, s * 0.33f, s * 0.8f, s * 0.17f, s * 0.05f);
    // One shadow for the joined shapes avoids a darker band where lid and base overlap, between
    // 0.46 and 0.5 of the height.
    Shadow(image, Union(base, lid), kShadow, s * 0.05f, 0, s * 0.03f);
    // Bow loops and tails behind the knot.
    Fill(image, Rotate(Ellipse(s * 0.36f, s * 0.24f, s * 0.15f, s * 0.09f), s * 0.36f, s * 0.24f, 0.5f),
         Vertical(s * 0.12f, s * 0.34f, Lighter(ribbon, 0.25f), Darker(ribbon, 0.2f)));
    Fill(image, Rotate(Ellipse(s * 0.64f, s * 0.24f, s * 0.15f, s * 0.09f), s * 0.64f, s * 0.24f, -0.5f),
         Vertical(s * 0.12f, s * 0.34f, Lighter(ribbon, 0.25f), Darker(ribbon, 0.2f)));
    Fill(image, base, Vertical(s * 0.46f, s * 0.9f, box, Darker(box, 0.25f)));
    Fill(image, lid, Vertical(s * 0.33f, s * 0.5f, Lighter(box, 0.25f), box));
    // A single strip runs down both lid and base, so it must be painted after them.
    Fill(image, RoundRect(s * 0.43f, s * 0.33f, s * 0.14f, s * 0.57f, s * 0.01f),
         Vertical(s * 0.33f, s * 0.9f, Lighter(ribbon, 0.2f), Darker(ribbon, 0.15f)));
    Fill(image, Intersect(RoundRect(s * 0.1f, s * 0.33f, s * 0.8f, s * 0.06f, s * 0.03f), lid),
         Solid(kWhite.WithAlpha(0.25f)));
    Fill(image, Circle(s * 0.5f, s * 0.3f, s * 0.075f),
         Vertical(s * 0.22f, s * 0.38f, Lighter(ribbon, 0.3f), ribbon));
    return image;
}

Image Wallet(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const Shape body = RoundRect(s * 0.1f, s * 0.28f, s * 0.8f, s * 0.58f, s * 0.1f);
    Shadow(image, body, kShadow, s * 0.05f, 0, s * 0.03f);
    // Both notes are painted before the body, which starts at 0.28 s and hides their lower parts;
    // each is turned about its own centre.
    Fill(image,
         Rotate(RoundRect(s * 0.22f, s * 0.14f, s * 0.5f, s * 0.32f, s * 0.05f), s * 0.47f, s * 0.3f, -0.15f),
         Vertical(s * 0.14f, s * 0.4f, kGoldLight, kGold));
    Fill(image,
         Rotate(RoundRect(s * 0.3f, s * 0.16f, s * 0.5f, s * 0.32f, s * 0.05f), s * 0.55f, s * 0.32f, 0.1f),
         Vertical(s * 0.14f, s * 0.4f, kGreenLight, kGreen));
    Fill(image, body, Vertical(s * 0.28f, s * 0.86f, Hex(0x3FA2FF), Hex(0x1250B8)));
    Fill(image, Outline(Grow(body, -s * 0.04f), s * 0.012f), Solid(kWhite.WithAlpha(0.35f)));
    const Shape flap = RoundRect(s * 0.56f, s * 0.46f, s * 0.38f, s * 0.24f, s * 0.08f);
    Fill(image, flap, Vertical(s * 0.46f, s * 0.7f, Hex(0x1A6FE0), Hex(0x0D3F99)));
    Fill(image, Circle(s * 0.7f, s * 0.58f, s * 0.055f),
         Vertical(s * 0.52f, s * 0.64f, kGoldLight, kGoldDeep));
    return image;
}

Image GiftCard(Fonts& fonts, int width, Rgba colour, const char* label) {
    const float w = static_cast<float>(width);
    const float h = w * 0.64f;
    Image image(width, static_cast<int>(h));
    const float m = w * 0.04f;
    const Shape card = RoundRect(m, m * 0.6f, w - 2 * m, h - 2 * m, w * 0.06f);
    Shadow(image, card, kShadow, m, 0, m * 0.4f);
    Fill(image, card, Linear({0, 0}, {w, h}, {{0, Lighter(colour, 0.25f)}, {1, Darker(colour, 0.25f)}}));
    // The smaller circle lies wholly inside this larger one, so where both are painted the white
    // adds up to 1 - 0.88 * 0.88, about 23%.
    Fill(image, Intersect(card, Circle(w * 0.85f, h * 0.1f, w * 0.4f)), Solid(kWhite.WithAlpha(0.12f)));
    Fill(image, Intersect(card, Circle(w * 0.95f, h * 0.2f, w * 0.22f)), Solid(kWhite.WithAlpha(0.12f)));
    Fill(image, RoundRect(w * 0.12f, h * 0.28f, w * 0.16f, h * 0.2f, w * 0.03f),
         Vertical(h * 0.28f, h * 0.48f, kGoldLight, kGoldDeep));
    TextStyle style{Face::Black, static_cast<int>(h * 0.14f), Solid(kWhite), {0, 0, 0, 0}, 0, kShadow,
                    h * 0.015f};
    // DrawText centres its text, so half the measured width is added to start the label at 0.12 w,
    // in line with the gold chip: on a card 200 wide, a 90 pixel label starts at 24 and is centred
    // on 69.
    fonts.DrawText(image, label,
                   m + w * 0.08f + static_cast<float>(fonts.Measure(Face::Black, style.size, label)) / 2,
                   h * 0.74f, style);
    return image;
}

Image TabIcon(Fonts& fonts, Tab tab, int size, bool selected) {
    Image icon;
    switch (tab) {
        case Tab::Scratch:
            icon = ScratchCardIcon(size);
            break;
        case Tab::Spin:
            icon = MiniWheel(size);
            break;
        case Tab::Lotto:
            icon = LottoBall(fonts, size, kRed, "7");
            break;
        case Tab::Raffle: {
            // The larger square leaves room for the turn: at size 100 the ticket is 100 by 55, and
            // its half diagonal of 57 stays under half the side, 60. Resizing to size afterwards
            // shows the ticket at 5/6 scale.
            const int side = size * 6 / 5;
            const Image ticket = Ticket(fonts, size, kOrange, "WIN");
            Image square(side, side);
            Composite(square, ticket, (side - ticket.Width()) / 2, (side - ticket.Height()) / 2);
            icon = Resize(Rotated(square, -0.5f), size, size);
            break;
        }
        case Tab::Gifts:
            icon = GiftBox(size, kPink, kGold);
            break;
    }
    return selected ? icon : Desaturated(icon, 0.25f);
}

}  // namespace artgen
